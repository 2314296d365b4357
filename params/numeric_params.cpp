// Parameter copy from the numeric set into the model's settings.
#include "params/numeric_params.h"

#include "model/run.h"
#include "model/zone.h"

void copy_to_model(const NumericParams &p) {
  for (int k = 0; k < 4; ++k) {
    Zone::gravite[k] = static_cast<float>((static_cast<double>(p.sev_frm_rt) / 100) *
                                          (static_cast<double>(p.leth_rt[k]) / 100));
    Zone::duree[k] = p.ill_dur[k];
    Zone::pr_voy[k] = p.travel[k][0] / 100;
    Zone::pr_voy[4 + k] = p.travel[k][1] / 100;
  }
  for (int j = 0; j < 3; ++j)
    Zone::pr_inf[j] = p.ctg_rt[j] / 100;
  Zone::tx_patients_cont = p.ill_cont_rt / 100;
  duree_sim = p.sim_length;
}
