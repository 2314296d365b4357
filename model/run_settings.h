// The model-wide settings a run reads, as one value: a copy of Zone's
// statics, or a set of its own for runs that leave those alone.
#pragma once

#include "model/measures.h"

class Zone;

struct RunSettings {
  float gravite[4];       ///< fraction of the last illness cell who die, per bracket
  int duree[4];           ///< illness duration, days, per bracket
  float pr_inf[NB_LOCATIONS]; ///< hourly contagion rate: home, work, transport
  float tx_patients_cont; ///< fraction of the ill contagious from day 4 on
  float pr_voy[8];        ///< daily travel fractions: local 0..3, remote 4..7
  bool stoch;             ///< stochastic (true) or deterministic mode
  int type_conf;          ///< quarantine policy: a Policy (policies.h)
  Measures measures;      ///< the periods of measures (measures.h)
  Zone *hd;               ///< entry of the capitals ring
};

/// Zone's statics as they are now.
RunSettings zone_settings();

/// Sets Zone's statics to `s`.
void set_zone_settings(const RunSettings &s);
