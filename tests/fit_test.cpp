// Trials, their objective, and the search that recovers known values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fit/calendar.h"
#include "views/calendar.h"
#include "fit/fit_search.h"
#include "fit/fitted_params.h"
#include "fit/implied.h"
#include "fit/lethality_shape.h"
#include "fit/profiles.h"
#include "changing_settings.h"
#include "model/ensemble.h"
#include "model/fast/run_state.h"
#include "model/run_settings.h"
#include "model_state.h"
#include "params/numeric_params.h"

namespace {

FitSettings settings_for(const DeathData &data) {
  return default_fit_settings(reset_model_state(), data);
}

Trial known_trial() {
  Trial t;
  t.start = days_from_civil(2020, 2, 1);
  t.contagion = 2.0;
  t.lethality_76 = 30;
  return t;
}

// Deaths the model itself makes with known values, on the recorded dates.
DeathData made_by_the_model(const Trial &truth) {
  const DeathData recorded = recorded_deaths_2020();
  TrialRunner runner(settings_for(recorded), recorded);
  return runner.simulated_deaths(truth, recorded.first_date, recorded.last_date);
}

std::vector<int> run_on_program_zones(const NumericParams &p) {
  Zone **zones = test_network();
  prepare_run(zones, p.init_ctg_z, 20, 30);
  const int last = simulation(zones, 60);
  std::vector<int> out;
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int s = 0; s < NB_SERIES; ++s)
      out.insert(out.end(), zones[i]->series[s], zones[i]->series[s] + last + 1);
  return out;
}

bool same_settings(const RunSettings &a, const RunSettings &b) {
  return !std::memcmp(a.gravite, b.gravite, sizeof a.gravite) &&
         !std::memcmp(a.duree, b.duree, sizeof a.duree) &&
         !std::memcmp(a.pr_inf, b.pr_inf, sizeof a.pr_inf) &&
         !std::memcmp(a.pr_voy, b.pr_voy, sizeof a.pr_voy) &&
         a.tx_patients_cont == b.tx_patients_cont && a.stoch == b.stoch &&
         a.type_conf == b.type_conf && a.hd == b.hd;
}

} // namespace

TEST(FitTrial, LeavesTheProgramsModelAsItWas) {
  const DeathData data = recorded_deaths_2020();
  const FitSettings settings = settings_for(data);
  const NumericParams &p = reset_model_state();
  Zone::type_conf = 1;
  const std::vector<int> without_fit = run_on_program_zones(p);
  const std::vector<int> series_before = run_on_program_zones(p);

  reset_model_state();
  Zone::type_conf = 1;
  const std::vector<int> first = run_on_program_zones(p);
  ASSERT_EQ(first, without_fit);
  uint64_t state[2] = {rand_state[0], rand_state[1]};
  const unsigned char sens = transit_sens;
  Zone *const hd = Zone::hd;
  float pr_inf[3];
  std::memcpy(pr_inf, Zone::pr_inf, sizeof pr_inf);
  const float gravite_76 = Zone::gravite[3];
  const int length = duree_sim;
  {
    TrialRunner runner(settings, data);
    Trial t = known_trial();
    runner.objective(t);
    runner.national_deceased(t, data.first_date, data.last_date);
  }
  EXPECT_EQ(rand_state[0], state[0]);
  EXPECT_EQ(rand_state[1], state[1]);
  EXPECT_EQ(transit_sens, sens);
  EXPECT_EQ(Zone::hd, hd);
  EXPECT_EQ(std::memcmp(pr_inf, Zone::pr_inf, sizeof pr_inf), 0);
  EXPECT_EQ(Zone::gravite[3], gravite_76);
  EXPECT_EQ(Zone::stoch, true);
  EXPECT_EQ(Zone::type_conf, 1);
  EXPECT_EQ(duree_sim, length);
  // The program's next run goes on as if no fit had run.
  EXPECT_EQ(run_on_program_zones(p), series_before);
}

