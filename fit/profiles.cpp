// Profiles: each quantity is held at values walking out from the optimum,
// each refit starting from the previous one's result so that it follows
// the valley, until the objective has risen well past the threshold. The
// refits are short searches near that point, not whole fits: a start date
// within a day of the previous one, a contagion factor by golden section
// near the previous one, and the lethality that best scales a run.
#include "fit/profiles.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <system_error>
#include <thread>

#include "fit/golden_section.h"
#include "model/ensemble.h"

namespace {

/// Offsets of the first values held, in steps from the optimum, on each
/// side; past them the offsets grow by half each time, to the range's end.
constexpr int OFFSETS[] = {1, 2, 3, 5, 8, 12, 18};
constexpr int NB_OFFSETS = sizeof OFFSETS / sizeof OFFSETS[0];
/// Steps: a day; on the log of the contagion factor; on the log of the lethality.
constexpr double STEP[NB_FIT_QUANTITIES] = {1, 0.01, 0.03};
constexpr double COMPLIANCE_STEP = 0.02; ///< a compliance's step, linear
constexpr double COMPLIANCE_SPAN = 0.05; ///< a refit's compliances: this far either side of the previous
constexpr int COMPLIANCE_GOLDEN_STEPS = 5;
constexpr double PAST = 2;          ///< a side stops once this many thresholds above the optimum
constexpr int GOLDEN_STEPS = 8;
constexpr int BESIDE_GOLDEN_STEPS = 5; ///< at the days beside: a point found there is refitted in full next
constexpr double GOLDEN_SPAN = 0.06; ///< either side of the previous log contagion factor
constexpr int SCATTER_MEMBERS = 10;

struct Refit {
  Trial trial;
  double objective = HUGE_VAL;
};

class Walker {
public:
  Walker(const FitSettings &s, const DeathData &data, std::atomic<long> &done,
         const std::atomic<bool> &stop)
      : s_(s), runner_(s, data), done_(done), stop_(stop) {}

  // The best trial with `held` (a FitQuantity, or NB_FIT_QUANTITIES + k for
  // the compliance of period k) at the value `from` holds, the others
  // searched near `from`: in full at its start date, then at the days
  // beside it only the contagion factor (the start date trades off with it
  // along the valley), the rest as found at `from`'s date.
  Refit refit(const Trial &from, int held) {
    const Found at = at_start(from, held, true);
    Refit best = at.refit;
    if (held == FIT_START || s_.fixed[FIT_START] || best.objective == HUGE_VAL)
      return best;
    for (int d : {-1, 1}) {
      Trial t = at.refit.trial;
      t.start = from.start + d;
      const Refit r = at_start(t, held, false, at.estimate).refit;
      if (r.objective < best.objective)
        best = r;
    }
    return best;
  }

  long runs() const { return runner_.runs(); }
  TrialRunner &runner() { return runner_; }

private:
  bool lethality_free(int held) const {
    return held != FIT_LETHALITY_76 && !s_.fixed[FIT_LETHALITY_76];
  }

  // The trial's objective, or with `estimate` an estimate of the best over
  // its lethality, `t` taking that lethality.
  double run_score(Trial &t, bool estimate) {
    if (stop_)
      return HUGE_VAL;
    const long before = runner_.runs();
    double f;
    if (!estimate) {
      f = runner_.objective(t);
    } else {
      // The deaths of a run at 100 %, scaled as fits best.
      t.lethality_76 = 100;
      const std::vector<double> &deaths = runner_.row_deaths(t);
      const double scale = runner_.best_scale(deaths, 1);
      f = runner_.score(deaths, scale);
      t.lethality_76 *= scale;
    }
    done_ += runner_.runs() - before;
    return f;
  }

  struct Found {
    Refit refit;
    double estimate = HUGE_VAL; ///< the best the searches estimated, before the trial found was run
  };

