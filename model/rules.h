// The model's rules that both ways of running it share: the zone by zone
// reference (zone.cpp, travel.cpp) and the vectorized path (fast/). Each
// rule is written once, here. The functions are static: each build of the
// inner loops (fast/kernels.h) compiles its own copy for its instruction set.
//
// What the daily series count (series.h), at each day boundary, per zone:
// - sane: people never contaminated;
// - immunised: people recovered from their illness, immune;
// - contaminated: the contagious, on which the next day's contagion level
//   rests: every incubating person, the ill in their first three days of
//   illness, and the ill from their fourth day on weighted by the share of
//   contagious patients (Zone::tx_patients_cont). The View menu's
//   "&Contaminated " entry, the man pages and the manual call them so;
// - ill: every ill person, whatever the day of illness (the hospitalised too);
// - deceased: the deaths since day 0;
// - hospitalised: the ill from their eleventh day of illness on.
// Besides them each zone counts its new infections: the people contaminated
// in it during the day (the seeds too on day 0), before travel takes some of
// them elsewhere (new_infections_of). A department's R(t) rests on them
// (reproduction.h); they are no series of the table and no CSV column.
// Each count adds the age brackets' cells one by one, dropping fractions.
//
// The stochastic mode draws from one generator for the whole program
// (rand_state, zone.h), which no run resets: two stochastic runs in one
// process differ unless each starts from a chosen state (start_as_member,
// ensemble.h, as the ensembles' members do); deterministic runs never draw.
#pragma once

#include <climits>

#include "model/policies.h"
#include "model/series.h"

constexpr int MAX_SIM_DAYS = 1500; ///< longest run the series and curves hold
constexpr int NB_CONTAMINES = 6; ///< incubation cells (5 used, the 6th cleared daily)
constexpr int NB_MALADES = 15;   ///< illness cells, one per day of illness
/// Ill people count as contagious in full in illness cells below this one,
/// and only Zone::tx_patients_cont of them from it on.
constexpr int FIRST_PARTLY_CONTAGIOUS = 3;
/// Ill people are in hospital from this illness cell on.
constexpr int FIRST_HOSPITALISED = 10;

/// Whole part toward zero (truncf). Plain x86-64 has no rounding
/// instruction, and the library call keeps loops from vectorizing: there a
/// float below 2^23 in size goes through an int and back exactly (keeping
/// its sign, for -0); above it is whole.
static inline float truncate(float v) {
#if defined(__SSE4_1__) || !(defined(__x86_64__) || defined(__i386__))
  return __builtin_truncf(v);
#else
  const float whole = static_cast<float>(static_cast<int>(v < 0x1p23f && v > -0x1p23f ? v : 0.0f));
  return v < 0x1p23f && v > -0x1p23f ? __builtin_copysignf(whole, v) : v;
#endif
}

/// Stochastic rounding of `v` people with its uniform `u`: one more than
/// the whole part when the fraction exceeds u.
static inline float stochastic_round(float v, float u) {
  const float n = truncate(v);
  const float up = n + 1.0f;
  return (v - n) > u ? up : n;
}

/// Float to int truncation of counts, saturating at the ends of the int
/// range (NaN gives 0). For a float, or a vector of floats with `I` a vector
/// of ints; `convert` is the plain conversion, used on in-range values only.
template <typename I, typename F, typename Convert> static inline I saturating_trunc(const F &v, Convert convert) {
  const F zero = F{};
  const F below = v < 2147483648.0f ? v : zero;
  const F inside = below > -2147483649.0f ? below : zero;
  const I r = convert(inside);
  const I ends = v >= 2147483648.0f ? I{} + INT_MAX : I{} + INT_MIN;
  return v >= 2147483648.0f || v <= -2147483649.0f ? ends : r;
}

/// Saturating float to int truncation (NaN gives 0).
static inline int trunc_to_int(float v) {
  return saturating_trunc<int>(v, [](float x) { return static_cast<int>(x); });
}

/// A zone's new infections of the day from its brackets' first incubation
/// cells: their sum to the nearest whole person. Without chance the cells
/// hold fractions, which truncation would drop day after day.
static inline int new_infections_of(float b0, float b1, float b2, float b3) {
  return trunc_to_int(b0 + b1 + b2 + b3 + 0.5f);
}

/// The contagion level of a zone for the coming day: its contagious
/// people × 0.75 / its population, in double precision, kept as a float.
static inline float contagion_of(int contagious, int population) {
  return static_cast<float>(static_cast<double>(static_cast<float>(contagious)) * 0.75 /
                            static_cast<double>(static_cast<float>(population)));
}

/// Hourly share of the sane who are contaminated: the rate where they are
/// times the contagion level, and never more than all of them.
static inline float infection_share(float rate, float contagion) {
  const float f = rate * contagion;
  return f < 1.0f ? f : 1.0f;
}

/// A zone's quarantine state `conf` after the day boundary ending day `d`,
/// under policy `type_conf` (a Policy) with the zone's start and length in
/// days.
static inline int quarantine_switch(int conf, int type_conf, int start, int length, int d) {
  if (type_conf == NO_QUARANTINE)
    return conf;
  if (start <= d && d < start + length && conf == NO_QUARANTINE)
    return type_conf;
  if (d >= start + length && conf == type_conf)
    return NO_QUARANTINE;
  return conf;
}

/// Whether a zone in quarantine state `conf` sends travellers within its
/// region; it receives them whatever its state, and capitals exchange
/// theirs whatever their state.
static inline bool sends_local_travellers(int conf) { return POLICY_TABLE[conf].local_travel; }

/// The share of its usual local travellers a zone sends under policy `conf`
/// kept by a share `compliance` of its people: those who do not keep to a
/// policy that stops local travel travel as without quarantine.
static inline float local_travel_share(int conf, float compliance) {
  return sends_local_travellers(conf) ? 1.0f : 1.0f - compliance;
}

/// Hourly share of a zone's sane contaminated where a share `compliance` keeps
/// to the policy: `kept` is the share under the policy, `usual` without one.
static inline float complied_share(float kept, float usual, float compliance) {
  return compliance * kept + (1.0f - compliance) * usual;
}