TEST(FitTrial, RunnersSideBySideLeaveEachOtherAndTheProgramAlone) {
  const DeathData data = recorded_deaths_2020();
  const FitSettings settings = settings_for(data);
  std::vector<Trial> trials;
  for (double contagion : {1.5, 2.0, 3.0})
    for (double lethality : {2.0, 30.0}) {
      Trial t = known_trial();
      t.contagion = contagion;
      t.lethality_76 = lethality;
      trials.push_back(t);
    }
  constexpr int RUNNERS = 3;
  std::vector<std::unique_ptr<TrialRunner>> runners;
  for (int i = 0; i < RUNNERS; ++i)
    runners.push_back(std::make_unique<TrialRunner>(settings, data));
  std::vector<double> one_by_one;
  for (const Trial &t : trials)
    one_by_one.push_back(runners[0]->objective(t));

  // The program's own stochastic runs, alone and then while the runners run.
  const NumericParams &p = reset_model_state();
  Zone::type_conf = 1;
  std::vector<int> program_alone;
  for (int run = 0; run < 4; ++run) {
    const std::vector<int> series = run_on_program_zones(p);
    program_alone.insert(program_alone.end(), series.begin(), series.end());
  }
  const uint64_t state_alone[2] = {rand_state[0], rand_state[1]};
  const unsigned char sens_alone = transit_sens;
  const RunSettings settings_alone = zone_settings();

  reset_model_state();
  Zone::type_conf = 1;
  std::vector<double> side_by_side[RUNNERS];
  std::vector<std::thread> threads;
  for (int i = 0; i < RUNNERS; ++i)
    threads.emplace_back([&, i] {
      for (int pass = 0; pass < 2; ++pass)
        for (const Trial &t : trials)
          side_by_side[i].push_back(runners[i]->objective(t));
    });
  std::vector<int> program_beside;
  for (int run = 0; run < 4; ++run) {
    const std::vector<int> series = run_on_program_zones(p);
    program_beside.insert(program_beside.end(), series.begin(), series.end());
  }
  for (std::thread &th : threads)
    th.join();

  std::vector<double> twice = one_by_one;
  twice.insert(twice.end(), one_by_one.begin(), one_by_one.end());
  for (int i = 0; i < RUNNERS; ++i)
    EXPECT_EQ(side_by_side[i], twice) << i;
  EXPECT_EQ(program_beside, program_alone);
  EXPECT_EQ(rand_state[0], state_alone[0]);
  EXPECT_EQ(rand_state[1], state_alone[1]);
  EXPECT_EQ(transit_sens, sens_alone);
  EXPECT_TRUE(same_settings(zone_settings(), settings_alone));
}

// Every set the form gives, under every policy, is run; the others are
// refused before a fit, and their trials run nothing without harm.
TEST(FitTrial, SettingsTheRunsCannotTakeAreRefused) {
  const DeathData data = recorded_deaths_2020();
  const FitSettings defaults = settings_for(data);
  for (int policy = 0; policy < NB_POLICIES; ++policy)
    for (int days = 1; days <= 14; ++days) {
      FitSettings s = defaults;
      s.policy = policy;
      for (int &d : s.params.ill_dur)
        d = days;
      EXPECT_EQ(fit_settings_fault(s), nullptr) << policy << " " << days;
      RunSettings run = zone_settings();
      params_to_settings(s.params, run);
      run.type_conf = policy;
      EXPECT_TRUE(RunState::takes(run)) << policy << " " << days;
    }
  struct Refused {
    int policy, bracket, days;
    const char *told;
  };
  const Refused cases[] = {
      {-1, 0, 7, "policy"},       {NB_POLICIES, 0, 7, "policy"}, {FULL, 0, 0, "illness duration"},
      {FULL, 3, 15, "illness duration"}, {FULL, 2, -4, "illness duration"},
  };
  for (const Refused &c : cases) {
    FitSettings s = defaults;
    s.policy = c.policy;
    s.params.ill_dur[c.bracket] = c.days;
    const char *fault = fit_settings_fault(s);
    ASSERT_NE(fault, nullptr) << c.policy << " " << c.days;
    EXPECT_NE(std::string(fault).find(c.told), std::string::npos) << fault;
    RunSettings run = zone_settings();
    params_to_settings(s.params, run);
    run.type_conf = c.policy;
    TrialRunner runner(s, data);
    const std::vector<double> &deaths = runner.row_deaths(known_trial());
    if (!RunState::takes(run)) {
      EXPECT_EQ(std::count(deaths.begin(), deaths.end(), 0.0), static_cast<long>(deaths.size()))
          << c.policy << " " << c.days;
    }
  }
}