  // The best trial at `t`'s start date with `held` held: with `full`, each
  // free compliance searched, else held. With a free lethality the searches
  // estimate, and the trial found is run only when its estimate beats
  // `beat`.
  Found at_start(Trial t, int held, bool full, double beat = HUGE_VAL) {
    const bool contagion_free = held != FIT_CONTAGION && !s_.fixed[FIT_CONTAGION];
    const bool estimate = lethality_free(held);
    Found found;
    double &best = found.estimate;
    // Each free compliance by golden section near its previous value.
    for (int k = 0; full && k < MAX_FIT_PERIODS; ++k) {
      if (!s_.fits_compliance(k) || held == NB_FIT_QUANTITIES + k)
        continue;
      golden_section(std::fmax(0, t.compliance[k] - COMPLIANCE_SPAN),
                     std::fmin(1, t.compliance[k] + COMPLIANCE_SPAN), COMPLIANCE_GOLDEN_STEPS,
                     [&](double c, Trial &tc) {
                       tc.compliance[k] = c;
                       return run_score(tc, estimate);
                     },
                     t, best);
    }
    if (contagion_free) {
      const double centre = std::log(t.contagion);
      golden_section(std::fmax(std::log(MIN_CONTAGION), centre - GOLDEN_SPAN),
                     std::fmin(std::log(MAX_CONTAGION), centre + GOLDEN_SPAN),
                     full ? GOLDEN_STEPS : BESIDE_GOLDEN_STEPS,
                     [&](double log_c, Trial &tc) {
                       tc.contagion = std::exp(log_c);
                       return run_score(tc, estimate);
                     },
                     t, best);
    } else if (best == HUGE_VAL) {
      best = run_score(t, estimate);
    }
    if (!estimate) {
      // The searches ran the trials themselves.
      found.refit = {t, best};
      return found;
    }
    if (best >= beat || stop_)
      return found;
    const long before = runner_.runs();
    const std::vector<double> &deaths = runner_.row_deaths(t);
    done_ += runner_.runs() - before;
    found.refit = {t, runner_.score(deaths)};
    // The deaths are not quite proportional to the lethality: once more.
    Trial again = t;
    again.lethality_76 *= runner_.best_scale(deaths, 100 / t.lethality_76);
    const double f = run_score(again, false);
    if (f < found.refit.objective)
      found.refit = {again, f};
    return found;
  }

  const FitSettings &s_;
  TrialRunner runner_;
  std::atomic<long> &done_;
  const std::atomic<bool> &stop_;
};

// The value of quantity `q` in `t` (NB_FIT_QUANTITIES + k: the compliance of period k).
double value_of(const Trial &t, int q) {
  if (q >= NB_FIT_QUANTITIES)
    return t.compliance[q - NB_FIT_QUANTITIES];
  return q == FIT_START ? t.start : q == FIT_CONTAGION ? t.contagion : t.lethality_76;
}

// The offset of the k-th value held on a side.
int offset_at(int k) {
  if (k < NB_OFFSETS)
    return OFFSETS[k];
  double offset = OFFSETS[NB_OFFSETS - 1];
  for (int i = NB_OFFSETS; i <= k; ++i)
    offset = std::ceil(offset * 1.5);
  return static_cast<int>(std::fmin(offset, 1e6));
}

// The end of quantity `q`'s range on `side` (-1 low, 1 high).
double range_end(int q, int side, const DeathData &data) {
  if (q >= NB_FIT_QUANTITIES)
    return side < 0 ? 0 : 1;
  if (q == FIT_START)
    return side < 0 ? data.first_date - START_SEARCH_DAYS : data.first_date;
  if (q == FIT_CONTAGION)
    return side < 0 ? MIN_CONTAGION : MAX_CONTAGION;
  return side < 0 ? MIN_LETHALITY_76 : 100;
}

// `t` with quantity `q` at `offset` steps from `best`, held inside its range.
Trial with_value(Trial t, int q, int offset, const Trial &best, const DeathData &data) {
  const double end = range_end(q, offset < 0 ? -1 : 1, data);
  const auto inside = [&](double v) { return offset < 0 ? std::fmax(v, end) : std::fmin(v, end); };
  if (q >= NB_FIT_QUANTITIES)
    t.compliance[q - NB_FIT_QUANTITIES] = inside(value_of(best, q) + offset * COMPLIANCE_STEP);
  else if (q == FIT_START)
    t.start = static_cast<int>(inside(best.start + offset));
  else if (q == FIT_CONTAGION)
    t.contagion = inside(best.contagion * std::exp(offset * STEP[q]));
  else
    t.lethality_76 = inside(best.lethality_76 * std::exp(offset * STEP[q]));
  return t;
}

// Walks out both ways from the optimum along quantity `q`, until the
// profile is well past the threshold or the quantity's range ends.
Profile walk(Walker &w, int q, const DeathData &data, const Trial &best, double objective,
             double threshold, const std::atomic<bool> &stop) {
  Profile p;
  p.fitted = true;
  p.points.push_back({value_of(best, q), objective, best});
  const double limit = objective + threshold;
  for (int side : {-1, 1}) {
    Trial from = best;
    double last = value_of(best, q), last_objective = objective;
    for (int k = 0; !stop; ++k) {
      const Trial held = with_value(from, q, side * offset_at(k), best, data);
      if (value_of(held, q) == last) {
        // The range ends with the profile still under the threshold.
        (side < 0 ? p.open_low : p.open_high) = last_objective <= limit;
        break;
      }
      const Refit r = w.refit(held, q);
      if (r.objective == HUGE_VAL)
        break;
      last = value_of(held, q);
      last_objective = r.objective;
      p.points.push_back({last, r.objective, r.trial});
      from = r.trial;
      if (r.objective > objective + PAST * threshold)
        break;
    }
  }
  std::sort(p.points.begin(), p.points.end(),
            [](const ProfilePoint &a, const ProfilePoint &b) { return a.value < b.value; });
  // The interval: from the optimum out to where the profile crosses the
  // threshold, between the last point under it and the first above.
  size_t at = 0;
  while (p.points[at].value != value_of(best, q))
    ++at;
  size_t lo = at, hi = at;
  while (lo > 0 && p.points[lo - 1].objective <= limit)
    --lo;
  while (hi + 1 < p.points.size() && p.points[hi + 1].objective <= limit)
    ++hi;
  auto cross = [&](size_t in, size_t out) {
    const ProfilePoint &a = p.points[in], &b = p.points[out];
    const double share = (limit - a.objective) / (b.objective - a.objective);
    return a.value + std::fmin(1, std::fmax(0, share)) * (b.value - a.value);
  };
  p.open_low = p.open_low && lo == 0;
  p.open_high = p.open_high && hi + 1 == p.points.size();
  p.low = lo > 0 ? cross(lo, lo - 1) : p.points[lo].value;
  p.high = hi + 1 < p.points.size() ? cross(hi, hi + 1) : p.points[hi].value;
  return p;
}

} // namespace

