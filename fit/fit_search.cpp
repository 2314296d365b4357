// The search: the start dates on a grid, at each the contagion factors on a
// log scale, each with the 76+ lethality that best scales its run (the
// deaths respond to it almost in proportion, so one run tells nearly the
// best lethality); then the days beside the best start dates, NLopt's
// BOBYQA from the best few, and a finer one from the best of all. A
// stochastic fit does the same around the deterministic optimum.
//
// Every search starts from a point fixed before it begins, so its result
// depends on its inputs alone, not on what ran before it or beside it: the
// searches of a step run side by side on threads, each thread with its own
// runner, and their results are compared in the order of their start dates
// whichever thread ran them. The result is the best trial run, so never
// worse than the starting point nor any point the scans ran.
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

#include "fit/golden_section.h"
#include "model/ensemble.h"

namespace {

constexpr int WIDE_STEP = 2;          ///< days between the start dates of the whole range
constexpr int WIDE_SCAN_POINTS = 16;  ///< contagion factors tried over the whole range
constexpr int BEST_STARTS = 5;        ///< start dates searched further
constexpr long LOCAL_TRIALS = 300;    ///< trials of a valley search from one of them
constexpr long POLISH_TRIALS = 60;    ///< trials of the last one
constexpr int NEAR_DAYS = 8;          ///< stochastic: start dates this far from the deterministic one
constexpr double NEAR_LOG_CONTAGION = 0.4; ///< stochastic: contagion factors this far, on a log scale
constexpr int NEAR_SCAN_POINTS = 9;
constexpr int NEAR_BEST_STARTS = 2;
constexpr long NEAR_LOCAL_TRIALS = 60;
constexpr long NEAR_POLISH_TRIALS = 50;
constexpr int GOLDEN_STEPS = 10;      ///< golden-section steps on the contagion factor after a scan
constexpr double MEASURES_LOG_CONTAGION = 0.5; ///< measures search: contagion factors this far, on a log scale
constexpr long MEASURES_TRIALS = 150; ///< trials of a measures search
constexpr int MEASURES_ROUNDS = 2;    ///< measures searches, each followed by scans at its compliances
constexpr int MEASURES_DAYS = 2;      ///< measures searches at the best start date and this many either side

struct Point {
  Trial trial;
  double objective = HUGE_VAL;
};

void keep_better(Point &best, const Point &p) {
  if (p.objective < best.objective)
    best = p;
}

// How far a valley search reaches from its start, on log scales, and how.
struct Reach {
  bool global;       ///< NLopt's DIRECT-L over the whole box, else BOBYQA from its centre
  double contagion;  ///< half the box's width in the log contagion factor
  double lethality;  ///< half its height in the log lethality, across the valley
  long trials;
  double tolerance;
  double compliance = 0;   ///< half its depth in each fitted compliance, searched only by BOBYQA
};

// Where one method's search looks.
struct Plan {
  int first_start = 0, last_start = 0; ///< the start dates allowed
  std::vector<int> starts;             ///< scanned first
  double log_c_lo = 0, log_c_hi = 0;   ///< the contagion factors scanned, on a log scale
  int scan_points = 1;
  size_t best_starts = 1;              ///< start dates whose neighbours are scanned, then searched from
  int beside_days = 0;                 ///< the neighbours: this many days either side
  Reach local{true, 0.06, 0.15, 0, 1e-4};  ///< from the best start dates
  Reach polish{false, 0.01, 0.02, 0, 1e-5, 0.05}; ///< from the best of all
  /// With compliances, from each valley's best: a compliance moves the best
  /// contagion factor and lethality further than the polish reaches.
  Reach measures_polish{false, 0.06, 0.15, 0, 1e-5, 0.1};
};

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
      : s_(s), runner_(s, data), progress_(progress), reports_(reports) {}

  bool stopped() const { return progress_.stopped(); }
  long runs() const { return runner_.runs(); }
  bool fits_measures() const { return s_.fits_measures(); }
  TrialRunner &runner() { return runner_; }

