// Members at drawn values. An approximate posterior from the profiles: one
// quantity at a time, the others refitted, so each draw lies in the valley
// of good fits; it leaves out how the quantities vary jointly beyond that.
#include "fit/forecast_band.h"

#include <algorithm>
#include <cmath>

#include "model/zone.h"

namespace {

// SplitMix64: a small generator whose draws depend on the seed alone.
uint64_t next_draw(uint64_t &state) {
  // Adding a fixed odd step moves the state on from any value, so a seed of 0 works like the
  // others.
  uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

// The top 53 bits fit a double's precision exactly, so the result lies in [0, 1) and never reaches
// 1.
double uniform(uint64_t &state) { return static_cast<double>(next_draw(state) >> 11) * 0x1.0p-53; }

// The point's position on the scale its walk steps on: logarithms for the
// contagion factor and the lethality.
double scaled(int q, double v) {
  return (q == FIT_CONTAGION || q == FIT_LETHALITY_76) && v > 0 ? std::log(v) : v;
}

std::vector<double> weights_of(const Profile &of, int q, double objective, double threshold) {
  const std::vector<ProfilePoint> &pts = of.points;
  std::vector<double> w(pts.size(), 0);
  for (size_t i = 0; i < pts.size(); ++i) {
    // The span is half the distance between the two neighbours, an end point standing in for the
    // one it lacks: linear values 1, 2, 4 get 0.5, 1.5 and 1. The points must be sorted by value,
    // or spans could turn negative.
    const double lo = scaled(q, pts[i > 0 ? i - 1 : i].value), hi = scaled(q, pts[i + 1 < pts.size() ? i + 1 : i].value);
    const double span = pts.size() > 1 ? 0.5 * (hi - lo) : 1;
    // A rise equal to the threshold gives z = 1.96 and a factor of about 0.15; a refit below the
    // optimum counts as no rise. With a threshold of 0 the spans alone decide.
    const double z = threshold > 0 ? 1.96 * std::fmax(0, pts[i].objective - objective) / threshold : 0;
    w[i] = span * std::exp(-0.5 * z * z);
  }
  return w;
}

} // namespace

std::vector<Trial> trials_along_profiles(const FitSettings &settings, const DeathData &data,
                                         const Profiles &p, const Trial &best, double objective,
                                         int members, uint64_t seed) {
  struct Drawn {
    const Profile *of;
    std::vector<double> weights;
  };
  std::vector<Drawn> profiles;
  for (int q = 0; q < NB_FIT_QUANTITIES + MAX_FIT_PERIODS; ++q) {
    const Profile &of = q < NB_FIT_QUANTITIES ? p.of[q] : p.compliance[q - NB_FIT_QUANTITIES];
    if (of.fitted && !of.points.empty())
      profiles.push_back({&of, weights_of(of, q, objective, p.threshold)});
  }
  std::vector<Trial> out;
  uint64_t state = seed;
  std::vector<int> unseen;
  for (int k = 0; k < settings.measures.count && k < MAX_FIT_PERIODS; ++k)
    if (settings.measures.period[k].start > data.last_date)
      unseen.push_back(k);
  // Takes its trial by copy, so the profile's points keep their own compliances; each call
  // advances the shared state once per unseen period.
  const auto draw_unseen = [&](Trial t) {
    for (int k : unseen)
      t.compliance[k] = uniform(state);
    return t;
  };
  for (int m = 0; m < members; ++m) {
    if (profiles.empty()) {
      out.push_back(draw_unseen(best));
      continue;
    }
    // With 3 profiles, members 0, 3, 6 use the first.
    const Drawn &d = profiles[static_cast<size_t>(m) % profiles.size()];
    double total = 0;
    for (double w : d.weights)
      total += w;
    double at = uniform(state) * total;
    size_t i = 0;
    // Walks the cumulative weights: for weights 1 and 3, a draw of 0.5 gives at = 2, which passes
    // the first point and lands on the second. The bound on i keeps the last point if rounding
    // leaves `at` too large.
    while (i + 1 < d.weights.size() && at >= d.weights[i]) {
      at -= d.weights[i];
      ++i;
    }
    out.push_back(draw_unseen(d.of->points[i].trial));
  }
  return out;
}

int forecast_end(const FitSettings &settings, const DeathData &data, const Trial &best) {
  int end = data.last_date;
  if (settings.measures.count == 0 && settings.policy != NO_QUARANTINE)
    end = std::max(end, settings.q_date + settings.q_length - 1);
  for (int k = 0; k < settings.measures.count && k < MAX_FIT_PERIODS; ++k)
    end = std::max(end, settings.measures.period[k].end() - 1);
  // The last day is inclusive: a run of 200 days starting on day 100 ends on day 299.
  return std::min(end, best.start + std::min(settings.params.sim_length, SERIES_DAYS) - 1);
}

ForecastBand forecast_band(const FitSettings &settings, const DeathData &data, const std::vector<Trial> &trials,
                           int from, int to) {
  TrialRunner runner(settings, data);
  ForecastBand band;
  band.from = from;
  const size_t days = static_cast<size_t>(std::max(0, to - from + 1));
  std::vector<std::vector<long long>> by_day(days);
  for (size_t m = 0; m < trials.size(); ++m) {
    const std::vector<long long> one = runner.member_national(trials[m], static_cast<int>(m), from, to);
    for (size_t d = 0; d < days; ++d)
      by_day[d].push_back(one[d]);
  }
  const auto share = [](std::vector<long long> &v, double q) {
    // Nearest rank, without interpolation: for 100 members, 0.05 gives lround(4.95) = 5, the sixth
    // smallest.
    const size_t k = static_cast<size_t>(std::lround(q * static_cast<double>(v.size() - 1)));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
  };
  for (std::vector<long long> &v : by_day) {
    // Without trials size() - 1 would wrap around, so the band's vectors stay empty.
    if (v.empty())
      continue;
    band.p5.push_back(share(v, 0.05));
    band.p50.push_back(share(v, 0.5));
    band.p95.push_back(share(v, 0.95));
  }
  return band;
}
