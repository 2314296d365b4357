// The forecast band of a fit: which model its members run, and where it ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "fit/calendar.h"
#include "fit/forecast_band.h"
#include "fit/france_2020.h"
#include "model_state.h"
#include "views/calendar.h"

namespace {

Trial known_trial() {
  Trial t;
  t.start = days_from_civil(2020, 2, 5);
  t.contagion = 2.0;
  t.lethality_76 = 20;
  t.compliance[0] = 0.7;
  return t;
}

DeathData ending(int last_date) {
  DeathData data = recorded_deaths_2020();
  data.last_date = last_date;
  return data;
}

} // namespace

// A deterministic fit's values are the deterministic model's: members at
// them run that model, so members all at one trial make a band of its run
// alone. Stochastic members at those values run above it, and a band of them
// missed most days of data the fit met.
TEST(ForecastBand, ADeterministicFitsMembersRunItsOwnModel) {
  const DeathData data = recorded_deaths_2020();
  FitSettings s = default_fit_settings(reset_model_state(), data);
  use_measures_2020(s, data);
  const Trial t = known_trial();
  const int from = data.first_date, to = data.first_date + 20;
  const ForecastBand band = forecast_band(s, data, std::vector<Trial>(3, t), from, to);
  const std::vector<long long> run = TrialRunner(s, data).national_deceased(t, from, to);
  EXPECT_EQ(band.p5, run);
  EXPECT_EQ(band.p50, run);
  EXPECT_EQ(band.p95, run);

  s.method = FIT_STOCHASTIC;
  const ForecastBand members = forecast_band(s, data, std::vector<Trial>(5, t), from, to);
  EXPECT_LT(members.p5.back(), members.p95.back());
}

// The band ends with the data or the measures, whichever last longer: past
// them the model would run with no measures at all.
TEST(ForecastBand, EndsWithTheDataOrTheMeasures) {
  const int jul13 = days_from_civil(2020, 7, 13), may1 = days_from_civil(2020, 5, 1);
  const int may10 = days_from_civil(2020, 5, 10), apr1 = days_from_civil(2020, 4, 1);
  const Trial t = known_trial();
  struct Case {
    int last_date;
    bool measures_2020;
    int policy;
    int sim_length; // 0: the default set's
    int end;
  } cases[] = {
      {jul13, true, FULL, 0, jul13},         {may1, true, FULL, 0, jul13},
      {apr1, false, FULL, 0, may10},         {jul13, false, FULL, 0, jul13},
      {apr1, false, NO_QUARANTINE, 0, apr1}, {jul13, true, FULL, 60, t.start + 59},
  };
  for (const Case &c : cases) {
    const DeathData data = ending(c.last_date);
    FitSettings s = default_fit_settings(reset_model_state(), data);
    s.policy = c.policy;
    if (c.measures_2020)
      use_measures_2020(s, data);
    if (c.sim_length)
      s.params.sim_length = c.sim_length;
    EXPECT_EQ(iso_date(forecast_end(s, data, t)), iso_date(c.end)) << iso_date(c.last_date);
  }
}

// A period the data end before cannot be seen in them: its compliance is
// anyone's guess, and the members spread it over 0..1 whatever the fit held.
TEST(ForecastBand, AnUnseenPeriodsComplianceIsDrawnOverItsRange) {
  const DeathData data = ending(days_from_civil(2020, 5, 1));
  FitSettings s = default_fit_settings(reset_model_state(), data);
  use_measures_2020(s, data);
  ASSERT_FALSE(s.fits_compliance(1));
  const Trial best = known_trial();
  const std::vector<Trial> members = trials_along_profiles(s, data, Profiles(), best, 0, 40, 7);
  double low = 1, high = 0;
  for (const Trial &t : members) {
    EXPECT_EQ(t.compliance[0], best.compliance[0]);
    low = std::min(low, t.compliance[1]);
    high = std::max(high, t.compliance[1]);
  }
  EXPECT_LT(low, 0.2);
  EXPECT_GT(high, 0.8);
  // With the data seeing every period, the members are the fitted trial.
  const DeathData all = recorded_deaths_2020();
  use_measures_2020(s, all);
  for (const Trial &t : trials_along_profiles(s, all, Profiles(), best, 0, 5, 7))
    EXPECT_EQ(t.compliance[1], best.compliance[1]);
}
