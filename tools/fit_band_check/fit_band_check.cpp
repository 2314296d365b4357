// Checks the forecast band: fitted to the first 45 recorded days (the
// measures of 2020, their compliance fitted), how many of the later recorded
// days its 5-95 % band holds, with the members at values drawn along the
// profiles and, for comparison, all at the fitted values; then the same on
// data sets made by one stochastic member each (seeds 1001 on) at known values,
// with how far the truth's objective lies above the optimum (in thresholds)
// and how many later days a band of members all at the truth holds. The
// profiles' intervals go to standard error.
//   fit_band_check [--sets N] [--method deterministic|stochastic] [--level department|national]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fit/calendar.h"
#include "fit/death_data.h"
#include "fit/fit_search.h"
#include "fit/forecast_band.h"
#include "fit/france_2020.h"
#include "fit/profiles.h"
#include "params/param_form.h"
#include "views/calendar.h"

namespace {

constexpr int FITTED_DAYS = 45;
constexpr int MEMBERS = 100;
constexpr uint64_t FIRST_SEED = 1001;

// National deaths by date of `data`, from its first date to its last.
std::vector<long long> national(const DeathData &data) {
  std::vector<long long> out(static_cast<size_t>(data.last_date - data.first_date + 1), 0);
  for (const DeathRow &r : data.rows)
    out[static_cast<size_t>(r.date - data.first_date)] += r.deceased;
  return out;
}

DeathData first_days(const DeathData &data, int days) {
  DeathData cut;
  cut.first_date = data.first_date;
  cut.last_date = data.first_date + days - 1;
  for (const DeathRow &r : data.rows)
    if (r.date <= cut.last_date)
      cut.rows.push_back(r);
  return cut;
}

// The later days of `data` inside `band`: how many, of how many.
void count_inside(const DeathData &data, const ForecastBand &band, int &inside, int &days) {
  const std::vector<long long> recorded = national(data);
  inside = days = 0;
  for (int date = data.first_date + FITTED_DAYS; date <= data.last_date; ++date) {
    const size_t d = static_cast<size_t>(date - band.from);
    if (d >= band.p5.size())
      break;
    const long long v = recorded[static_cast<size_t>(date - data.first_date)];
    ++days;
    inside += band.p5[d] <= v && v <= band.p95[d];
  }
}

// For data made at known values (`truth`) also the rise of the truth's
// objective over the optimum, in thresholds, and how many later days a band
// of members all at the truth holds.
void check(const char *name, const FitSettings &base, const DeathData &data,
           const Trial *truth = nullptr) {
  const DeathData cut = first_days(data, FITTED_DAYS);
  FitSettings s = base;
  use_measures_2020(s, cut);
  const FitResult r = fit_deaths(s, cut);
  const Profiles p = profile_fit(s, cut, r.best, r.objective);
  int inside = 0, days = 0, fixed_inside = 0, fixed_days = 0;
  const ForecastBand band =
      forecast_band(s, cut, trials_along_profiles(s, cut, p, r.best, r.objective, MEMBERS, s.seed),
                    data.first_date, data.last_date);
  count_inside(data, band, inside, days);
  const ForecastBand fixed =
      forecast_band(s, cut, std::vector<Trial>(MEMBERS, r.best), data.first_date, data.last_date);
  count_inside(data, fixed, fixed_inside, fixed_days);
  const size_t last = band.p5.size() - 1;
  double truth_rise = NAN;
  int truth_inside = -1, truth_days = 0;
  if (truth) {
    TrialRunner runner(s, cut);
    truth_rise = (runner.objective(*truth) - r.objective) / p.threshold;
    const ForecastBand at_truth =
        forecast_band(s, cut, std::vector<Trial>(MEMBERS, *truth), data.first_date, data.last_date);
    count_inside(data, at_truth, truth_inside, truth_days);
  }
  for (int q = 0; q < NB_FIT_QUANTITIES; ++q)
    if (p.of[q].fitted)
      std::fprintf(stderr, "%s q%d [%g, %g]%s%s\n", name, q, p.of[q].low, p.of[q].high,
                   p.of[q].open_low ? " open_low" : "", p.of[q].open_high ? " open_high" : "");
  if (p.compliance[0].fitted)
    std::fprintf(stderr, "%s c0 [%g, %g] threshold %g\n", name, p.compliance[0].low,
                 p.compliance[0].high, p.threshold);
  std::printf("%s,%s,%.4f,%.2f,%.3f,%.6f,%d,%d,%d,%lld,%lld,%lld,%.2f,%d\n", name,
              iso_date(r.best.start).c_str(), r.best.contagion, r.best.lethality_76,
              r.best.compliance[0], r.objective, inside, fixed_inside, days, band.p5[last],
              band.p95[last], national(data).back(), truth_rise, truth_inside);
  std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv) {
  int sets = 5;
  FitMethod method = FIT_STOCHASTIC;
  FitLevel level = FIT_DEPARTMENT;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--sets"))
      sets = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--method"))
      method = std::strcmp(argv[i + 1], "deterministic") ? FIT_STOCHASTIC : FIT_DETERMINISTIC;
    else if (!std::strcmp(argv[i], "--level"))
      level = std::strcmp(argv[i + 1], "national") ? FIT_DEPARTMENT : FIT_NATIONAL;
  }
  ParamForm form;
  form.charger_valeurs_defaut();
  NumericParams params;
  form.stockage_valeurs(params);
  const DeathData recorded = recorded_deaths_2020();
  FitSettings s = default_fit_settings(params, recorded);
  s.method = method;
  s.level = level;
  std::printf(
      "data,start,contagion,lethality_76,compliance_1,objective,inside_drawn,inside_fitted_only,"
      "later_days,last_p5,last_p95,last_recorded,truth_rise,inside_truth\n");
  check("recorded", s, recorded);
  Trial truth;
  truth.start = days_from_civil(2020, 2, 10);
  truth.contagion = 2.0;
  truth.lethality_76 = 20;
  truth.compliance[0] = 0.8;
  truth.compliance[1] = 1;
  for (int k = 0; k < sets; ++k) {
    FitSettings made = s;
    use_measures_2020(made, recorded);
    made.method = FIT_STOCHASTIC;
    made.members = 1;
    made.seed = FIRST_SEED + static_cast<uint64_t>(k);
    const DeathData data = TrialRunner(made, recorded).simulated_deaths(truth, recorded.first_date, recorded.last_date);
    char name[32];
    std::snprintf(name, sizeof name, "synthetic_%d", k + 1);
    check(name, s, data, &truth);
  }
  return 0;
}