  // The trial's objective, from its runs.
  Point evaluate(const Trial &t);
  // A local search from `from`: no best point yet, the contagion its first axis if fitted.
  void begin_local(const Trial &from);
  // The trial's point, or that of the trial at the lethality its run scales to when better.
  Point evaluate_rescaled(const Trial &t);

  // The best trial found at `start` by the plan's scan of the contagion
  // factors, each with the lethality that best scales its run; the trial
  // found is then run to score it.
  Point scan(int start, const Plan &plan, const Trial &base);

  // A search over the free contagion factor and lethality around `from`,
  // on log scales, along the valley of good fits (the lethality falls as the
  // contagion factor rises), and the fitted compliances: the best trial it ran.
  Point valley(const Trial &from, const Reach &reach);

  // A search over the contagion factor and the fitted compliances from
  // `from`, each trial with the lethality that best scales its run, the
  // start date held: the measures change the deaths' shape after they start,
  // which the other searches follow only near their compliances.
  Point measures(const Trial &from, long trials);

private:
  static double objective_cb(unsigned n, const double *x, double *grad, void *data);
  static double measures_cb(unsigned n, const double *x, double *grad, void *data);
  double profiled(double log_c, Trial &t);
  Trial trial_at(const double *x) const;
  /// The axes of a search: FitQuantity values, then NB_FIT_QUANTITIES + k
  /// for the compliance of period k.
  void add_compliance_axes();

  const FitSettings &s_;
  TrialRunner runner_;
  Progress &progress_;
  bool reports_;
  std::vector<int> axes_;
  Point local_best_;
  Trial local_base_;
  double slope_ = 0; ///< of the valley: the log lethality falls by it per log contagion factor
  nlopt_opt opt_ = nullptr;
};

Point Search::evaluate(const Trial &t) {
  if (stopped())
    return Point();
  const long before = runs();
  const Point p{t, runner_.objective(t)};
  progress_.count(runs() - before);
  if (reports_)
    progress_.report();
  return p;
}

// An estimate of the best objective with contagion factor exp(log_c): with
// a free lethality, the deaths of a run at 100 % scaled as fits best (the
// 76+ deaths are nearly proportional to it), otherwise the run itself. `t`
// becomes the trial estimated.
double Search::profiled(double log_c, Trial &t) {
  t.contagion = std::exp(log_c);
  if (s_.fixed[FIT_LETHALITY_76])
    return evaluate(t).objective;
  if (stopped())
    return HUGE_VAL;
  t.lethality_76 = 100;
  const long before = runs();
  const std::vector<double> &deaths = runner_.row_deaths(t);
  progress_.count(runs() - before);
  if (reports_)
    progress_.report();
  const double scale = runner_.best_scale(deaths, 1);
  t.lethality_76 = 100 * scale;
  return runner_.score(deaths, scale);
}

Point Search::scan(int start, const Plan &plan, const Trial &base) {
  Trial t = base;
  t.start = start;
  if (s_.fixed[FIT_CONTAGION])
    profiled(std::log(t.contagion), t);
  else {
    // The contagion factors on a log scale, then golden-section steps
    // between the neighbours of the best: the valley of good fits is narrow
    // in the contagion factor.
    const double spacing = (plan.log_c_hi - plan.log_c_lo) / (plan.scan_points - 1);
    double best = HUGE_VAL, best_log_c = plan.log_c_lo;
    Trial tried = t;
    for (int k = 0; k < plan.scan_points && !stopped(); ++k) {
      const double f = profiled(plan.log_c_lo + k * spacing, tried);
      if (f < best) {
        best = f;
        best_log_c = plan.log_c_lo + k * spacing;
        t = tried;
      }
    }
    golden_section(std::fmax(plan.log_c_lo, best_log_c - spacing),
                   std::fmin(plan.log_c_hi, best_log_c + spacing), GOLDEN_STEPS,
                   [&](double log_c, Trial &tc) { return profiled(log_c, tc); }, t, best);
  }
  return evaluate_rescaled(t);
}

