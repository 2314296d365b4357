// Parameter copy from the numeric set into the model's settings.
#include "params/numeric_params.h"

#include <cstring>

#include "model/run.h"
#include "model/run_settings.h"

void params_to_settings(const NumericParams &p, RunSettings &s) {
  for (int k = 0; k < 4; ++k) {
    // Both percentages become fractions before they are multiplied: 20 % severe forms and 50 %
    // lethality give 0.2 * 0.5 = 0.1.
    s.gravite[k] = static_cast<float>((static_cast<double>(p.sev_frm_rt) / 100) *
                                      (static_cast<double>(p.leth_rt[k]) / 100));
    s.duree[k] = p.ill_dur[k];
    s.pr_voy[k] = p.travel[k][0] / 100;
    s.pr_voy[4 + k] = p.travel[k][1] / 100;
  }
  for (int j = 0; j < 3; ++j)
    s.pr_inf[j] = p.ctg_rt[j] / 100;
  s.tx_patients_cont = p.ill_cont_rt / 100;
}

void copy_to_model(const NumericParams &p) {
  // Starts from the current settings so that those a parameter set does not cover survive the
  // write back.
  RunSettings s = zone_settings();
  params_to_settings(p, s);
  set_zone_settings(s);
  duree_sim = p.sim_length;
}

const OptionalParam *optional_param(const char *key) {
  // While the table holds only its end row, every key gives null.
  for (const OptionalParam *o = OPTIONAL_PARAMS; o->key; ++o)
    if (!std::strcmp(o->key, key))
      return o;
  return nullptr;
}