TEST(FitTrial, SameTrialSameObjectiveWhateverTheDirectionBefore) {
  const DeathData truth_data = made_by_the_model(known_trial());
  TrialRunner runner(settings_for(truth_data), truth_data);
  EXPECT_EQ(runner.objective(known_trial()), 0.0);
  transit_sens = 1;
  EXPECT_EQ(runner.objective(known_trial()), 0.0);
  Trial other = known_trial();
  other.lethality_76 = 20;
  const double f = runner.objective(other);
  EXPECT_GT(f, 0.0);
  transit_sens = 0;
  EXPECT_EQ(runner.objective(other), f);
  EXPECT_EQ(runner.runs(), 4);
}

TEST(FitTrial, NoDeathsBeforeDayZero) {
  // Every row lies before day 0: each is compared with 0 deaths.
  DeathData data;
  const int start = days_from_civil(2020, 3, 1);
  data.rows = {{start - 3, 74, 10}, {start - 1, 0, 0}, {start - 1, 95, 3}};
  data.first_date = start - 3;
  data.last_date = start - 1;
  TrialRunner runner(settings_for(data), data);
  Trial t = known_trial();
  t.start = start;
  const double expected = (std::pow(std::log(11.0), 2) + std::pow(std::log(4.0), 2)) / 3;
  EXPECT_DOUBLE_EQ(runner.objective(t), expected);
}

TEST(FitTrial, TheNationalLevelScoresTheRowsSummedByDate) {
  const int day = days_from_civil(2020, 4, 1);
  DeathData data;
  data.rows = {{day, 74, 100}, {day, 12, 30}, {day + 5, 74, 250}};
  data.first_date = day;
  data.last_date = day + 5;
  FitSettings s = settings_for(data);
  s.level = FIT_NATIONAL;
  TrialRunner national(s, data);
  const Trial t = known_trial();
  const std::vector<double> d = national.row_deaths(t);
  ASSERT_EQ(d.size(), 3u);
  const double expected =
      (std::pow(std::log1p(d[0] + d[1]) - std::log1p(130.0), 2) + std::pow(std::log1p(d[2]) - std::log1p(250.0), 2)) / 2;
  EXPECT_DOUBLE_EQ(national.objective(t), expected);
  s.level = FIT_DEPARTMENT;
  EXPECT_NE(TrialRunner(s, data).objective(t), expected);
}

TEST(FitTrial, AStochasticTrialIsTheMeanOfTheEnsemblesFirstMembers) {
  const DeathData data = recorded_deaths_2020();
  FitSettings s = settings_for(data);
  s.method = FIT_STOCHASTIC;
  s.members = 3;
  const Trial t = known_trial();
  TrialRunner runner(s, data);
  const std::vector<long long> mean = runner.national_deceased(t, data.last_date, data.last_date);
  EXPECT_EQ(runner.runs(), 3);
  // The same members as the ensemble command's first three with seed 1.
  Ensemble e;
  ASSERT_TRUE(runner.forecast(t, 3, e));
  long long sum = 0;
  for (int m = 0; m < 3; ++m)
    sum += e.at(m, 0, 4, data.last_date - t.start);
  EXPECT_EQ(mean[0], std::llround(sum / 3.0));
  EXPECT_GT(mean[0], 0);
}