Point Search::evaluate_rescaled(const Trial &t) {
  if (s_.fixed[FIT_LETHALITY_76] || stopped())
    return evaluate(t);
  const long before = runs();
  const std::vector<double> &deaths = runner_.row_deaths(t);
  Point found{t, runner_.score(deaths)};
  progress_.count(runs() - before);
  if (reports_)
    progress_.report();
  // The deaths are not quite proportional to the lethality: once more from
  // the run at the lethality found.
  Trial again = t;
  again.lethality_76 = t.lethality_76 * runner_.best_scale(deaths, 100 / t.lethality_76);
  keep_better(found, evaluate(again));
  return found;
}

Trial Search::trial_at(const double *x) const {
  Trial t = local_base_;
  double log_c = 0;
  for (size_t i = 0; i < axes_.size(); ++i) {
    if (axes_[i] == FIT_CONTAGION) {
      log_c = x[i];
      t.contagion = local_base_.contagion * std::exp(x[i]);
    } else if (axes_[i] >= NB_FIT_QUANTITIES) {
      const int k = axes_[i] - NB_FIT_QUANTITIES;
      t.compliance[k] = std::fmin(1, std::fmax(0, local_base_.compliance[k] + x[i]));
    }
  }
  for (size_t i = 0; i < axes_.size(); ++i)
    if (axes_[i] == FIT_LETHALITY_76)
      t.lethality_76 = std::fmin(100, local_base_.lethality_76 * std::exp(x[i] - slope_ * log_c));
  return t;
}

void Search::add_compliance_axes() {
  for (int k = 0; k < MAX_FIT_PERIODS; ++k)
    if (s_.fits_compliance(k))
      axes_.push_back(NB_FIT_QUANTITIES + k);
}

double Search::objective_cb(unsigned, const double *x, double *, void *data) {
  Search &self = *static_cast<Search *>(data);
  if (self.stopped()) {
    nlopt_force_stop(self.opt_);
    return HUGE_VAL;
  }
  const Point p = self.evaluate(self.trial_at(x));
  keep_better(self.local_best_, p);
  return p.objective;
}

void Search::begin_local(const Trial &from) {
  local_best_ = Point();
  local_base_ = from;
  slope_ = 0;
  axes_.clear();
  if (!s_.fixed[FIT_CONTAGION])
    axes_.push_back(FIT_CONTAGION);
}

Point Search::valley(const Trial &from, const Reach &reach) {
  begin_local(from);
  if (!s_.fixed[FIT_LETHALITY_76])
    axes_.push_back(FIT_LETHALITY_76);
  const bool two = axes_.size() == 2;
  // The global search covers the contagion factor and the lethality only:
  // with compliances too its box would need too many trials. They move in
  // the polish and the measures search.
  if (!reach.global)
    add_compliance_axes();
  if (axes_.empty() || reach.trials <= 0 || stopped())
    return local_best_;
  if (two) {
    // The valley's direction: how the best lethality falls as the contagion factor rises.
    Trial lo = from, hi = from;
    profiled(std::log(from.contagion) - reach.contagion, lo);
    profiled(std::log(from.contagion) + reach.contagion, hi);
    slope_ = (std::log(lo.lethality_76) - std::log(hi.lethality_76)) / (2 * reach.contagion);
  }
  const unsigned n = static_cast<unsigned>(axes_.size());
  // BOBYQA needs two dimensions or more; one is left to the subplex method.
  const nlopt_algorithm algorithm =
      reach.global ? NLOPT_GN_DIRECT_L : n > 1 ? NLOPT_LN_BOBYQA : NLOPT_LN_SBPLX;
  opt_ = nlopt_create(algorithm, n);
  std::vector<double> x(n, 0), lo(n), hi(n), step(n), tol(n, reach.tolerance);
  for (unsigned i = 0; i < n; ++i) {
    const bool contagion = axes_[i] == FIT_CONTAGION;
    if (axes_[i] >= NB_FIT_QUANTITIES) {
      // A compliance moves by itself, within 0..1.
      const double c = from.compliance[axes_[i] - NB_FIT_QUANTITIES];
      lo[i] = std::fmax(-reach.compliance, -c);
      hi[i] = std::fmin(reach.compliance, 1 - c);
      step[i] = reach.compliance / 4;
      continue;
    }
    const double half = contagion ? reach.contagion : reach.lethality;
    lo[i] = -half;
    hi[i] = half;
    if (contagion) {
      lo[i] = std::fmax(lo[i], std::log(MIN_CONTAGION / from.contagion));
      hi[i] = std::fmin(hi[i], std::log(MAX_CONTAGION / from.contagion));
    }
    step[i] = half / 4;
  }
  nlopt_set_lower_bounds(opt_, lo.data());
  nlopt_set_upper_bounds(opt_, hi.data());
  nlopt_set_initial_step(opt_, step.data());
  nlopt_set_xtol_abs(opt_, tol.data());
  nlopt_set_maxeval(opt_, static_cast<int>(reach.trials));
  nlopt_set_min_objective(opt_, objective_cb, this);
  double f = 0;
  nlopt_optimize(opt_, x.data(), &f);
  nlopt_destroy(opt_);
  opt_ = nullptr;
  return local_best_;
}

