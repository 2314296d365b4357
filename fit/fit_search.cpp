// The search over start dates and, at each, NLopt's BOBYQA over the contagion
// factor and the 76+ lethality. Every local search starts from a point fixed
// before it begins, so its result depends on its start date alone, not on
// what ran before it or beside it: the local searches of a phase run side by
// side on threads, each thread with its own runner, and their results are
// compared in the order of their start dates whichever thread ran them.
#include "fit/fit_search.h"

#include <nlopt.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "model/ensemble.h"

namespace {

constexpr int GRID_STEP = 5;      ///< days between the start dates of the coarse grid
constexpr int SCAN_POINTS = 10;   ///< contagion factors tried before a local search
constexpr int GOLDEN_STEPS = 10;  ///< golden-section steps after them
constexpr long SCAN_RUNS = SCAN_POINTS + GOLDEN_STEPS + 2;
constexpr long LOCAL_RUNS = 50;   ///< runs of one local search on the grid
constexpr long NEAR_RUNS = 60;    ///< runs of one local search near the best start date of the grid
constexpr long POLISH_RUNS = 150; ///< runs of the last local search at the best start date

struct Point {
  Trial trial;
  double objective = HUGE_VAL;
};

// Runs a local search may make, its scan included.
long search_budget(bool scan, long max_runs) { return (scan ? SCAN_RUNS : 0) + max_runs; }

// What the searches of a fit share across threads: the stop and the runs
// done, and the progress callback, which only the fit's own thread calls.
class Progress {
public:
  // `planned`: the runs of every local search the fit plans, in full.
  Progress(const FitProgress &callback, long planned) : callback_(callback), planned_(planned) {}

  bool stopped() const { return stop_.load(std::memory_order_relaxed); }

  // Runs done, or left unused by a finished search: the share done grows
  // with them to 1.
  void count(long runs) { counted_.fetch_add(runs, std::memory_order_relaxed); }

  // On the fit's own thread: tells the callback the share done, a few times
  // a second, and stops every search when it says so.
  void report() {
    if (!callback_)
      return;
    const Clock::time_point now = Clock::now();
    if (reported_ && now - last_ < REPORT_INTERVAL)
      return;
    reported_ = true;
    last_ = now;
    const double share = static_cast<double>(counted_.load(std::memory_order_relaxed)) / planned_;
    shown_ = std::max(shown_, std::min(1.0, share));
    if (!callback_(shown_))
      stop_ = true;
  }

private:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds REPORT_INTERVAL{50};

  const FitProgress &callback_;
  const long planned_;
  std::atomic<long> counted_{0};
  std::atomic<bool> stop_{false};
  bool reported_ = false;
  Clock::time_point last_;
  double shown_ = 0;
};

class Search {
public:
  // `reports`: whether this search runs on the fit's own thread, which
  // tells the progress.
  Search(const FitSettings &s, const DeathData &data, Progress &progress, bool reports)
      : s_(s), data_(data), runner_(s, data), progress_(progress), reports_(reports) {}

  bool stopped() const { return progress_.stopped(); }
  long runs() const { return runner_.runs(); }
  bool runs_alone() const { return runner_.shares_model_settings(); }

  // Best trial at `start`, searched from `from`, or with `scan` from the
  // best of a scan of the contagion factors; at most `max_runs` runs besides the scan.
  Point local(int start, const Trial &from, bool scan, long max_runs, double tolerance);

private:
  Point local_unmarked(int start, const Trial &from, bool scan, long max_runs, double tolerance);

  struct Axis {
    FitQuantity quantity;
    double lo, hi, step;
  };
  static double objective_cb(unsigned n, const double *x, double *grad, void *data);
  Trial trial_at(const double *x) const;
  double evaluate(const Trial &t);
  void count_run();
  double profile(double log_c, Trial &t);
  Trial scan_seed();
  double scaled_lethality(const std::vector<int> &deaths_at_100) const;

