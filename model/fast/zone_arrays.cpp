// Copies between the zones and their arrays, the infection rates and the
// day boundary (Zone::stats for every zone).
#include "model/fast/zone_arrays.h"

#include <cstring>

#include "model/fast/kernels.h"

// The zones' state is held here as flat arrays, one value per zone or one per bracket at element
// NB_TRANCHES * zone + bracket. load fills them, day_boundary closes each day on them and store
// copies the result back. rate serves rows derived from contagion, conf and compliance, so
// update_infection has to follow any change to those three. Daily counts collect in a buffer that
// day_boundary empties only when it is full, so the last days of a run reach the series only
// through a further call of write_series.
void ZoneArrays::load(const Zone *const *zones, const RunSettings &s) {
  settings = s;
  for (int i = 0; i < NB_DEPTS; ++i) {
    const Zone &zone = *zones[i];
    for (int k = 0; k < NB_TRANCHES; ++k) {
      const Tranche &b = zone.tranche[k];
      const int e = NB_TRANCHES * i + k;
      cell[SAINS][e] = b.sains;
      cell[IMMUNISES][e] = b.immunises;
      for (int j = 0; j < NB_CONTAMINES; ++j)
        cell[CONTAMINES + j][e] = b.contamines[j];
      for (int j = 0; j < NB_MALADES; ++j)
        cell[MALADES + j][e] = b.malades[j];
      cell[DECEDES][e] = b.decedes;
      // The bracket's value is repeated for every zone, so that it lines up with the cells element
      // by element.
      gravite[e] = settings.gravite[k];
    }
    contagion[i] = zone.contagion;
    population[i] = zone.population;
    conf[i] = zone.conf;
    compliance[i] = zone.compliance;
    debut_conf[i] = zone.debut_conf;
    duree_conf[i] = zone.duree_conf;
    for (int n = 0; n < NB_SERIES; ++n)
      count[n][i] = zone.*SERIES_COUNTS[n].field;
  }
  recent_from = 0;
  recent_days = 0;
  update_infection();
}

void ZoneArrays::write_series(const RunSeries &series) {
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int s = 0; s < NB_SERIES; ++s) {
      if (!series[i][s])
        continue;
      // recent_from counts the days already written: with 8 written and 3 waiting, entries 8, 9
      // and 10 are filled.
      int *to = series[i][s] + recent_from;
      for (int j = 0; j < recent_days; ++j)
        to[j] = recent[j][s][i];
    }
  for (int i = 0; i < NB_DEPTS; ++i)
    if (int *to = new_infections_out[i])
      for (int j = 0; j < recent_days; ++j)
        to[recent_from + j] = recent_new[j][i];
  // Moved only after both loops, which use the old value as their base.
  recent_from += recent_days;
  recent_days = 0;
}

// Population, debut_conf and duree_conf are loaded but not copied back; every zone gets the same
// nb_jours.
void ZoneArrays::store(Zone *const *zones) const {
  for (int i = 0; i < NB_DEPTS; ++i) {
    Zone &zone = *zones[i];
    for (int k = 0; k < NB_TRANCHES; ++k) {
      Tranche &b = zone.tranche[k];
      const int e = NB_TRANCHES * i + k;
      b.sains = cell[SAINS][e];
      b.immunises = cell[IMMUNISES][e];
      for (int j = 0; j < NB_CONTAMINES; ++j)
        b.contamines[j] = cell[CONTAMINES + j][e];
      for (int j = 0; j < NB_MALADES; ++j)
        b.malades[j] = cell[MALADES + j][e];
      b.decedes = cell[DECEDES][e];
    }
    zone.contagion = contagion[i];
    zone.conf = conf[i];
    zone.compliance = compliance[i];
    for (int s = 0; s < NB_SERIES; ++s)
      zone.*SERIES_COUNTS[s].field = count[s][i];
    zone.nb_jours = nb_jours;
  }
}

void ZoneArrays::update_infection() {
  for (int l = 0; l < NB_LOCATIONS; ++l)
    for (int i = 0; i < NB_DEPTS; ++i) {
      const float f = infection_share(settings.pr_inf[l], contagion[i]);
      for (int k = 0; k < NB_TRANCHES; ++k)
        infection[l][NB_TRANCHES * i + k] = f;
    }
  // Ends as the policy shared by all zones, or -1 as soon as one differs.
  same_conf = conf[0];
  for (int i = 1; i < NB_DEPTS; ++i)
    if (conf[i] != same_conf)
      same_conf = -1;
  // The blended rates came from the old rows, so the next call of rate must not reuse them.
  mixed_hour = -1;
  all_comply = true;
  same_compliance = compliance[0];
  for (int i = 0; i < NB_DEPTS; ++i) {
    all_comply = all_comply && compliance[i] == 1.0f;
    if (compliance[i] != same_compliance)
      same_compliance = -1;
  }
}