double Search::measures_cb(unsigned, const double *x, double *, void *data) {
  Search &self = *static_cast<Search *>(data);
  if (self.stopped()) {
    nlopt_force_stop(self.opt_);
    return HUGE_VAL;
  }
  Trial t = self.trial_at(x);
  const double f = self.profiled(std::log(t.contagion), t);
  if (f < self.local_best_.objective)
    self.local_best_ = {t, f};
  return f;
}

Point Search::measures(const Trial &from, long trials) {
  begin_local(from);
  add_compliance_axes();
  if (axes_.empty() || trials <= 0 || stopped())
    return Point();
  const unsigned n = static_cast<unsigned>(axes_.size());
  opt_ = nlopt_create(n > 1 ? NLOPT_LN_BOBYQA : NLOPT_LN_SBPLX, n);
  std::vector<double> x(n, 0), lo(n), hi(n), step(n), tol(n, 1e-3);
  for (unsigned i = 0; i < n; ++i) {
    if (axes_[i] == FIT_CONTAGION) {
      lo[i] = std::fmax(-MEASURES_LOG_CONTAGION, std::log(MIN_CONTAGION / from.contagion));
      hi[i] = std::fmin(MEASURES_LOG_CONTAGION, std::log(MAX_CONTAGION / from.contagion));
      step[i] = 0.1;
    } else {
      const double c = from.compliance[axes_[i] - NB_FIT_QUANTITIES];
      lo[i] = -c;
      hi[i] = 1 - c;
      step[i] = 0.1;
    }
  }
  nlopt_set_lower_bounds(opt_, lo.data());
  nlopt_set_upper_bounds(opt_, hi.data());
  nlopt_set_initial_step(opt_, step.data());
  nlopt_set_xtol_abs(opt_, tol.data());
  nlopt_set_maxeval(opt_, static_cast<int>(trials));
  nlopt_set_min_objective(opt_, measures_cb, this);
  double f = 0;
  nlopt_optimize(opt_, x.data(), &f);
  nlopt_destroy(opt_);
  opt_ = nullptr;
  if (local_best_.objective == HUGE_VAL)
    return Point();
  // The profiled objective estimates; the trial found is run, and once more
  // at the lethality its run scales to.
  return evaluate_rescaled(local_best_.trial);
}

// One local search of a phase, by its index, run by the given search.
using Job = std::function<Point(Search &search, int index)>;

