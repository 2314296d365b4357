// The sweep driver. Each thread runs the cells of one start at a time on a
// zone network and a run state of its own, taking the next start from a
// shared counter; a cell depends only on its own start, length and the
// members' seeds, so the result is the same whatever thread ran it.
#include "model/sweep.h"

#include <algorithm>
#include <system_error>
#include <thread>

#include "model/area_series.h"
#include "model/ensemble.h"
#include "i18n/i18n.h"
#include "model/fast/run_state.h"
#include "model/network.h"
#include "model/run.h"
#include "model/seeds.h"
#include "model/shares.h"
#include "model/territory.h"
#include "model/zone.h"

namespace {

void set_figures(SweepCell &c, const int *member_deaths, int members, int hospitalised_peak_p50) {
  c.member_deaths.assign(member_deaths, member_deaths + members);
  c.deceased = spread_of(member_deaths, members);
  c.hospitalised_peak_p50 = hospitalised_peak_p50;
}

} // namespace

// What one thread runs cells in: its own zones, run state and the two
// series the figures need, only those of the zones of the area. The cells
// of one start run the same days up to that start: a member runs them once,
// then goes on from there for each length.
class CellRunner {
public:
  CellRunner(const SweepSettings &s, const RunSettings &model, int days)
      : s_(s), days_(days), members_(std::max(1, s.members)), spreads_(members_),
        zones_(build_separate_network()), point_(new RunPoint) {
    settings_ = model;
    settings_.hd = capitals_entry(zones_);
    settings_.stoch = s.members > 0;
    const int zones_kept = s.area == NATIONAL ? NB_DEPTS : 1;
    memory_.resize(static_cast<size_t>(zones_kept) * 2 * days);
    int *next = memory_.data();
    for (int i = 0; i < NB_DEPTS; ++i)
      for (int st = 0; st < NB_SERIES; ++st) {
        const bool kept = (s.area == NATIONAL || s.area == i) && (st == DECEASED || st == HOSPITALISED);
        series_[i][st] = kept ? next : nullptr;
        next += kept ? days : 0;
      }
    sums_.resize(days);
    // The members' hospitalised series of as many cells as a few megabytes
    // hold, and always of one.
    const size_t per_cell = static_cast<size_t>(members_) * days;
    block_ = static_cast<int>(std::max<size_t>(1, BLOCK_INTS / per_cell));
    block_ = std::min(block_, std::max(1, s.lengths.count()));
    hospitalised_.resize(per_cell * block_);
    deaths_.resize(static_cast<size_t>(members_) * block_);
    lengths_.resize(static_cast<size_t>(members_) * block_);
    by_day_.resize(days);
  }
  ~CellRunner() {
    for (int i = 0; i < NB_DEPTS; ++i)
      delete zones_[i];
    delete[] zones_;
  }
  CellRunner(const CellRunner &) = delete;
  CellRunner &operator=(const CellRunner &) = delete;

  bool takes() const { return RunState::takes(settings_); }

  /// Runs `n` cells of one start (or the baseline, q_start -1), in
  /// increasing order of length, calling `finish` with each one's index in
  /// `cells` once it holds its figures. False when stopped or declined.
  template <typename Finish> bool run(SweepCell *const *cells, int n, bool &declined, Finish finish) {
    for (int first = 0, count; first < n; first += count) {
      // A runner's first cell runs alone: a sweep's first figures come as
      // soon as one cell's would.
      count = std::min(started_ ? block_ : 1, n - first);
      started_ = true;
      if (!run_block(cells + first, count, declined))
        return false;
      for (int c = 0; c < count; ++c)
        finish(first + c);
    }
    return true;
  }

private:
  static constexpr size_t BLOCK_INTS = size_t{1} << 20;

