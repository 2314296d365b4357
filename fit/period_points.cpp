// A run goes on from the latest point kept that it shares, keeping the
// points after it as it passes them.
#include "fit/period_points.h"

#include <algorithm>
#include <cstring>

namespace {

/// Members whose points are kept: each holds a few hundred kilobytes per period.
constexpr int KEPT_MEMBERS = 32;

// The day each period starts acting: the first one's from the zones' own
// quarantine start when that is sooner.
std::vector<int> starts_of(const Measures &m, const Zone *const *zones) {
  std::vector<int> starts;
  for (int j = 0; j < m.count; ++j)
    starts.push_back(m.period[j].start);
  if (!starts.empty())
    for (int i = 0; i < NB_DEPTS; ++i)
      starts[0] = std::min(starts[0], zones[i]->debut_conf);
  return starts;
}

bool same_days(const Period &a, const Period &b) {
  return a.policy == b.policy && a.start == b.start && a.length == b.length &&
         a.everywhere == b.everywhere && a.depts == b.depts;
}

} // namespace

struct PeriodPoints::Kept {
  bool valid = false;
  Run run{};
  Measures measures;
  std::vector<int> starts; ///< each period's, as starts_of gives them
  RunPoint point;
  std::vector<int>
      series; ///< entries before point.zones.recent_from, series by series, zone by zone
};

PeriodPoints::PeriodPoints() = default;
PeriodPoints::~PeriodPoints() = default;

std::vector<int> PeriodPoints::split_days(const std::vector<int> &starts, int days) {
  std::vector<int> out;
  const int end = std::min(days, MAX_SIM_DAYS);
  // The day boundary ending the day before a period's start switches it on:
  // the point is kept before that boundary.
  for (int start : starts)
    if (start - 1 >= 1 && start - 1 < end)
      out.push_back(start - 1);
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

bool PeriodPoints::same(const Kept &k, const Run &run, const Measures &m,
                        const std::vector<int> &starts) {
  if (!k.valid || k.run.start != run.start || k.run.contagion != run.contagion ||
      k.run.lethality_76 != run.lethality_76 || k.run.member != run.member ||
      k.measures.count != m.count || k.starts != starts ||
      single_quarantine(k.measures) != single_quarantine(m))
    return false;
  for (int j = 0; j < m.count; ++j) {
    const Period &a = k.measures.period[j], &b = m.period[j];
    if (!same_days(a, b) || (starts[j] <= k.point.day && a.compliance != b.compliance))
      return false;
  }
  return true;
}

PeriodPoints::Kept &PeriodPoints::slot(int member, size_t split) {
  const size_t i = static_cast<size_t>(member) * MAX_PERIODS + split;
  if (kept_.size() <= i)
    kept_.resize(i + 1);
  if (!kept_[i])
    kept_[i].reset(new Kept);
  return *kept_[i];
}

void PeriodPoints::keep(Kept &k, const Run &run, const Measures &m, const std::vector<int> &starts,
                        const RunSeries &series) {
  k.run = run;
  k.measures = m;
  k.starts = starts;
  const size_t n = static_cast<size_t>(k.point.zones.recent_from);
  k.series.resize(static_cast<size_t>(NB_DEPTS) * NB_SERIES * n);
  int *to = k.series.data();
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int s = 0; s < NB_SERIES; ++s, to += n)
      if (series[i][s])
        std::memcpy(to, series[i][s], n * sizeof(int));
  k.valid = true;
}

int PeriodPoints::go(RunState &state, const Zone *const *zones, int days, const uint64_t draws[2],
                     const RunSeries &series, const RunSettings &settings, const Run &run) {
  uint64_t rand[2] = {draws[0], draws[1]};
  const std::vector<int> starts = starts_of(settings.measures, zones);
  const std::vector<int> splits = split_days(starts, days);
  if (splits.empty() || run.member < 0 || run.member >= KEPT_MEMBERS) {
    unsigned char sens = 0;
    return state.run(zones, days, rand, sens, series, settings);
  }
  // The latest point kept that this run shares.
  size_t next = 0;
  const RunPoint *at = nullptr;
  for (size_t j = splits.size(); j-- > 0 && !at;) {
    const Kept &k = slot(run.member, j);
    if (k.point.day == splits[j] && same(k, run, settings.measures, starts)) {
      const size_t n = static_cast<size_t>(k.point.zones.recent_from);
      const int *from = k.series.data();
      for (int i = 0; i < NB_DEPTS; ++i)
        for (int s = 0; s < NB_SERIES; ++s, from += n)
          if (series[i][s])
            std::memcpy(series[i][s], from, n * sizeof(int));
      at = &k.point;
      next = j + 1;
      ++resumed_;
    }
  }
  if (!at) {
    Kept &k = slot(run.member, 0);
    k.valid = false;
    if (state.run_until(zones, splits[0], rand, 0, series, settings, k.point) == RunState::DECLINED)
      return RunState::DECLINED;
    keep(k, run, settings.measures, starts, series);
    at = &k.point;
    next = 1;
  }
  for (; next < splits.size(); ++next) {
    Kept &k = slot(run.member, next);
    k.valid = false;
    state.resume_until(*at, splits[next], settings.measures, series, k.point);
    keep(k, run, settings.measures, starts, series);
    at = &k.point;
  }
  return state.resume(*at, days, settings.measures, series);
}
