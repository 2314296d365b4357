// The fit with periods of measures: the trials' periods and compliances, and
// a compliance the model was run with, recovered.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fit/calendar.h"
#include "fit/fit_search.h"
#include "fit/france_2020.h"
#include "fit/implied.h"
#include "fit/profiles.h"
#include "model_state.h"
#include "views/calendar.h"

namespace {

FitSettings measures_settings(const DeathData &data) {
  FitSettings s = default_fit_settings(reset_model_state(), data);
  use_measures_2020(s, data);
  return s;
}

Trial known_trial() {
  Trial t;
  t.start = days_from_civil(2020, 2, 5);
  t.contagion = 2.0;
  t.lethality_76 = 20;
  t.compliance[0] = 0.7;
  t.compliance[1] = 0.4;
  return t;
}

} // namespace

TEST(FitMeasures, TheTrialsPeriodsMoveWithItsStartAndTakeItsCompliances) {
  DeathData data = recorded_deaths_2020();
  const FitSettings s = measures_settings(data);
  ASSERT_EQ(s.measures.count, 2);
  EXPECT_EQ(s.q_date, days_from_civil(2020, 3, 17));
  EXPECT_EQ(s.q_length, 55);
  EXPECT_EQ(s.measures.period[1].start, days_from_civil(2020, 5, 11));
  EXPECT_EQ(s.measures.period[1].end() - 1, data.last_date);
  EXPECT_TRUE(s.fits_compliance(0) && s.fits_compliance(1) && !s.fits_compliance(2));

  const Trial t = known_trial();
  const Measures m = trial_measures(s, t);
  ASSERT_EQ(m.count, 2);
  EXPECT_EQ(m.period[0].start, s.q_date - t.start);
  EXPECT_EQ(m.period[0].policy, FULL);
  EXPECT_EQ(m.period[1].start, m.period[0].end());
  EXPECT_EQ(m.period[1].policy, SOFT);
  EXPECT_FLOAT_EQ(m.period[0].compliance, 0.7f);
  EXPECT_FLOAT_EQ(m.period[1].compliance, 0.4f);

  // Without periods the trial runs the quarantine alone, as before.
  const FitSettings plain = default_fit_settings(reset_model_state(), data);
  EXPECT_EQ(trial_measures(plain, t).count, 0);

  // Data ending before 11/05: the soft regime still follows for a forecast,
  // its compliance held since the data cannot see it.
  data.last_date = days_from_civil(2020, 5, 1);
  const FitSettings cut = measures_settings(data);
  ASSERT_EQ(cut.measures.count, 2);
  EXPECT_TRUE(cut.fits_compliance(0));
  EXPECT_FALSE(cut.fits_compliance(1));
}

// Compliance 1 is each policy as it is, 0 as if the period were absent.
TEST(FitMeasures, FullAndNoComplianceAreThePolicyAndNoMeasure) {
  const DeathData data = recorded_deaths_2020();
  Trial t = known_trial();
  FitSettings none = default_fit_settings(reset_model_state(), data);
  none.policy = NO_QUARANTINE;
  FitSettings with = measures_settings(data);
  t.compliance[0] = t.compliance[1] = 0;
  EXPECT_EQ(TrialRunner(with, data).objective(t), TrialRunner(none, data).objective(t));

  FitSettings lockdown = default_fit_settings(reset_model_state(), data);
  FitSettings first_only = with;
  first_only.measures.count = 1;
  t.compliance[0] = 1;
  EXPECT_EQ(TrialRunner(first_only, data).objective(t), TrialRunner(lockdown, data).objective(t));
  // A lockdown kept by fewer lets more deaths through.
  const Implied kept = TrialRunner(with, data).implied(t);
  t.compliance[0] = 0.5;
  const Implied half = TrialRunner(with, data).implied(t);
  EXPECT_GT(half.deaths_last_day, kept.deaths_last_day);
  EXPECT_GT(half.r_period[0], kept.r_period[0]);
  EXPECT_EQ(half.periods, 2);
  EXPECT_EQ(half.period_end[0], days_from_civil(2020, 5, 10));
  EXPECT_LE(half.infected_period_end[0], half.infected_period_end[1]);
}

// Data the model made at known compliances: the fit finds them, and their
// intervals hold them (the soft regime's is wide: its deaths come late and few).
TEST(FitMeasures, RecoversTheCompliancesTheModelWasRunWith) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "whole fits with measures are too slow under the sanitizers";
#endif
  const DeathData dates = recorded_deaths_2020();
  FitSettings s = measures_settings(dates);
  const Trial truth = known_trial();
  const DeathData data = TrialRunner(s, dates).simulated_deaths(truth, dates.first_date, dates.last_date);
  const FitResult r = fit_deaths(s, data);
  EXPECT_LE(std::abs(r.best.start - truth.start), 2) << iso_date(r.best.start);
  EXPECT_LE(std::abs(r.best.contagion / truth.contagion - 1), 0.03) << r.best.contagion;
  const Profiles p = profile_fit(s, data, r.best, r.objective);
  for (int k = 0; k < 2; ++k) {
    EXPECT_LE(std::abs(r.best.compliance[k] - truth.compliance[k]), 0.05) << k << ": " << r.best.compliance[k];
    const Profile &of = p.compliance[k];
    EXPECT_TRUE(of.fitted);
    EXPECT_LE(of.low, truth.compliance[k]) << k;
    EXPECT_GE(of.high, truth.compliance[k]) << k;
  }
  // The lockdown's compliance is told apart from most of 0..1.
  EXPECT_LT(p.compliance[0].high - p.compliance[0].low, 0.5);
}
