// The implied quantities of a trial: its members run for the parameter
// set's whole length (a member that ends early keeps its last day's counts,
// as in an ensemble), their national series averaged, and their age
// brackets summed at the end, when the infected have died or recovered.
#include "fit/implied.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "fit/trial.h"
#include "model/area_series.h"
#include "model/fast/run_state.h"
#include "model/reproduction.h"
#include "model/series.h"
#include "model/territory.h"
#include "model/zone.h"

namespace {

// The mean of the defined values of `r` over the days [from, to).
double mean_over(const std::vector<double> &r, int from, int to) {
  double sum = 0;
  int n = 0;
  // Day 0 is left out even when `from` is 0 or negative, and the end is cut to the series' length;
  // with no defined day left the mean is NAN.
  for (int d = from < 1 ? 1 : from; d < to && d < static_cast<int>(r.size()); ++d)
    if (!std::isnan(r[static_cast<size_t>(d)])) {
      sum += r[static_cast<size_t>(d)];
      ++n;
    }
  return n ? sum / n : NAN;
}

} // namespace

Implied TrialRunner::implied(const Trial &t) {
  Implied out;
  const int length = std::max(1, std::min(settings_.params.sim_length, SERIES_DAYS));
  const int n = members();
  const Series kept[3] = {SANE, CONTAMINATED, DECEASED};
  std::vector<double> sums[3];
  for (std::vector<double> &s : sums)
    s.assign(static_cast<size_t>(length), 0);
  double deaths[4] = {}, infected[4] = {};
  std::vector<int> one(static_cast<size_t>(length));
  for (int k = 0; k < n; ++k) {
    // Every member needs the zones prepared anew, because the previous one's results were left in
    // them.
    prepare(t);
    const int last = run(t, t.start + length - 1, k);
    if (last < 0)
      continue;
    // When a run state is in use, its result must reach the zones before the series and brackets
    // are read from them.
    if (state_)
      state_->store(zones_);
    for (int s = 0; s < 3; ++s) {
      area_series(zones_, NATIONAL, kept[s], last + 1, one.data());
      // If a member's last day is 40 and the length is 60, its day 40 count is added for days 41
      // to 59 too.
      for (int d = 0; d < length; ++d)
        sums[s][static_cast<size_t>(d)] += one[static_cast<size_t>(d <= last ? d : last)];
    }
    for (int i = 0; i < NB_DEPTS; ++i)
      for (int b = 0; b < 4; ++b) {
        deaths[b] += zones_[i]->tranche[b].decedes;
        // Everyone no longer healthy at the end counts as infected, the dead and recovered
        // included.
        infected[b] += depts[i].tranches[b] - zones_[i]->tranche[b].sains;
      }
  }
  std::vector<int> sane(static_cast<size_t>(length)), contaminated(sane.size());
  std::vector<double> deceased(sane.size());
  for (size_t d = 0; d < sane.size(); ++d) {
    // The reproduction number is computed from whole people, so these means are rounded; the
    // deceased stay fractional until daily differences are taken.
    sane[d] = static_cast<int>(std::lround(sums[0][d] / n));
    contaminated[d] = static_cast<int>(std::lround(sums[1][d] / n));
    deceased[d] = sums[2][d] / n;
  }

  int people[4];
  area_brackets(NATIONAL, people);
  const std::vector<double> w = generation_interval(people, settings_of(t));
  const std::vector<double> r = reproduction_number(sane.data(), contaminated.data(), length, w);
  // Dates become day indexes of the run, the end exclusive: a start on 100 and a 10-day quarantine
  // from 130 give days 30 to 39, with days 1 to 29 before it.
  const int q_from = settings_.q_date - t.start, q_to = q_from + settings_.q_length;
  out.r_before = mean_over(r, 0, q_from);
  out.r_quarantine = settings_.policy == 0 ? NAN : mean_over(r, q_from, q_to);

  // The series' day of a date: 0 before the run, its last day after.
  const auto day_of = [&](int date) {
    const int d = date - t.start;
    return static_cast<size_t>(d < 0 ? 0 : d >= length ? length - 1 : d);
  };
  double population = 0;
  for (int b = 0; b < 4; ++b)
    population += people[b];
  const auto infected_by = [&](int date) {
    // Percent no longer healthy: 950 healthy of 1000 people gives 5.
    return date < t.start ? 0.0 : 100 * (1 - sane[day_of(date)] / population);
  };
  out.quarantine_end = settings_.q_date + settings_.q_length - 1;
  out.last_day = data_.last_date;
  out.infected_quarantine_end = infected_by(out.quarantine_end);
  out.infected_last_day = infected_by(out.last_day);

  double all_deaths = 0, all_infected = 0;
  for (int b = 0; b < 4; ++b) {
    // Both sums run over the same members, so their number cancels out and no division by n is
    // needed.
    out.fatality_by_bracket[b] = infected[b] > 0 ? 100 * deaths[b] / infected[b] : NAN;
    all_deaths += deaths[b];
    all_infected += infected[b];
  }
  // Pooled over the brackets, so each weighs by its infected; this is not the mean of the four
  // rates.
  out.fatality = all_infected > 0 ? 100 * all_deaths / all_infected : NAN;

  const auto deceased_on = [&](int date) { return date < t.start ? 0.0 : deceased[day_of(date)]; };
  out.deaths_last_day = std::llround(deceased_on(data_.last_date));
  // The recorded national deaths by date; a date without rows is left out.
  const size_t dates = static_cast<size_t>(data_.last_date - data_.first_date + 1);
  std::vector<long long> recorded(dates, 0);
  std::vector<bool> has(dates, false);
  for (const DeathRow &row : data_.rows) {
    // Rows sharing a date add up to one national count.
    recorded[static_cast<size_t>(row.date - data_.first_date)] += row.deceased;
    has[static_cast<size_t>(row.date - data_.first_date)] = true;
  }
  out.recorded_last_day = recorded.back();
  out.peak_date = out.recorded_peak_date = data_.first_date;
  size_t before = 0;
  for (size_t j = 1; j < dates; ++j) {
    const int date = data_.first_date + static_cast<int>(j);
    // The counts are cumulative, so a day's deaths are a difference, rounded only after
    // subtracting. The strict comparison below keeps the earliest of equal peaks.
    const long long daily = std::llround(deceased_on(date) - deceased_on(date - 1));
    if (daily > out.peak_daily) {
      out.peak_daily = daily;
      out.peak_date = date;
    }
    if (!has[j])
      continue;
    // `before` is the latest earlier date with rows. If the first date has none, the first date
    // that does only becomes `before`, as there is nothing to subtract.
    if (has[before] && recorded[j] - recorded[before] > out.recorded_peak_daily) {
      out.recorded_peak_daily = recorded[j] - recorded[before];
      out.recorded_peak_date = date;
    }
    before = j;
  }
  return out;
}
