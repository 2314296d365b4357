// The ensemble driver: member k's run from its own start, and the series kept.
#include "model/ensemble.h"

#include <algorithm>
#include <climits>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "model/run.h"
#include "model/seeds.h"
#include "model/territory.h"
#include "model/zone.h"

int usable_processors() {
#ifdef __linux__
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
    return CPU_COUNT(&set);
#endif
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? static_cast<int>(n) : 1;
}

namespace {

// The travel direction byte as the program starts it.
constexpr unsigned char SENS_AT_START = 0;

// The country's count is a sum of 96 zones: kept in int range whatever the
// parameters made of the zones' counts.
int national_count(Zone *const *zones, int state, int day) {
  long long sum = 0;
  for (int i = 0; i < NB_DEPTS; ++i)
    sum += zones[i]->series[state][day];
  return static_cast<int>(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, sum)));
}

void keep_series(Zone *const *zones, int last, const int *areas, int n_areas, int days_kept,
                 int *out) {
  for (int a = 0; a < n_areas; ++a)
    for (int s = 0; s < NB_SERIES; ++s) {
      int *dst = out + (a * NB_SERIES + s) * days_kept;
      for (int d = 0; d <= last; ++d)
        dst[d] = areas[a] == NATIONAL ? national_count(zones, s, d) : zones[areas[a]]->series[s][d];
      std::fill(dst + last + 1, dst + days_kept, dst[last]);
    }
}

// The members run on the program's zones and globals: what they change of
// the program's record is put back at the end.
class SavedRecord {
public:
  explicit SavedRecord(Zone *const *zones) : zones_(zones) {
    state_[0] = rand_state[0];
    state_[1] = rand_state[1];
    sens_ = transit_sens;
    stoch_ = Zone::stoch;
    for (int i = 0; i < NB_DEPTS; ++i) {
      for (int s = 0; s < NB_SERIES; ++s)
        series_.insert(series_.end(), zones[i]->series[s], zones[i]->series[s] + SERIES_DAYS);
      nb_jours_.push_back(zones[i]->nb_jours);
    }
  }
  ~SavedRecord() {
    rand_state[0] = state_[0];
    rand_state[1] = state_[1];
    transit_sens = sens_;
    Zone::stoch = stoch_;
    const int *from = series_.data();
    for (int i = 0; i < NB_DEPTS; ++i) {
      for (int s = 0; s < NB_SERIES; ++s, from += SERIES_DAYS)
        std::copy(from, from + SERIES_DAYS, zones_[i]->series[s]);
      zones_[i]->nb_jours = nb_jours_[i];
    }
  }
  SavedRecord(const SavedRecord &) = delete;
  SavedRecord &operator=(const SavedRecord &) = delete;

private:
  Zone *const *zones_;
  uint64_t state_[2];
  unsigned char sens_;
  bool stoch_;
  std::vector<int> series_;
  std::vector<int> nb_jours_;
};

} // namespace

int run_member(Zone **zones, const EnsembleSettings &s, int k, const int *areas, int n_areas,
               int days_kept, int *out) {
  member_start_state(s.seed, static_cast<uint64_t>(k), rand_state);
  transit_sens = SENS_AT_START;
  Zone::stoch = true;
  prepare_run(zones, s.init_ctg_z, s.q_start, s.q_length);
  const int last = simulation(zones, std::min(s.days, days_kept));
  keep_series(zones, last, areas, n_areas, days_kept, out);
  return last;
}

void Ensemble::run(Zone **zones, const EnsembleSettings &s, const std::vector<int> &areas) {
  areas_ = areas;
  days_ = std::max(1, std::min(s.days, MAX_SIM_DAYS));
  const int n = std::max(1, std::min(s.members, ENSEMBLE_MAX_MEMBERS));
  const int per_member = static_cast<int>(areas_.size()) * NB_SERIES * days_;
  last_.assign(n, 0);
  values_.assign(static_cast<size_t>(n) * per_member, 0);
  {
    SavedRecord saved(zones);
    for (int k = 0; k < n; ++k)
      last_[k] = run_member(zones, s, k, areas_.data(), static_cast<int>(areas_.size()), days_,
                            values_.data() + static_cast<size_t>(k) * per_member);
  }
  length_ = *std::max_element(last_.begin(), last_.end()) + 1;
}

const int *Ensemble::series(int m, int slot, int state) const {
  const size_t per_member = areas_.size() * NB_SERIES * days_;
  return values_.data() + m * per_member + (static_cast<size_t>(slot) * NB_SERIES + state) * days_;
}