// Tries the cheapest answer first: a ready row, the last blend, two rows blended, then zone by
// zone. The pointer leads into this object, and a later call for another hour may overwrite
// mixed_rate.
const float *ZoneArrays::rate(int h) {
  if (same_conf >= 0 && all_comply) {
    const int at = common_location(same_conf, h);
    // NB_LOCATIONS means that no single row fits all brackets at this hour.
    if (at != NB_LOCATIONS)
      return infection[at];
  }
  // Within a day the rates change only where someone changes place.
  if (mixed_hour >= 0 && same_places(mixed_hour, h))
    return mixed_rate;
  mixed_hour = h;
  if (same_conf >= 0 && same_compliance >= 0) {
    // One policy kept by the same share everywhere: two rows, blended.
    const int at = common_location(same_conf, h), usual = common_location(NO_QUARANTINE, h);
    if (at != NB_LOCATIONS && usual != NB_LOCATIONS) {
      const float c = same_compliance;
      const float *kept = infection[at], *without = infection[usual];
      for (int e = 0; e < NB_ELEMENTS; ++e)
        mixed_rate[e] = complied_share(kept[e], without[e], c);
      return mixed_rate;
    }
  }
  // Places depend on policy, bracket and hour but not on the zone, so they are looked up once
  // before the zone loop.
  int where[NB_POLICIES][NB_TRANCHES];
  for (int p = 0; p < NB_POLICIES; ++p)
    for (int k = 0; k < NB_TRANCHES; ++k)
      where[p][k] = location_of(p, k, h);
  for (int i = 0; i < NB_DEPTS; ++i) {
    const int *at = where[conf[i]], *usual = where[NO_QUARANTINE];
    const float c = compliance[i];
    for (int k = 0; k < NB_TRANCHES; ++k) {
      const int e = NB_TRANCHES * i + k;
      const float kept = infection[at[k]][e];
      mixed_rate[e] = c == 1.0f ? kept : complied_share(kept, infection[usual[k]][e], c);
    }
  }
  return mixed_rate;
}

// Policies for day d are set first, then the counts are taken and recorded, and contagion and the
// rates follow from them. Returns true when no zone has anyone contaminated or ill.
bool day_boundary(const Kernels &run, ZoneArrays &z, const RunSeries &series, int d) {
  if (single_quarantine(z.settings.measures)) {
    for (int i = 0; i < NB_DEPTS; ++i)
      z.conf[i] =
          quarantine_switch(z.conf[i], z.settings.type_conf, z.debut_conf[i], z.duree_conf[i], d);
  } else {
    for (int i = 0; i < NB_DEPTS; ++i) {
      const MeasureState s =
          measure_state(z.settings.measures, z.settings.type_conf, z.debut_conf[i], z.duree_conf[i], i, d);
      z.conf[i] = s.conf;
      z.compliance[i] = s.compliance;
    }
  }
  // Has to come before the copy into recent and the contagion loop, which both read z.count.
  run.count_zones(z);
  for (int i = 0; i < NB_DEPTS; ++i) {
    const float *first = z.cell[CONTAMINES] + NB_TRANCHES * i;
    z.new_infections[i] = new_infections_of(first[0], first[1], first[2], first[3]);
  }
  // Runs record days 1, 2, ... in order: entry d - 1 follows the recent ones.
  if (z.recent_days == ZoneArrays::RECENT_DAYS)
    z.write_series(series);
  // Uses the same index as the next line, which then advances it; a full buffer was emptied just
  // above, so the index stays in range.
  std::memcpy(z.recent_new[z.recent_days], z.new_infections, sizeof z.new_infections);
  std::memcpy(z.recent[z.recent_days++], z.count, sizeof z.count);
  bool done = true;
  for (int i = 0; i < NB_DEPTS; ++i) {
    const int contagious = z.count[CONTAMINATED][i], ill = z.count[ILL][i];
    z.contagion[i] = contagion_of(contagious, z.population[i]);
    // Widened so that the sum of two large counts cannot overflow an int.
    done = done && static_cast<long long>(contagious) + ill == 0;
  }
  z.nb_jours = d;
  z.update_infection();
  return done;
}
