// Copies between Zone's statics and a settings value.
#include "model/run_settings.h"

#include <cstring>

#include "model/zone.h"

// Each array is copied by the size of the RunSettings member, so the matching static must be at
// least that long. Only the pointer hd is copied; the zones it leads to stay shared.
RunSettings zone_settings() {
  RunSettings s;
  std::memcpy(s.gravite, Zone::gravite, sizeof s.gravite);
  std::memcpy(s.duree, Zone::duree, sizeof s.duree);
  std::memcpy(s.pr_inf, Zone::pr_inf, sizeof s.pr_inf);
  s.tx_patients_cont = Zone::tx_patients_cont;
  std::memcpy(s.pr_voy, Zone::pr_voy, sizeof s.pr_voy);
  s.stoch = Zone::stoch;
  s.type_conf = Zone::type_conf;
  s.measures = Zone::measures;
  s.hd = Zone::hd;
  return s;
}

// Mirrors zone_settings field by field: one missing here would keep its old value when settings
// are put back.
void set_zone_settings(const RunSettings &s) {
  std::memcpy(Zone::gravite, s.gravite, sizeof s.gravite);
  std::memcpy(Zone::duree, s.duree, sizeof s.duree);
  std::memcpy(Zone::pr_inf, s.pr_inf, sizeof s.pr_inf);
  Zone::tx_patients_cont = s.tx_patients_cont;
  std::memcpy(Zone::pr_voy, s.pr_voy, sizeof s.pr_voy);
  Zone::stoch = s.stoch;
  Zone::type_conf = s.type_conf;
  Zone::measures = s.measures;
  Zone::hd = s.hd;
}