// Runs jobs 0..n-1 side by side, one thread per search (the first on this
// thread), each thread taking the next job left; job i's result is kept at
// index i. A search out of jobs lends its runner to one still busy, which
// runs half its members on it. This thread keeps telling the progress until
// the others are done.
std::vector<Point> run_side_by_side(std::vector<std::unique_ptr<Search>> &searches, int n,
                                    const Job &job, Progress &progress) {
  std::vector<Point> results(static_cast<size_t>(std::max(n, 0)));
  std::atomic<int> next{0}, running{0};
  const int threads = std::min(static_cast<int>(searches.size()), n);
  std::vector<std::atomic<bool>> busy(searches.size());
  for (int t = 0; t < threads; ++t)
    busy[t].store(true);
  auto work = [&](int t) {
    Search &search = *searches[t];
    for (int i; (i = next.fetch_add(1)) < n;)
      results[i] = job(search, i);
    busy[t].store(false);
    for (int other = 0; other < threads; ++other)
      if (busy[other].load() && searches[other]->runner().take_partner(search.runner()))
        break;
  };
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) {
    running.fetch_add(1);
    try {
      helpers.emplace_back([&, t] {
        work(t);
        running.fetch_sub(1);
      });
    } catch (const std::system_error &) {
      running.fetch_sub(1);
      for (int left = t; left < threads; ++left)
        busy[left].store(false);
      break; // the threads that did start take the jobs
    }
  }
  work(0);
  while (running.load() > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(15));
    progress.report();
  }
  for (std::thread &h : helpers)
    h.join();
  for (const std::unique_ptr<Search> &search : searches)
    search->runner().drop_partner();
  return results;
}

// The best trials of `points`, at most `count`, each at a start date of its own.
std::vector<Point> best_by_start(std::vector<Point> points, size_t count) {
  std::stable_sort(points.begin(), points.end(),
                   [](const Point &a, const Point &b) { return a.objective < b.objective; });
  std::vector<Point> out;
  for (const Point &p : points) {
    if (out.size() == count || p.objective == HUGE_VAL)
      break;
    if (std::none_of(out.begin(), out.end(),
                     [&](const Point &q) { return q.trial.start == p.trial.start; }))
      out.push_back(p);
  }
  return out;
}

// The search of one method: scans at the plan's start dates, then at the
// days beside the best of them, local searches from the best few, and a
// last, finer one from the best of all. Each step's searches run side by
// side; `best` is the best trial evaluated before, kept unless beaten.
Point search_by_plan(std::vector<std::unique_ptr<Search>> &searches, const Plan &plan,
                     const Trial &base, Point best, Progress &progress) {
  std::vector<Point> scanned;
  auto scan_at = [&](const std::vector<int> &starts) {
    const Job job = [&](Search &s, int i) { return s.scan(starts[i], plan, base); };
    for (const Point &p : run_side_by_side(searches, static_cast<int>(starts.size()), job, progress)) {
      scanned.push_back(p);
      keep_better(best, p);
    }
  };
  scan_at(plan.starts);
  std::vector<int> beside;
  for (const Point &p : best_by_start(scanned, plan.best_starts))
    for (int d = -plan.beside_days; d <= plan.beside_days; ++d) {
      const int day = p.trial.start + d;
      if (day >= plan.first_start && day <= plan.last_start &&
          std::find(plan.starts.begin(), plan.starts.end(), day) == plan.starts.end() &&
          std::find(beside.begin(), beside.end(), day) == beside.end())
        beside.push_back(day);
    }
  scan_at(beside);
  if (plan.local.trials > 0) {
    const std::vector<Point> from = best_by_start(scanned, plan.best_starts);
    // With compliances, each valley is polished with them too: at each start
    // date the best compliances differ.
    const Job job = [&](Search &s, int i) {
      Point p = s.valley(from[i].trial, plan.local);
      if (s.fits_measures())
        keep_better(p, s.valley(p.objective < HUGE_VAL ? p.trial : from[i].trial, plan.measures_polish));
      return p;
    };
    for (const Point &p : run_side_by_side(searches, static_cast<int>(from.size()), job, progress))
      keep_better(best, p);
    // The last search runs alone: another runner runs half its members.
    if (searches.size() > 1)
      searches[0]->runner().take_partner(searches[1]->runner());
    keep_better(best, searches[0]->valley(best.trial, plan.polish));
    searches[0]->runner().drop_partner();
  }
  return best;
}