  const FitSettings &s_;
  const DeathData &data_;
  TrialRunner runner_;
  Progress &progress_;
  bool reports_;
  long search_first_run_ = 0; ///< runs made before the current local search
  std::vector<Axis> axes_;
  Point local_best_;
  Trial local_base_;
  nlopt_opt opt_ = nullptr;
};

void Search::count_run() {
  progress_.count(1);
  if (reports_)
    progress_.report();
}

double Search::evaluate(const Trial &t) {
  const double f = runner_.objective(t);
  if (f < local_best_.objective)
    local_best_ = {t, f};
  count_run();
  return f;
}

// The 76+ bracket's deaths are proportional to its lethality (with the
// default durations it is the only bracket that dies), so one run at 100 %
// tells nearly which lethality fits those deaths best: the scale that fits
// in logarithms, then a few golden-section steps around it.
double Search::scaled_lethality(const std::vector<int> &deaths_at_100) const {
  double sum = 0;
  int n = 0;
  for (size_t i = 0; i < deaths_at_100.size(); ++i)
    if (deaths_at_100[i] > 0 && data_.rows[i].deceased > 0) {
      sum += std::log1p(static_cast<double>(data_.rows[i].deceased)) -
             std::log1p(static_cast<double>(deaths_at_100[i]));
      ++n;
    }
  const double lowest = std::log(1e-4);
  const double guess = n ? std::fmin(0, std::fmax(lowest, sum / n)) : lowest;
  const double phi = 0.5 * (std::sqrt(5.0) - 1);
  double a = std::fmax(lowest, guess - 1), b = std::fmin(0, guess + 1);
  for (int i = 0; i < 10; ++i) {
    const double u = b - phi * (b - a), v = a + phi * (b - a);
    if (runner_.score(deaths_at_100, std::exp(u)) < runner_.score(deaths_at_100, std::exp(v)))
      b = v;
    else
      a = u;
  }
  return 100 * std::exp(0.5 * (a + b));
}

// The best fit with contagion factor exp(log_c): with a free lethality, the
// one that best scales a run at 100 % (an estimate), otherwise the run itself.
double Search::profile(double log_c, Trial &t) {
  t = local_base_;
  if (stopped())
    return HUGE_VAL;
  if (!s_.fixed[FIT_CONTAGION])
    t.contagion = std::exp(log_c);
  if (s_.fixed[FIT_LETHALITY_76])
    return evaluate(t);
  t.lethality_76 = 100;
  const std::vector<int> &deaths = runner_.row_deaths(t);
  t.lethality_76 = scaled_lethality(deaths);
  count_run();
  return runner_.score(deaths, t.lethality_76 / 100);
}

// Where a local search begins: the contagion factor that fits best among a
// few spread over its range, then golden-section steps between the
// neighbours of the best, each with its best lethality. The valley of good
// fits is narrow in the contagion factor and bends with the lethality: a
// local search started outside it can stop at a bound.
Trial Search::scan_seed() {
  Trial seed = local_base_;
  if (s_.fixed[FIT_CONTAGION]) {
    profile(0, seed);
    return seed;
  }
  const double lo = std::log(MIN_CONTAGION), hi = std::log(MAX_CONTAGION);
  const double spacing = (hi - lo) / (SCAN_POINTS - 1);
  double best = HUGE_VAL, best_log_c = lo;
  Trial t;
  for (int k = 0; k < SCAN_POINTS && !stopped(); ++k) {
    const double f = profile(lo + k * spacing, t);
    if (f < best) {
      best = f;
      best_log_c = lo + k * spacing;
      seed = t;
    }
  }
  const double phi = 0.5 * (std::sqrt(5.0) - 1);
  double a = std::fmax(lo, best_log_c - spacing), b = std::fmin(hi, best_log_c + spacing);
  double c = b - phi * (b - a), d = a + phi * (b - a);
  Trial tc, td;
  double fc = profile(c, tc), fd = profile(d, td);
  for (int i = 0; i < GOLDEN_STEPS && !stopped(); ++i) {
    if (fc < best) {
      best = fc;
      seed = tc;
    }
    if (fd < best) {
      best = fd;
      seed = td;
    }
    if (fc < fd) {
      b = d;
      d = c;
      fd = fc;
      td = tc;
      c = b - phi * (b - a);
      fc = profile(c, tc);
    } else {
      a = c;
      c = d;
      fc = fd;
      tc = td;
      d = a + phi * (b - a);
      fd = profile(d, td);
    }
  }
  return seed;
}

Trial Search::trial_at(const double *x) const {
  Trial t = local_base_;
  for (size_t i = 0; i < axes_.size(); ++i) {
    if (axes_[i].quantity == FIT_CONTAGION)
      t.contagion = std::exp(x[i]);
    else
      t.lethality_76 = 100 * x[i] * x[i];
  }
  return t;
}

double Search::objective_cb(unsigned, const double *x, double *, void *data) {
  Search &self = *static_cast<Search *>(data);
  if (self.stopped()) {
    nlopt_force_stop(self.opt_);
    return HUGE_VAL;
  }
  return self.evaluate(self.trial_at(x));
}

Point Search::local(int start, const Trial &from, bool scan, long max_runs, double tolerance) {
  search_first_run_ = runs();
  const Point best = local_unmarked(start, from, scan, max_runs, tolerance);
  progress_.count(std::max(0L, search_budget(scan, max_runs) - (runs() - search_first_run_)));
  return best;
}

Point Search::local_unmarked(int start, const Trial &from, bool scan, long max_runs,
                             double tolerance) {
  local_best_ = Point();
  local_base_ = from;
  local_base_.start = start;
  if (stopped() || max_runs <= 0)
    return local_best_;
  axes_.clear();
  if (!s_.fixed[FIT_CONTAGION])
    axes_.push_back({FIT_CONTAGION, std::log(MIN_CONTAGION), std::log(MAX_CONTAGION), 0.3});
  // The square root of the lethality: its range down to 0, stretched where
  // small lethalities lie.
  if (!s_.fixed[FIT_LETHALITY_76])
    axes_.push_back({FIT_LETHALITY_76, 0, 1, 0.05});
  if (axes_.empty()) {
    evaluate(local_base_);
    return local_best_;
  }
  if (scan)
    local_base_ = scan_seed();
  const unsigned n = static_cast<unsigned>(axes_.size());
  // BOBYQA needs two dimensions or more; one is left to the subplex method.
  opt_ = nlopt_create(n > 1 ? NLOPT_LN_BOBYQA : NLOPT_LN_SBPLX, n);
  std::vector<double> x(n), lo(n), hi(n), step(n), tol(n, tolerance);
  for (unsigned i = 0; i < n; ++i) {
    const Axis &a = axes_[i];
    lo[i] = a.lo;
    hi[i] = a.hi;
    step[i] = a.step;
    const double v = a.quantity == FIT_CONTAGION ? std::log(local_base_.contagion)
                                                 : std::sqrt(local_base_.lethality_76 / 100);
    x[i] = std::fmin(a.hi, std::fmax(a.lo, v));
  }
  nlopt_set_lower_bounds(opt_, lo.data());
  nlopt_set_upper_bounds(opt_, hi.data());
  nlopt_set_initial_step(opt_, step.data());
  nlopt_set_xtol_abs(opt_, tol.data());
  nlopt_set_maxeval(opt_, static_cast<int>(max_runs));
  nlopt_set_min_objective(opt_, objective_cb, this);
  double f = 0;
  nlopt_optimize(opt_, x.data(), &f);
  nlopt_destroy(opt_);
  opt_ = nullptr;
  return local_best_;
}

void keep_better(Point &best, const Point &p) {
  if (p.objective < best.objective)
    best = p;
}

// One local search of a phase, by its index, run by the given search.
using Job = std::function<Point(Search &search, int index)>;

// Runs jobs 0..n-1 side by side, one thread per search (the first on this
// thread), each thread taking the next job left; job i's result is kept at
// index i. This thread keeps telling the progress until the others are done.
std::vector<Point> run_side_by_side(std::vector<std::unique_ptr<Search>> &searches, int n,
                                    const Job &job, Progress &progress) {
  std::vector<Point> results(static_cast<size_t>(std::max(n, 0)));
  std::atomic<int> next{0}, running{0};
  auto work = [&](Search &search) {
    for (int i; (i = next.fetch_add(1)) < n;)
      results[i] = job(search, i);
  };
  const int threads = std::min(static_cast<int>(searches.size()), n);
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) {
    running.fetch_add(1);
    try {
      helpers.emplace_back([&, t] {
        work(*searches[t]);
        running.fetch_sub(1);
      });
    } catch (const std::system_error &) {
      running.fetch_sub(1);
      break; // the threads that did start take the jobs
    }
  }
  work(*searches[0]);
  while (running.load() > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    progress.report();
  }
  for (std::thread &h : helpers)
    h.join();
  return results;
}

} // namespace

