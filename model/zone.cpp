// Hourly contamination, the daily registers and the day-boundary counts.
#include "model/zone.h"

#include "model/territory.h"
#include "model/xorshift_jump.h"

uint64_t rand_state[2] = {0x0044E2068BF01FB7ULL, 0x012BB113D13EAF7FULL};

float Zone::gravite[4];
int Zone::duree[4] = {1, 1, 1, 1};
float Zone::pr_inf[NB_LOCATIONS];
float Zone::tx_patients_cont;
float Zone::pr_voy[8];
bool Zone::stoch = true;
Zone *Zone::hd = nullptr;
int Zone::type_conf = 0;
Measures Zone::measures;

Zone::Zone() : tranche() {
  for (int s = 0; s < NB_SERIES; ++s)
    series[s] = new int[SERIES_DAYS]();
  new_infections = new int[SERIES_DAYS]();
}

Zone::~Zone() {
  for (int s = 0; s < NB_SERIES; ++s)
    delete[] series[s];
  delete[] new_infections;
}

uint64_t Zone::myrandom() { return xorshift_next(rand_state[0], rand_state[1]); }

// A draw such as 2^64 - 1 rounds up to 2^64 as a double and gives exactly 1.0, so callers cannot
// count on a result below 1.
float Zone::uniform() {
  // The conversion rounds to the nearest double; the power of two is exact.
  return static_cast<float>(static_cast<double>(myrandom()) * 0x1p-64);
}

float Zone::arrondi(float v) {
  if (!stoch)
    return v;
  // The draw is made even when `v` is whole or zero; deterministic mode has returned above and
  // leaves the generator where it was.
  return stochastic_round(v, uniform());
}

// Clears the brackets but neither the daily series nor the counts: entries of a longer earlier run
// stay in place past nb_jours.
void Zone::reset(const int *tranches) {
  contagion = 0;
  conf = 0;
  compliance = 1;
  for (int k = 0; k < 4; ++k)
    tranche[k] = Tranche();
  for (int k = 0; k < 4; ++k)
    tranche[k].sains = static_cast<float>(tranches[k]);
  population = people_in(tranches);
}

void Zone::contaminate(Tranche &b, float f) {
  const float c = arrondi(f * b.sains);
  b.sains -= c;
  b.contamines[0] += c;
}

float Zone::infection(int k, int h) const {
  const float kept = infection_share(pr_inf[location_of(conf, k, h)], contagion);
  if (compliance == 1.0f)
    return kept;
  const float usual = infection_share(pr_inf[location_of(NO_QUARANTINE, k, h)], contagion);
  return complied_share(kept, usual, compliance);
}

void Zone::iteration(int &t) {
  const int h = t % 24;
  if (t >= 24 && h == 0) {
    for (int k = 0; k < 4; ++k) {
      Tranche &b = tranche[k];
      // illness register
      for (int j = NB_MALADES - 2; j >= 0; --j)
        b.malades[j + 1] = b.malades[j];
      b.malades[0] = 0;
      // deaths in the last illness cell
      const float d = arrondi(gravite[k] * b.malades[NB_MALADES - 1]);
      // Deaths are taken out before recovery: with duree[k] = 14 recovery empties this same cell,
      // and only the survivors may become immune.
      b.malades[NB_MALADES - 1] -= d;
      b.decedes += d;
      // recovery
      b.immunises += b.malades[duree[k]];
      b.malades[duree[k]] = 0;
      // incubation register
      b.malades[0] = b.contamines[4];
      // Runs from the top down so that no cell is overwritten before it is read. Someone infected
      // on day 0 reaches cell 4 at the fourth midnight and malades[0] at the fifth.
      for (int j = 4; j >= 1; --j)
        b.contamines[j] = b.contamines[j - 1];
      b.contamines[0] = 0;
      b.contamines[5] = 0;
      contaminate(b, infection(k, h));
    }
    // The loop above has already contaminated for hour 0; falling through would do it twice.
    return;
  }
  for (int k = 0; k < 4; ++k)
    contaminate(tranche[k], infection(k, h));
}

// Counts lose their fractions addition by addition, as integers carried
// from bracket to bracket.
static inline void add_count(int &n, float v) { n = trunc_to_int(static_cast<float>(n) + v); }

// At a given midnight this has to come before iteration, which empties contamines[0]: called after
// it, new_infections would record hour 0 alone instead of the finished day.
bool Zone::stats(int &t) {
  if (t % 24 != 0)
    return false;
  const int d = t / 24;
  if (single_quarantine(measures)) {
    conf = quarantine_switch(conf, type_conf, debut_conf, duree_conf, d);
  } else {
    const MeasureState s = measure_state(measures, type_conf, debut_conf, duree_conf, dept, d);
    conf = s.conf;
    compliance = s.compliance;
  }
  for (const SeriesCount &count : SERIES_COUNTS) {
    int &n = this->*count.field;
    // Truncating at each addition makes the order part of the result: 0.6 and 0.6 count as 0, then
    // 0 again, where truncating their sum once would give 1.
    n = 0;
    for (const Tranche &b : tranche)
      for (int c = count.first; c < count.last; ++c)
        add_count(n, c < count.scaled_from ? cell_of(b, c) : cell_of(b, c) * tx_patients_cont);
  }
  if (d >= 1 && d <= SERIES_DAYS) {
    for (int s = 0; s < NB_SERIES; ++s)
      series[s][d - 1] = this->*SERIES_COUNTS[s].field;
    new_infections[d - 1] = new_infections_of(tranche[0].contamines[0], tranche[1].contamines[0],
                                              tranche[2].contamines[0], tranche[3].contamines[0]);
  }
  nb_jours = d;
  contagion = contagion_of(nb_contamines, population);
  return static_cast<long long>(nb_contamines) + nb_malades == 0;
}