// The trials the plan makes at most: what the progress is measured against.
long planned_trials(const Plan &plan, bool contagion_free) {
  const long scan = (contagion_free ? plan.scan_points + GOLDEN_STEPS + 2 : 1) + 2;
  const long beside = static_cast<long>(plan.best_starts) * 2 * plan.beside_days;
  return (static_cast<long>(plan.starts.size()) + beside) * scan +
         (plan.local.trials > 0 ? plan.best_starts * (plan.local.trials + 2) + plan.polish.trials + 2 : 0);
}

// Every start date from `first` to `last` that lies `step` days apart, `last` included.
std::vector<int> every(int first, int last, int step) {
  std::vector<int> days;
  for (int d = last; d >= first; d -= step)
    days.insert(days.begin(), d);
  return days;
}

// The search over the whole range: every other day, the contagion factors
// over their whole range.
Plan wide_plan(const FitSettings &s, int first, int last, bool local_free) {
  Plan plan;
  plan.first_start = first;
  plan.last_start = last;
  if (s.fixed[FIT_START])
    plan.starts = {s.initial.start};
  else
    plan.starts = every(first, last, local_free ? WIDE_STEP : 1);
  plan.log_c_lo = std::log(MIN_CONTAGION);
  plan.log_c_hi = std::log(MAX_CONTAGION);
  plan.scan_points = WIDE_SCAN_POINTS;
  plan.best_starts = s.fixed[FIT_START] || !local_free ? 1 : BEST_STARTS;
  plan.beside_days = s.fixed[FIT_START] || !local_free ? 0 : WIDE_STEP - 1;
  plan.local.trials = local_free ? LOCAL_TRIALS : 0;
  plan.polish.trials = POLISH_TRIALS;
  plan.measures_polish.trials = LOCAL_TRIALS / 2;
  return plan;
}

// The stochastic search around the deterministic optimum `near`: the
// members' deaths differ from the deterministic run's, but not by much.
Plan near_plan(const FitSettings &s, const Trial &near, int first, int last) {
  Plan plan = wide_plan(s, first, last, true);
  if (!s.fixed[FIT_START])
    plan.starts = every(std::max(first, near.start - NEAR_DAYS), std::min(last, near.start + NEAR_DAYS), WIDE_STEP);
  plan.log_c_lo = std::fmax(std::log(MIN_CONTAGION), std::log(near.contagion) - NEAR_LOG_CONTAGION);
  plan.log_c_hi = std::fmin(std::log(MAX_CONTAGION), std::log(near.contagion) + NEAR_LOG_CONTAGION);
  plan.scan_points = NEAR_SCAN_POINTS;
  plan.best_starts = s.fixed[FIT_START] ? 1 : NEAR_BEST_STARTS;
  plan.local.trials = NEAR_LOCAL_TRIALS;
  plan.polish.trials = NEAR_POLISH_TRIALS;
  plan.measures_polish.trials = NEAR_LOCAL_TRIALS;
  return plan;
}

// Runs the trials `first`, then `plan` from `base`, with `settings` on the
// threads the settings allow; adds the runs made to `runs`.
Point run_plan(const FitSettings &settings, const DeathData &data, const std::vector<Trial> &first,
               const Plan &plan, const Trial &base, Progress &progress, long &runs) {
  Point best;
  std::vector<std::unique_ptr<Search>> searches;
  searches.push_back(std::make_unique<Search>(settings, data, progress, true));
  const int wanted = settings.threads > 0 ? settings.threads : usable_processors();
  const int threads = std::max(1, std::min(wanted, static_cast<int>(plan.starts.size())));
  for (int t = 1; t < threads; ++t)
    searches.push_back(std::make_unique<Search>(settings, data, progress, false));
  for (const Trial &t : first)
    keep_better(best, searches[0]->evaluate(t));
  best = search_by_plan(searches, plan, base, best, progress);
  for (const std::unique_ptr<Search> &s : searches)
    runs += s->runs();
  return best;
}