double objective_scatter(const FitSettings &settings, const DeathData &data, const Trial &best,
                         int members) {
  FitSettings s = settings;
  s.method = FIT_STOCHASTIC;
  s.members = members;
  const std::vector<double> f = TrialRunner(s, data).member_objectives(best);
  double mean = 0, squares = 0;
  for (double v : f)
    mean += v;
  mean /= static_cast<double>(f.size());
  for (double v : f)
    squares += (v - mean) * (v - mean);
  return 1.96 * std::sqrt(squares / static_cast<double>(f.size() > 1 ? f.size() - 1 : 1));
}

Profiles profile_fit(const FitSettings &settings, const DeathData &data, const Trial &best,
                     double objective, const ProfileProgress &progress) {
  Profiles out;
  const int members = settings.method == FIT_STOCHASTIC ? settings.members : SCATTER_MEMBERS;
  out.threshold = objective_scatter(settings, data, best, members);
  out.runs = members;
  std::vector<int> quantities;
  for (int q = 0; q < NB_FIT_QUANTITIES; ++q)
    if (!settings.fixed[q])
      quantities.push_back(q);
  for (int k = 0; k < MAX_FIT_PERIODS; ++k)
    if (settings.fits_compliance(k))
      quantities.push_back(NB_FIT_QUANTITIES + k);
  std::atomic<long> done{0};
  std::atomic<bool> stop{false};
  // Runners are made on this thread, one at a time; each quantity's walk
  // runs on a thread of its own.
  std::vector<std::unique_ptr<Walker>> walkers;
  for (size_t i = 0; i < quantities.size(); ++i)
    walkers.push_back(std::make_unique<Walker>(settings, data, done, stop));
  std::atomic<size_t> next{0};
  std::vector<std::atomic<bool>> busy(quantities.size());
  // A thread out of walks lends the runner of its last to a walk still
  // going, which runs half its members on it.
  auto work = [&] {
    size_t last = quantities.size();
    for (size_t i; (i = next.fetch_add(1)) < quantities.size(); last = i) {
      busy[i].store(true);
      const int q = quantities[i];
      (q < NB_FIT_QUANTITIES ? out.of[q] : out.compliance[q - NB_FIT_QUANTITIES]) =
          walk(*walkers[i], q, data, best, objective, out.threshold, stop);
      busy[i].store(false);
    }
    for (size_t j = 0; last < quantities.size() && j < quantities.size(); ++j)
      if (busy[j].load() && walkers[j]->runner().take_partner(walkers[last]->runner()))
        break;
  };
  const int wanted = settings.threads > 0 ? settings.threads : usable_processors();
  const int threads = std::min(static_cast<int>(quantities.size()), wanted);
  // The walks make a few hundred trials each at most.
  const double planned = static_cast<double>(quantities.size()) * 2 * (NB_OFFSETS + 2) * 40 *
                         (settings.method == FIT_STOCHASTIC ? settings.members : 1);
  // The walks run on threads of their own; this one tells the progress.
  std::atomic<int> running{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    running.fetch_add(1);
    try {
      workers.emplace_back([&] {
        work();
        running.fetch_sub(1);
      });
    } catch (const std::system_error &) {
      running.fetch_sub(1);
      break;
    }
  }
  if (workers.empty())
    work();
  while (running.load() > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    if (progress && !progress(std::fmin(1, static_cast<double>(done) / planned)))
      stop = true;
  }
  for (std::thread &w : workers)
    w.join();
  for (const std::unique_ptr<Walker> &w : walkers) {
    w->runner().drop_partner();
    out.runs += w->runs();
  }
  out.cancelled = stop;
  return out;
}
