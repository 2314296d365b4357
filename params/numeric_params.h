// The numbers the model reads, and their copy into the model's settings.
#pragma once

#include "model/territory.h"

struct RunSettings;

/// The numeric parameter set, converted from the parameter texts.
struct NumericParams {
  float leth_rt[4] = {};      ///< lethality, percent, per age bracket
  int ill_dur[4] = {};        ///< illness duration, days, per age bracket (1..14)
  float travel[4][2] = {};    ///< percent per bracket: [k][0] local, [k][1] remote
  float ctg_rt[3] = {};       ///< contagion, percent per hour: home, work, transport
  float ill_cont_rt = 0;      ///< percent of the ill who stay contagious
  float sev_frm_rt = 0;       ///< percent of severe forms
  int init_ctg_z[NB_DEPTS] = {}; ///< people infected on day 0, per department
  int sim_length = 0;         ///< run length, days (1..1500)
};

/// An optional key line of the parameter file, after init_ctg_z: read by
/// key, so that a file without it loads as before, and written only when
/// the file had it. Its number is that of a default NumericParams when the
/// line is absent.
struct OptionalParam {
  const char *key;                  ///< as in the file, without its colon
  long long NumericParams::*number; ///< where its value goes
  long long lo, hi;                 ///< the values it is brought into
};

/// The optional keys, ended by a row without a key: a new optional parameter
/// is a member of NumericParams and a row here.
inline constexpr OptionalParam OPTIONAL_PARAMS[] = {
    {nullptr, nullptr, 0, 0},
};

/// The row of OPTIONAL_PARAMS whose key is `key`, or null.
const OptionalParam *optional_param(const char *key);

/// The settings a parameter set gives (gravite, duree, pr_inf,
/// tx_patients_cont, pr_voy) put into `s`; its other settings stay as they are.
void params_to_settings(const NumericParams &p, RunSettings &s);

/// Parameter copy: sets the model-wide settings of Zone and duree_sim.
void copy_to_model(const NumericParams &p);