// A partner runs the odd members; the mean and the runs counted are those
// of the runner alone, for an even and an odd number of members.
TEST(FitTrial, APartnerRunsHalfTheMembersToTheSameMean) {
  const DeathData data = recorded_deaths_2020();
  FitSettings s = settings_for(data);
  s.method = FIT_STOCHASTIC;
  const Trial t = known_trial();
  for (int members : {4, 5}) {
    s.members = members;
    TrialRunner alone(s, data), shared(s, data), partner(s, data);
    const std::vector<double> expected = alone.row_deaths(t);
    ASSERT_TRUE(shared.take_partner(partner));
    EXPECT_FALSE(shared.take_partner(alone));
    EXPECT_EQ(shared.row_deaths(t), expected) << members;
    EXPECT_EQ(shared.objective(t), alone.objective(t)) << members;
    EXPECT_EQ(shared.runs(), 2 * members);
    EXPECT_EQ(partner.runs(), 0);
    shared.drop_partner();
    EXPECT_EQ(shared.row_deaths(t), expected) << members;
  }
}

TEST(FitTrial, FittedTextsGiveTheTrialsNumbers) {
  const NumericParams &base = reset_model_state();
  for (double contagion : {0.05, 0.6, 1.0, 3.14159, 20.0})
    for (double lethality : {0.0, 1.5, 30.0, 99.999}) {
      ParamForm form;
      form.charger_valeurs_defaut();
      Trial t = known_trial();
      t.contagion = contagion;
      t.lethality_76 = lethality;
      put_fit_in_form(form, base, t);
      NumericParams back;
      form.stockage_valeurs(back);
      const NumericParams expected = trial_params(base, t);
      for (int j = 0; j < 3; ++j)
        EXPECT_EQ(back.ctg_rt[j], expected.ctg_rt[j]) << contagion;
      EXPECT_EQ(back.leth_rt[3], expected.leth_rt[3]) << lethality;
      EXPECT_EQ(back.leth_rt[0], base.leth_rt[0]);
    }
  EXPECT_EQ(float_text(0.02f), "0.02");
  EXPECT_EQ(float_text(30.0f), "30");
}

// A recovery case: data made by the model at known values, on the dates of
// the recorded deaths up to `last` (shorter runs where the case allows).
struct Recovery {
  int year, month, day;
  double contagion, lethality_76;
  int policy;
  FitQuantity held; // NB_FIT_QUANTITIES: none
};

// Fits `c` and checks it recovers the values: within a day, 2 % and 5 %,
// with an objective of 1e-3 at most.
void expect_recovered(const Recovery &c, FitMethod method, int members = 10,
                      double max_objective = 1e-3) {
  Trial truth;
  truth.start = days_from_civil(c.year, c.month, c.day);
  truth.contagion = c.contagion;
  truth.lethality_76 = c.lethality_76;
  DeathData dates = recorded_deaths_2020();
  dates.last_date = days_from_civil(2020, 5, 15);
  FitSettings s = settings_for(dates);
  s.policy = c.policy;
  s.method = method;
  s.members = members;
  const DeathData data = TrialRunner(s, dates).simulated_deaths(truth, dates.first_date, dates.last_date);
  if (c.held != NB_FIT_QUANTITIES) {
    s.fixed[c.held] = true;
    s.initial.start = truth.start;
    s.initial.contagion = truth.contagion;
    s.initial.lethality_76 = truth.lethality_76;
  }
  const FitResult r = fit_deaths(s, data);
  const std::string name = iso_date(truth.start) + " " + std::to_string(c.contagion) + " " +
                           std::to_string(c.lethality_76);
  EXPECT_FALSE(r.cancelled) << name;
  if (method == FIT_DETERMINISTIC) {
    EXPECT_LE(r.runs, MAX_FIT_RUNS) << name;
  }
  EXPECT_LE(std::abs(r.best.start - truth.start), 1) << name << ": " << iso_date(r.best.start);
  EXPECT_LE(std::abs(r.best.contagion / truth.contagion - 1), 0.02) << name << ": " << r.best.contagion;
  EXPECT_LE(std::abs(r.best.lethality_76 / truth.lethality_76 - 1), 0.05) << name << ": " << r.best.lethality_76;
  EXPECT_LE(r.objective, max_objective) << name;
}

