// One department's epidemic state, advanced hour by hour.
#pragma once

#include <cstdint>

#include "model/measures.h"
#include "model/rules.h"

constexpr int SERIES_DAYS = 1520; ///< entries per daily series

/// Compartments of one age bracket, in people. The first eight floats
/// (sains, immunises, contamines[0..5]) are the ones that travel, in order.
struct Tranche {
  float sains;
  float immunises;
  float contamines[NB_CONTAMINES];
  float malades[NB_MALADES];
  float decedes;
};

/// Cells of a bracket, in the order of Tranche: sains, immunises,
/// contamines[6], malades[15], decedes. The first eight travel, in the order
/// of the travel step.
enum Cell : int {
  SAINS = 0,
  IMMUNISES = 1,
  CONTAMINES = 2,
  MALADES = CONTAMINES + NB_CONTAMINES,
  DECEDES = MALADES + NB_MALADES,
  NB_CELLS
};
constexpr int TRAVELLING_CELLS = MALADES;

/// Cell `c` of bracket `b`.
inline float &cell_of(Tranche &b, int c) {
  return c == SAINS       ? b.sains
         : c == IMMUNISES ? b.immunises
         : c < MALADES    ? b.contamines[c - CONTAMINES]
         : c < DECEDES    ? b.malades[c - MALADES]
                          : b.decedes;
}
inline float cell_of(const Tranche &b, int c) { return cell_of(const_cast<Tranche &>(b), c); }

class Zone {
public:
  Tranche tranche[4];   ///< state per age bracket
  float contagion = 0;  ///< contagion level for the coming day
  int population = 0;   ///< people at the last reset
  int nb_malades = 0, nb_contamines = 0, nb_decedes = 0;
  int nb_immunises = 0, nb_sains = 0, nb_hospitalises = 0;
  int conf = 0;         ///< quarantine state: a Policy (policies.h)
  float compliance = 1; ///< share of the people keeping to the policy `conf`
  float part_reg = 0;   ///< share of the region's population
  float part_cap = 0;   ///< capitals: share of the capitals' population
  Zone *reg_suiv = nullptr, *reg_prec = nullptr;
  Zone *cap_suiv = nullptr, *cap_prec = nullptr;
  int debut_conf = 0;   ///< quarantine start, days after the start of the run
  int duree_conf = 0;   ///< quarantine length, days
  int *series[NB_SERIES] = {}; ///< daily series (Series order), SERIES_DAYS entries each
  int *new_infections = nullptr; ///< daily new infections in the zone (rules.h), SERIES_DAYS entries
  int nb_jours = 0;     ///< days recorded by the last run
  int dept = 0;         ///< index of the zone's department

  Zone();
  ~Zone();
  Zone(const Zone &) = delete;
  Zone &operator=(const Zone &) = delete;

  /// Next output of the model's one generator (xorshift128+).
  static uint64_t myrandom();
  /// Uniform number made from the next draw (can be 1.0).
  static float uniform();
  /// Stochastic rounding of `v` people; one draw in stochastic mode.
  static float arrondi(float v);

  /// New run from the four bracket populations.
  void reset(const int *tranches);
  /// Advances the zone by hour `t` of the run.
  void iteration(int &t);
  /// Day boundary at hour `t`: quarantine, counts, series; true when
  /// nobody is contagious or ill any more.
  bool stats(int &t);
  /// Daily travel over the `n` zones.
  static void transit(Zone **&zones, int n);

  static float gravite[4];        ///< fraction of the last illness cell who die
  static int duree[4];            ///< illness duration, days (1..14)
  static float pr_inf[NB_LOCATIONS]; ///< hourly contagion rate: home, work, transport
  static float tx_patients_cont;  ///< fraction of the ill contagious from day 4 on
  static float pr_voy[8];         ///< daily travel fractions: local 0..3, remote 4..7
  static bool stoch;              ///< stochastic (true) or deterministic mode
  static Zone *hd;                ///< capital of region 0, entry of the capitals ring
  static int type_conf;           ///< quarantine policy chosen: a Policy (policies.h)
  /// The periods of measures; the first takes its policy from type_conf and
  /// its days from the zones (measures.h).
  static Measures measures;

private:
  void contaminate(Tranche &b, float f);
  /// Hourly share of bracket k's sane contaminated at hour of the day h.
  float infection(int k, int h) const;
};

/// What each series counts at a day boundary, in Series order: cells
/// [first, last) of every bracket, those from `scaled_from` on times
/// tx_patients_cont, added bracket after bracket into the zone's `field`.
/// A new series is a row here and in SERIES_TABLE.
struct SeriesCount {
  int first, last, scaled_from;
  int Zone::*field;
};

inline constexpr SeriesCount SERIES_COUNTS[] = {
    {SAINS, SAINS + 1, NB_CELLS, &Zone::nb_sains},
    {IMMUNISES, IMMUNISES + 1, NB_CELLS, &Zone::nb_immunises},
    {CONTAMINES, MALADES + NB_MALADES, MALADES + FIRST_PARTLY_CONTAGIOUS, &Zone::nb_contamines},
    {MALADES, MALADES + NB_MALADES, NB_CELLS, &Zone::nb_malades},
    {DECEDES, DECEDES + 1, NB_CELLS, &Zone::nb_decedes},
    {MALADES + FIRST_HOSPITALISED, MALADES + NB_MALADES, NB_CELLS, &Zone::nb_hospitalises},
};
static_assert(sizeof SERIES_COUNTS / sizeof SERIES_COUNTS[0] == NB_SERIES, "one count per series");

/// Generator state; starts at fixed values and is never reseeded.
extern uint64_t rand_state[2];
/// Travel direction byte carried from pass to pass and from run to run.
extern unsigned char transit_sens;
