// The ensemble driver. The zones are prepared once and only read while the
// members run; each thread runs members in a state of its own, taking the
// next member from a shared counter, and writes each member's series to
// that member's place: the result does not depend on which thread ran what.
#include "model/ensemble.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <system_error>
#include <thread>

#ifdef __linux__
#include <sched.h>
#endif

#include "model/area_series.h"
#include "model/fast/run_state.h"
#include "model/run.h"
#include "model/seeds.h"
#include "model/shares.h"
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

// Preparing the members' zones changes the program's zones: they are put
// back at the end.
class SavedRecord {
public:
  explicit SavedRecord(Zone *const *zones) : zones_(zones) {
    for (int i = 0; i < NB_DEPTS; ++i) {
      const Zone &z = *zones[i];
      State st;
      std::copy(z.tranche, z.tranche + NB_TRANCHES, st.tranche);
      st.contagion = z.contagion;
      st.compliance = z.compliance;
      st.ints = {z.population, z.conf, z.debut_conf, z.duree_conf};
      for (int c = 0; c < NB_SERIES; ++c)
        st.counts[c] = z.*SERIES_COUNTS[c].field;
      states_.push_back(st);
    }
  }
  ~SavedRecord() {
    for (int i = 0; i < NB_DEPTS; ++i) {
      Zone &z = *zones_[i];
      const State &st = states_[i];
      std::copy(st.tranche, st.tranche + NB_TRANCHES, z.tranche);
      z.contagion = st.contagion;
      z.compliance = st.compliance;
      z.population = st.ints[0];
      z.conf = st.ints[1];
      z.debut_conf = st.ints[2];
      z.duree_conf = st.ints[3];
      for (int c = 0; c < NB_SERIES; ++c)
        z.*SERIES_COUNTS[c].field = st.counts[c];
    }
  }
  SavedRecord(const SavedRecord &) = delete;
  SavedRecord &operator=(const SavedRecord &) = delete;

private:
  struct State {
    Tranche tranche[NB_TRANCHES];
    float contagion;
    float compliance;
    std::array<int, 4> ints; // population, conf, debut_conf, duree_conf
    int counts[NB_SERIES];
  };
  Zone *const *zones_;
  std::vector<State> states_;
};

// What one thread runs members in: a run state and the series it writes,
// only those of the zones that the areas kept need.
class MemberRunner {
public:
  MemberRunner(const std::vector<int> &areas, int days) : areas_(areas) {
    bool needed[NB_DEPTS] = {};
    for (int a : areas)
      for (int i = 0; i < NB_DEPTS; ++i)
        needed[i] = needed[i] || a == NATIONAL || a == i;
    memory_.resize(static_cast<size_t>(std::count(needed, needed + NB_DEPTS, true)) *
                   (NB_SERIES + 1) * days);
    int *next = memory_.data();
    for (int i = 0; i < NB_DEPTS; ++i) {
      for (int s = 0; s < NB_SERIES; ++s) {
        series_[i][s] = needed[i] ? next : nullptr;
        next += needed[i] ? days : 0;
      }
      new_infections_[i] = needed[i] ? next : nullptr;
      next += needed[i] ? days : 0;
    }
    state_.keep_new_infections(new_infections_);
  }

  /// Runs member k from the prepared zones: its last recorded day, or -1
  /// when the run declined the settings.
  int run(const Zone *const *prepared, const EnsembleSettings &s, const RunSettings &model, int k) {
    uint64_t rand[2];
    member_start_state(s.seed, static_cast<uint64_t>(k), rand);
    unsigned char sens = SENS_AT_START;
    const int last = state_.run(prepared, member_days(s), rand, sens, series_, model);
    return last == RunState::DECLINED ? -1 : last;
  }

  /// Writes the last run's series of the areas to `out`, `stride` (above
  /// `last`) entries each, the last day's counts carried on to the end.
  void keep(int last, int stride, int *out) {
    static_assert(every_series(PastEnd::CARRIED), "a member's series end as the table says");
    for (size_t a = 0; a < areas_.size(); ++a)
      for (int s = 0; s < NB_SERIES; ++s) {
        int *dst = out + (a * NB_SERIES + s) * stride;
        if (areas_[a] == NATIONAL)
          national(s, last + 1, dst);
        else
          std::copy(series_[areas_[a]][s], series_[areas_[a]][s] + last + 1, dst);
        std::fill(dst + last + 1, dst + stride, dst[last]);
      }
  }