TEST(FitSearch, RecoversValuesTheModelWasRunWith) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  const Recovery cases[] = {
      {2020, 2, 1, 2.0, 30, 2, NB_FIT_QUANTITIES},
      {2020, 2, 1, 1.2, 30, 2, NB_FIT_QUANTITIES},
      {2020, 1, 20, 3.0, 10, 1, NB_FIT_QUANTITIES},
      {2020, 2, 10, 2.5, 60, 2, NB_FIT_QUANTITIES},
      {2020, 1, 5, 0.8, 40, 1, NB_FIT_QUANTITIES},
      {2020, 3, 1, 3.0, 20, 2, NB_FIT_QUANTITIES},
      {2020, 2, 15, 2.5, 2, 1, NB_FIT_QUANTITIES},
      {2020, 2, 20, 1.6, 15, 1, FIT_START},
  };
#ifdef __SANITIZE_ADDRESS__
  // Runs are several times slower under the sanitizers: one case there.
  const size_t count = 1;
#else
  const size_t count = sizeof cases / sizeof cases[0];
#endif
  for (size_t i = 0; i < count; ++i)
    expect_recovered(cases[i], FIT_DETERMINISTIC);
}

// Data made by the mean of the fit's own ten stochastic members, recovered by
// the stochastic fit. Any change of the values changes the members' draws, so
// only the values themselves come near 0: the data are rounded means.
TEST(FitSearch, StochasticFitRecoversTheMeanOfItsMembers) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "whole stochastic fits are too slow under the sanitizers";
#endif
  const Recovery cases[] = {
      {2020, 2, 5, 2.0, 20, 2, NB_FIT_QUANTITIES},
      {2020, 1, 25, 1.5, 50, 1, NB_FIT_QUANTITIES},
  };
  for (const Recovery &c : cases)
    expect_recovered(c, FIT_STOCHASTIC, 10, 1e-3);
}

// The searches out of start dates lend their runners to those still busy,
// which run half their members on them.
TEST(FitSearch, StochasticSameResultOnAnyNumberOfThreads) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  const DeathData data = recorded_deaths_2020();
  FitSettings s = settings_for(data);
  s.fixed[FIT_CONTAGION] = s.fixed[FIT_LETHALITY_76] = true;
  s.method = FIT_STOCHASTIC;
  s.members = 4;
  s.threads = 1;
  const FitResult one = fit_deaths(s, data);
  s.threads = 2;
  const FitResult two = fit_deaths(s, data);
  EXPECT_EQ(two.best.start, one.best.start);
  EXPECT_EQ(two.objective, one.objective);
  EXPECT_EQ(two.runs, one.runs);
}

// A profile's walk out of quantities lends its runner to one still going:
// the profiles are those of one thread, point for point.
TEST(FitProfiles, StochasticSameProfilesOnAnyNumberOfThreads) {
  DeathData data = recorded_deaths_2020();
  data.last_date = data.first_date + 29;
  data.rows.erase(std::remove_if(data.rows.begin(), data.rows.end(),
                                 [&](const DeathRow &r) { return r.date > data.last_date; }),
                  data.rows.end());
  FitSettings s = settings_for(data);
  s.fixed[FIT_START] = true;
  s.method = FIT_STOCHASTIC;
  s.members = 2;
  const Trial best = known_trial();
  const double objective = TrialRunner(s, data).objective(best);
  s.threads = 1;
  const Profiles one = profile_fit(s, data, best, objective);
  s.threads = 2;
  const Profiles two = profile_fit(s, data, best, objective);
  EXPECT_EQ(two.runs, one.runs);
  for (int q : {FIT_CONTAGION, FIT_LETHALITY_76}) {
    ASSERT_EQ(two.of[q].points.size(), one.of[q].points.size()) << q;
    for (size_t i = 0; i < one.of[q].points.size(); ++i) {
      EXPECT_EQ(two.of[q].points[i].value, one.of[q].points[i].value) << q << " " << i;
      EXPECT_EQ(two.of[q].points[i].objective, one.of[q].points[i].objective) << q << " " << i;
    }
    EXPECT_EQ(two.of[q].low, one.of[q].low) << q;
    EXPECT_EQ(two.of[q].high, one.of[q].high) << q;
  }
}