// Measures searches from `from` at its start date and the days beside it
// (unless the start is held), side by side; adds their runs to `runs`.
Point measures_around(const FitSettings &settings, const DeathData &data, const Trial &from, int first,
                      int last, Progress &progress, long &runs) {
  std::vector<Trial> starts;
  const int reach = settings.fixed[FIT_START] ? 0 : MEASURES_DAYS;
  for (int d = -reach; d <= reach; ++d)
    if (from.start + d >= first && from.start + d <= last) {
      starts.push_back(from);
      starts.back().start += d;
    }
  std::vector<std::unique_ptr<Search>> searches;
  searches.push_back(std::make_unique<Search>(settings, data, progress, true));
  const int wanted = settings.threads > 0 ? settings.threads : usable_processors();
  const int threads = std::max(1, std::min(wanted, static_cast<int>(starts.size())));
  for (int t = 1; t < threads; ++t)
    searches.push_back(std::make_unique<Search>(settings, data, progress, false));
  const Job job = [&](Search &search, int i) { return search.measures(starts[i], MEASURES_TRIALS); };
  Point best;
  for (const Point &p : run_side_by_side(searches, static_cast<int>(starts.size()), job, progress))
    keep_better(best, p);
  for (const std::unique_ptr<Search> &search : searches)
    runs += search->runs();
  return best;
}

} // namespace

bool fit_available() { return true; }

FitResult fit_deaths(const FitSettings &settings, const DeathData &data,
                     const FitProgress &progress) {
  const int first = data.first_date - START_SEARCH_DAYS, last = data.first_date;
  const bool contagion_free = !settings.fixed[FIT_CONTAGION];
  const bool local_free = contagion_free || !settings.fixed[FIT_LETHALITY_76] || settings.fits_measures();
  const bool all_fixed = !local_free && settings.fixed[FIT_START];
  const bool stochastic = settings.method == FIT_STOCHASTIC;
  const long members = stochastic ? std::max(1, std::min(settings.members, FIT_MAX_MEMBERS)) : 1;

  FitSettings deterministic = settings;
  deterministic.method = FIT_DETERMINISTIC;
  const Plan wide = wide_plan(settings, first, last, local_free);
  Plan near = near_plan(settings, settings.initial, first, last);
  long planned = 1 + planned_trials(wide, contagion_free);
  const bool measures = settings.fits_measures();
  if (measures)
    planned += MEASURES_ROUNDS * ((2 * MEASURES_DAYS + 1) * (MEASURES_TRIALS + 4) + planned_trials(wide, contagion_free));
  if (stochastic)
    planned += members * (2 + planned_trials(near, contagion_free));
  Progress shared(progress, planned);

  FitResult r;
  Point best;
  if (all_fixed) {
    Search one(settings, data, shared, true);
    best = one.evaluate(settings.initial);
    r.runs = one.runs();
  } else {
    // The deterministic optimum, and from there the stochastic one.
    best = run_plan(deterministic, data, {settings.initial}, wide, settings.initial, shared, r.runs);
    // The compliances move the deaths after the measures start, and the best
    // start date and contagion factor with them: each round searches the
    // compliances, then every start date again at those found.
    for (int round = 0; measures && round < MEASURES_ROUNDS && !shared.stopped(); ++round) {
      keep_better(best, measures_around(deterministic, data, best.trial, first, last, shared, r.runs));
      best = run_plan(deterministic, data, {best.trial}, wide, best.trial, shared, r.runs);
    }
    if (stochastic && !shared.stopped()) {
      near = near_plan(settings, best.trial, first, last);
      best = run_plan(settings, data, {settings.initial, best.trial}, near, best.trial, shared, r.runs);
    }
  }
  r.best = best.objective < HUGE_VAL ? best.trial : settings.initial;
  r.objective = best.objective;
  r.cancelled = shared.stopped();
  return r;
}