  bool run_block(SweepCell *const *cells, int n, bool &declined) {
    const SweepCell &head = *cells[0];
    const bool baseline = head.q_start < 0;
    RunSettings settings = settings_;
    settings.type_conf = baseline ? NO_QUARANTINE : s_.policy;
    const int start = baseline ? 0 : head.q_start;
    prepare_run(zones_, s_.init_ctg_z, start, baseline ? 0 : head.q_length);
    for (int k = 0; k < members_; ++k) {
      if (s_.stop && s_.stop->load())
        return false;
      uint64_t rand[2] = {};
      if (settings.stoch)
        member_start_state(s_.seed, static_cast<uint64_t>(k), rand);
      // The travel direction a program starts with.
      if (state_.run_until(zones_, std::min(start, days_), rand, 0, series_, settings, *point_) ==
          RunState::DECLINED) {
        declined = true;
        return false;
      }
      for (int c = 0; c < n; ++c) {
        const int length = baseline ? 0 : cells[c]->q_length;
        const int last = state_.resume(*point_, days_, length, series_);
        const size_t m = static_cast<size_t>(c) * members_ + k;
        deaths_[m] = area_series(DECEASED, last + 1, nullptr);
        area_series(HOSPITALISED, last + 1, &hospitalised_[m * days_]);
        lengths_[m] = last + 1;
      }
    }
    for (int c = 0; c < n; ++c) {
      const size_t from = static_cast<size_t>(c) * members_;
      const int length = *std::max_element(&lengths_[from], &lengths_[from] + members_);
      set_figures(*cells[c], &deaths_[from], members_, peak_median(c, length));
    }
    return true;
  }

  // Days 0..days-1 of series `state` of the sweep's area in the last run,
  // written to `out` if not null (area_series.h): its last day's count.
  int area_series(int state, int days, int *out) {
    if (s_.area != NATIONAL) {
      const int *own = series_[s_.area][state];
      if (out)
        std::copy(own, own + days, out);
      return own[days - 1];
    }
    std::fill(sums_.begin(), sums_.begin() + days, 0LL);
    for (int i = 0; i < NB_DEPTS; ++i)
      add_department(series_[i][state], days, sums_.data());
    if (out)
      std::transform(sums_.begin(), sums_.begin() + days, out, count_of);
    return count_of(sums_[days - 1]);
  }

  // The highest of the day-by-day medians of the members of the block's
  // cell `c`, each member's last day carried on past its end, as the
  // ensemble's spreads do.
  int peak_median(int c, int length) {
    const size_t from = static_cast<size_t>(c) * members_;
    std::vector<const int *> series(members_);
    for (int k = 0; k < members_; ++k)
      series[k] = &hospitalised_[(from + k) * days_];
    spreads_.compute(series.data(), &lengths_[from], length, by_day_.data());
    int peak = by_day_[0].p50;
    for (int d = 1; d < length; ++d)
      peak = std::max(peak, by_day_[d].p50);
    return peak;
  }

  const SweepSettings &s_;
  int days_;
  int members_;
  int block_ = 1; ///< cells run side by side, member by member
  bool started_ = false;
  DaySpreads spreads_;
  Zone **zones_;
  RunSettings settings_;
  RunState state_;
  std::unique_ptr<RunPoint> point_; ///< where the members stand at the start
  RunSeries series_;
  std::vector<int> memory_;
  std::vector<long long> sums_;
  std::vector<int> hospitalised_; ///< cell by cell, member by member, days_ entries each
  std::vector<int> deaths_;       ///< cell by cell, member by member
  std::vector<int> lengths_;      ///< the same
  std::vector<Spread> by_day_;
};

const char *sweep_grid_error(const DayRange &starts, const DayRange &lengths) {
  if (starts.step <= 0 || lengths.step <= 0)
    return N_("a step must be at least 1");
  if (starts.first > starts.last || lengths.first > lengths.last)
    return N_("a range's first value must not exceed its last");
  if (starts.first < 0 || starts.last > SWEEP_MAX_START)
    return N_("quarantine starts must lie in 0..180");
  if (lengths.first < SWEEP_MIN_LENGTH || lengths.last > SWEEP_MAX_LENGTH)
    return N_("quarantine lengths must lie in 1..90");
  if (static_cast<long long>(starts.count()) * lengths.count() > SWEEP_MAX_CELLS)
    return N_("a sweep has at most 10000 cells");
  return nullptr;
}

int quarantine_days(int start, int length) { return start == 0 ? length - 1 : length; }