TEST(FitSearch, FixedQuantitiesKeepTheirValues) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  const Trial truth = known_trial();
  const DeathData data = made_by_the_model(truth);
  FitSettings s = settings_for(data);
  s.fixed[FIT_START] = true;
  s.fixed[FIT_LETHALITY_76] = true;
  s.initial.start = truth.start;
  s.initial.lethality_76 = truth.lethality_76;
  const FitResult r = fit_deaths(s, data);
  EXPECT_EQ(r.best.start, truth.start);
  EXPECT_EQ(r.best.lethality_76, truth.lethality_76);
  EXPECT_LE(std::abs(r.best.contagion / truth.contagion - 1), 0.01) << r.best.contagion;

  s.fixed[FIT_CONTAGION] = true;
  const FitResult one = fit_deaths(s, data);
  EXPECT_EQ(one.runs, 1);
  EXPECT_EQ(one.best.contagion, s.initial.contagion);
}

TEST(FitSearch, SameResultOnAnyNumberOfThreads) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  const DeathData data = recorded_deaths_2020();
#ifdef __SANITIZE_ADDRESS__
  // Whole fits are several times slower under the sanitizers: the start
  // dates alone there (the recovery test runs whole fits on threads).
  for (bool start_only : {true}) {
#else
  for (bool start_only : {false, true}) {
#endif
    FitSettings s = settings_for(data);
    s.fixed[FIT_CONTAGION] = s.fixed[FIT_LETHALITY_76] = start_only;
    s.threads = 1;
    const FitResult one = fit_deaths(s, data);
    s.threads = 3;
    const std::thread::id caller = std::this_thread::get_id();
    double last_done = 0;
    bool increasing = true, on_caller = true;
    const FitResult three = fit_deaths(s, data, [&](double done) {
      increasing = increasing && done >= last_done && done <= 1;
      on_caller = on_caller && std::this_thread::get_id() == caller;
      last_done = done;
      return true;
    });
    EXPECT_EQ(three.best.start, one.best.start) << start_only;
    EXPECT_EQ(three.best.contagion, one.best.contagion) << start_only;
    EXPECT_EQ(three.best.lethality_76, one.best.lethality_76) << start_only;
    EXPECT_EQ(three.objective, one.objective) << start_only;
    EXPECT_EQ(three.runs, one.runs) << start_only;
    // Below the lowest of a grid of every second start date, 40 contagion
    // factors and 40 lethalities (tools/fit_grid: 0.849326), and below the
    // best point a finer grid was known to find.
    if (!start_only) {
      EXPECT_LE(one.objective, 0.824151);
    }
    EXPECT_FALSE(three.cancelled);
    EXPECT_TRUE(increasing);
    EXPECT_TRUE(on_caller);
  }
}

// The window's settings may change while a fit runs on threads: the fit
// reads none of them.
TEST(FitSearch, TheWindowsSettingsChangingMeanwhileChangeNothing) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  const DeathData data = recorded_deaths_2020();
  FitSettings s = settings_for(data);
  s.fixed[FIT_CONTAGION] = s.fixed[FIT_LETHALITY_76] = true;
  s.threads = 2;
  const FitResult alone = fit_deaths(s, data);
  FitResult meanwhile;
  while_settings_change([&] { meanwhile = fit_deaths(s, data); });
  EXPECT_EQ(meanwhile.best.start, alone.best.start);
  EXPECT_EQ(meanwhile.objective, alone.objective);
  EXPECT_EQ(meanwhile.runs, alone.runs);
}