  /// Writes the last run's new infections of the areas to `out` as keep
  /// writes the series, none past `last`; the country's are not kept (its
  /// R(t) reads its sane) and read 0.
  void keep_new_infections(int last, int stride, int *out) {
    for (size_t a = 0; a < areas_.size(); ++a) {
      int *dst = out + a * stride;
      const int *from = areas_[a] == NATIONAL ? nullptr : new_infections_[areas_[a]];
      if (from)
        std::copy(from, from + last + 1, dst);
      std::fill(dst + (from ? last + 1 : 0), dst + stride, 0);
    }
  }

private:
  // The country's counts (area_series.h). Zone by zone, so that each is read in order.
  void national(int state, int days, int *out) {
    sums_.assign(days, 0);
    for (int i = 0; i < NB_DEPTS; ++i)
      add_department(series_[i][state], days, sums_.data());
    std::transform(sums_.begin(), sums_.end(), out, count_of);
  }

  const std::vector<int> &areas_;
  RunState state_;
  RunSeries series_;
  int *new_infections_[NB_DEPTS];
  std::vector<int> memory_;
  std::vector<long long> sums_;
};

void prepare_members(Zone **zones, const EnsembleSettings &s) {
  prepare_run(zones, s.init_ctg_z, s.q_start, s.q_length);
}

// What the members run with, read once, before any thread starts. Their
// stochastic mode is theirs alone: Zone's statics are never written, since
// an ensemble made on a thread of its own runs while the window reads them.
RunSettings members_model(const EnsembleSettings &s) {
  RunSettings model = s.model ? *s.model : zone_settings();
  model.stoch = true;
  return model;
}

} // namespace

int member_days(const EnsembleSettings &s) { return std::max(1, std::min(s.days, MAX_SIM_DAYS)); }

void start_as_member(uint64_t seed, int k) {
  member_start_state(seed, static_cast<uint64_t>(k), rand_state);
  transit_sens = SENS_AT_START;
}

int run_member(Zone **zones, const EnsembleSettings &s, int k, const int *areas, int n_areas,
               int *out) {
  SavedRecord saved(zones);
  prepare_members(zones, s);
  const std::vector<int> kept(areas, areas + n_areas);
  auto runner = std::make_unique<MemberRunner>(kept, member_days(s));
  const int last = runner->run(zones, s, members_model(s), k);
  if (last >= 0)
    runner->keep(last, member_days(s), out);
  return last;
}

bool Ensemble::run(Zone **zones, const EnsembleSettings &s, const std::vector<int> &areas) {
  areas_ = areas;
  const int days = member_days(s);
  const int n = std::max(1, std::min(s.members, ENSEMBLE_MAX_MEMBERS));
  const size_t per_day = areas_.size() * (NB_SERIES + 1);
  last_.assign(n, 0);
  kept_.assign(n, nullptr);
  // Every member could run every day; the threads that run the members
  // first touch the pages of what they keep.
  store_.reserve(n * per_day * days);

  SavedRecord saved(zones);
  prepare_members(zones, s);
  model_ = members_model(s);
  const RunSettings &model = model_;
  const int mine = share_size(n, s.share, s.shares);
  std::atomic<int> next{0};
  std::atomic<bool> declined{false}, stopped{false};
  auto work = [&] {
    auto runner = std::make_unique<MemberRunner>(areas_, days);
    for (int j; !declined && !stopped && (j = next.fetch_add(1)) < mine;) {
      const int k = share_item(j, s.share, s.shares);
      if (s.stop && s.stop->load()) {
        stopped = true;
        break;
      }
      last_[k] = runner->run(zones, s, model, k);
      if (last_[k] < 0) {
        declined = true;
      } else {
        int *kept = store_.take(per_day * (last_[k] + 1));
        runner->keep(last_[k], last_[k] + 1, kept);
        runner->keep_new_infections(last_[k], last_[k] + 1,
                                    kept + areas_.size() * NB_SERIES * (last_[k] + 1));
        kept_[k] = kept;
      }
      if (s.done)
        s.done->fetch_add(1);
    }
  };
  // More threads than processors would only take memory: each keeps a runner.
  const int threads = std::min({mine, usable_processors(), s.threads > 0 ? s.threads : mine});
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(work);
    } catch (const std::system_error &) {
      break; // the threads that did start take the members
    }
  }
  work();
  for (std::thread &t : helpers)
    t.join();

  if (declined || stopped) {
    last_.clear();
    kept_.clear();
    store_.clear();
    length_ = 0;
    return false;
  }
  length_ = *std::max_element(last_.begin(), last_.end()) + 1;
  return true;
}

size_t Ensemble::member_ints(int last) const { return areas_.size() * (NB_SERIES + 1) * (last + 1); }

int *Ensemble::place(int m, int last) {
  int *kept = store_.take(member_ints(last));
  last_[m] = last;
  kept_[m] = kept;
  length_ = std::max(length_, last + 1);
  return kept;
}

void Ensemble::spreads(int slot, int state, DaySpreads &by_day, Spread *out) const {
  const int n = members();
  std::vector<const int *> series(n);
  std::vector<int> lengths(n);
  for (int m = 0; m < n; ++m) {
    series[m] = this->series(m, slot, state);
    lengths[m] = last_[m] + 1;
  }
  by_day.compute(series.data(), lengths.data(), length_, out);
}