Spread averted_deaths(const SweepCell &baseline, const SweepCell &cell) {
  const size_t n = std::min(baseline.member_deaths.size(), cell.member_deaths.size());
  if (n == 0)
    return Spread{0, 0, 0, 0};
  std::vector<int> diff(n);
  for (size_t k = 0; k < n; ++k)
    diff[k] = baseline.member_deaths[k] - cell.member_deaths[k];
  return spread_of(diff.data(), static_cast<int>(n));
}

double escape_share(const SweepCell &baseline, const SweepCell &cell) {
  if (cell.member_deaths.empty())
    return 0;
  int escaped = 0;
  for (int deaths : cell.member_deaths)
    escaped += 2LL * deaths > baseline.deceased.p50 ? 1 : 0;
  return static_cast<double>(escaped) / static_cast<double>(cell.member_deaths.size());
}

Sweep::Sweep(const SweepSettings &s) : settings_(s) {
  const int n_starts = s.starts.count(), n_lengths = s.lengths.count();
  cells_.resize(1 + static_cast<size_t>(n_starts) * n_lengths);
  for (int si = 0; si < n_starts; ++si)
    for (int li = 0; li < n_lengths; ++li) {
      SweepCell &c = cells_[index(si, li)];
      c.q_start = s.starts.at(si);
      c.q_length = s.lengths.at(li);
      c.quarantine_days = quarantine_days(c.q_start, c.q_length);
    }
  finished_.reset(new std::atomic<bool>[cells_.size()]);
  for (size_t i = 0; i < cells_.size(); ++i)
    finished_[i] = false;
  const int days = std::max(1, std::min(s.days, MAX_SIM_DAYS));
  const RunSettings model = s.model ? *s.model : zone_settings();
  const int mine = share_size(cells(), s.share, s.shares);
  // Threads take the baseline and the starts.
  const int units = std::min(mine, 1 + n_starts);
  const int threads = std::max(1, std::min(units, s.threads > 0 ? s.threads : usable_processors()));
  for (int t = 0; t < threads; ++t)
    runners_.emplace_back(new CellRunner(settings_, model, days));
}

Sweep::~Sweep() = default;

bool Sweep::run() {
  if (!runners_[0]->takes())
    return false;
  // Work goes out start by start, the baseline first; each takes the cells
  // of its start that this share runs.
  const int n_lengths = settings_.lengths.count();
  const int units = 1 + settings_.starts.count();
  auto mine = [&](int i) { return i % std::max(1, settings_.shares) == std::max(0, settings_.share); };

  std::atomic<int> next{0};
  std::atomic<bool> declined{false}, stopped{false};
  auto work = [&](CellRunner *runner) {
    std::vector<SweepCell *> cells;
    std::vector<int> indices;
    for (int u; !declined && !stopped && (u = next.fetch_add(1)) < units;) {
      cells.clear();
      indices.clear();
      const int first = u == 0 ? 0 : index(u - 1, 0), n = u == 0 ? 1 : n_lengths;
      for (int i = first; i < first + n; ++i)
        if (mine(i)) {
          cells.push_back(&cells_[i]);
          indices.push_back(i);
        }
      if (cells.empty())
        continue;
      bool refused = false;
      const bool ran = runner->run(cells.data(), static_cast<int>(cells.size()), refused, [&](int c) {
        finished_[indices[c]].store(true, std::memory_order_release);
        if (settings_.done)
          settings_.done->fetch_add(1);
      });
      if (!ran) {
        if (refused)
          declined = true;
        else
          stopped = true;
        break;
      }
    }
  };
  std::vector<std::thread> helpers;
  for (size_t t = 1; t < runners_.size(); ++t) {
    try {
      helpers.emplace_back(work, runners_[t].get());
    } catch (const std::system_error &) {
      break; // the threads that did start take the cells
    }
  }
  work(runners_[0].get());
  for (std::thread &t : helpers)
    t.join();
  return !declined && !stopped;
}

int Sweep::finished_cells() const {
  int n = 0;
  for (int i = 0; i < cells(); ++i)
    n += finished(i) ? 1 : 0;
  return n;
}

void Sweep::keep(int i, const int *member_deaths, int hospitalised_peak_p50) {
  set_figures(cells_[i], member_deaths, std::max(1, settings_.members), hospitalised_peak_p50);
  finished_[i].store(true, std::memory_order_release);
}