TEST(FitSearch, StopsWhenTheProgressSaysSo) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  const DeathData data = recorded_deaths_2020();
  FitSettings s = settings_for(data);
  s.threads = 3;
  double last_done = -1;
  bool increasing = true;
  // Stopped a tenth of the way: some local searches are done, most of the
  // fit's 1256 runs are not.
  const FitResult r = fit_deaths(s, data, [&](double done) {
    increasing = increasing && done >= last_done && done <= 1;
    last_done = done;
    return done < 0.1;
  });
  EXPECT_TRUE(r.cancelled);
  EXPECT_TRUE(increasing);
  EXPECT_GE(last_done, 0.1);
  EXPECT_LT(r.runs, 800);
  EXPECT_TRUE(std::isfinite(r.objective));
}

TEST(FitShape, TheYoungerLethalitiesFollowThe76PlusOneInTheShape) {
  const float own[4] = {10, 15, 20, 55};
  const struct {
    LethalityShape shape;
    double lethality_76;
    float expected[4];
  } cases[] = {
      {SHAPE_76_ONLY, 30, {10, 15, 20, 30}},
      {SHAPE_PARAMS, 55, {10, 15, 20, 55}},
      {SHAPE_PARAMS, 110, {20, 30, 40, 100}},
      {SHAPE_BUILTIN, 61, {0.019f, 0.37f, 8.1f, 61}},
      {SHAPE_BUILTIN, 100, {0.0311475f, 0.606557f, 13.2787f, 100}},
  };
  for (const auto &c : cases) {
    float out[4];
    shaped_lethality(c.shape, own, c.lethality_76, out);
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(out[k], c.expected[k], 1e-4 * c.expected[k]) << c.shape << " " << k;
    for (int k = 1; k < 4 && c.shape != SHAPE_76_ONLY; ++k)
      EXPECT_LE(out[k - 1], out[k]) << "falls with age: " << c.shape;
  }
  // The set's own shape at its own 76+ value is the set itself, to the bit.
  float same[4];
  shaped_lethality(SHAPE_PARAMS, own, own[3], same);
  EXPECT_EQ(std::memcmp(same, own, sizeof own), 0);
}

// On data the model made itself the implied deaths are the data's, and
// the fatality by bracket is what the model's rules make of the lethality.
TEST(FitImplied, OnTheModelsOwnDataTheDeathsAreTheRecordedOnes) {
  const Trial truth = known_trial();
  const DeathData data = made_by_the_model(truth);
  for (bool all_die : {false, true}) {
    FitSettings s = settings_for(data);
    if (all_die)
      for (int &days : s.params.ill_dur)
        days = 14;
    const Implied m = TrialRunner(s, data).implied(truth);
    if (!all_die) {
      // Each department's deaths were rounded: a few apart at most.
      EXPECT_NEAR(static_cast<double>(m.deaths_last_day), static_cast<double>(m.recorded_last_day), 48);
      EXPECT_NEAR(static_cast<double>(m.peak_daily), static_cast<double>(m.recorded_peak_daily), 96);
      EXPECT_EQ(m.peak_date, m.recorded_peak_date);
    }
    EXPECT_EQ(m.last_day, data.last_date);
    EXPECT_EQ(m.quarantine_end, s.q_date + s.q_length - 1);
    EXPECT_GT(m.r_before, 1);
    EXPECT_LT(m.r_quarantine, m.r_before * 0.5);
    EXPECT_GT(m.infected_quarantine_end, 0);
    EXPECT_LE(m.infected_quarantine_end, m.infected_last_day);
    float leth[4];
    shaped_lethality(SHAPE_BUILTIN, s.params.leth_rt, truth.lethality_76, leth);
    for (int k = 0; k < 4; ++k) {
      // Only a bracket ill for 14 days dies: a share of severe forms times the lethality.
      const double expected = s.params.ill_dur[k] == 14 ? s.params.sev_frm_rt * leth[k] / 100 : 0;
      EXPECT_NEAR(m.fatality_by_bracket[k], expected, 0.01 * expected + 1e-9) << k << " " << all_die;
    }
    EXPECT_GT(m.fatality, 0);
    EXPECT_LT(m.fatality, m.fatality_by_bracket[3]);
  }
}