bool fit_available() { return true; }

FitResult fit_deaths(const FitSettings &settings, const DeathData &data,
                     const FitProgress &progress) {
  const int lo = data.first_date - START_SEARCH_DAYS, hi = data.first_date;
  const bool local_free = !settings.fixed[FIT_CONTAGION] || !settings.fixed[FIT_LETHALITY_76];
  const int grid = START_SEARCH_DAYS / GRID_STEP + 1;
  const int near = 2 * (GRID_STEP - 1);
  // The searches planned, and the most that one phase runs side by side.
  long planned = 0;
  int widest = 1;
  if (settings.fixed[FIT_START]) {
    planned = search_budget(true, MAX_FIT_RUNS - SCAN_RUNS);
  } else if (!local_free) {
    widest = hi - lo + 1;
    planned = widest * search_budget(false, 1);
  } else {
    widest = grid;
    planned = grid * search_budget(true, LOCAL_RUNS) + near * search_budget(true, NEAR_RUNS) +
              search_budget(false, POLISH_RUNS);
  }
  Progress shared(progress, planned);

  // The searches are made here, one per thread; runs through the model's
  // settings cannot go on side by side.
  std::vector<std::unique_ptr<Search>> searches;
  searches.push_back(std::make_unique<Search>(settings, data, shared, true));
  const int wanted = settings.threads > 0 ? settings.threads : usable_processors();
  const int threads = searches[0]->runs_alone() ? 1 : std::min(wanted, widest);
  for (int t = 1; t < threads; ++t)
    searches.push_back(std::make_unique<Search>(settings, data, shared, false));
  Search &own = *searches[0];

  Point best;
  if (settings.fixed[FIT_START]) {
    const long max_runs = MAX_FIT_RUNS - SCAN_RUNS;
    best = own.local(settings.initial.start, settings.initial, true, max_runs, 1e-5);
  } else if (!local_free) {
    const Job on_day = [&](Search &s, int i) {
      return s.local(lo + i, settings.initial, false, 1, 0);
    };
    for (const Point &p : run_side_by_side(searches, hi - lo + 1, on_day, shared))
      keep_better(best, p);
  } else {
    const Job on_grid = [&](Search &s, int k) {
      return s.local(lo + GRID_STEP * k, settings.initial, true, LOCAL_RUNS, 1e-3);
    };
    for (const Point &p : run_side_by_side(searches, grid, on_grid, shared))
      keep_better(best, p);
    const int centre = best.trial.start;
    std::vector<int> starts;
    for (int d = -(GRID_STEP - 1); d < GRID_STEP; ++d)
      if (d != 0 && centre + d >= lo && centre + d <= hi)
        starts.push_back(centre + d);
    shared.count((near - static_cast<long>(starts.size())) * search_budget(true, NEAR_RUNS));
    const Job near_best = [&](Search &s, int i) {
      return s.local(starts[i], settings.initial, true, NEAR_RUNS, 1e-5);
    };
    const int n = static_cast<int>(starts.size());
    for (const Point &p : run_side_by_side(searches, n, near_best, shared))
      keep_better(best, p);
    keep_better(best, own.local(best.trial.start, best.trial, false, POLISH_RUNS, 1e-5));
  }

  FitResult r;
  r.best = best.objective < HUGE_VAL ? best.trial : settings.initial;
  r.objective = best.objective;
  for (const std::unique_ptr<Search> &s : searches)
    r.runs += s->runs();
  r.cancelled = shared.stopped();
  return r;
}
