/*
 * Runs the epidemic model over whole runs and checks what they leave behind: the last day
 * returned, the people conserved, runs that repeat, the mean of ten runs and the national sums.
 * Each test first calls reset_model_state, because the generator, transit_sens and the static
 * settings of Zone are shared by the whole program. restart then prepares and runs the network,
 * whose zones hold the daily counts, and snapshot copies those out before another run overwrites
 * them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

#include "model/area_series.h"
#include "model/territory.h"
#include "model_state.h"

namespace {

// The order is department, series, day, with day last included, so two snapshots compare only if
// taken with the same last.
std::vector<int> snapshot(Zone **zones, int last) {
  std::vector<int> v;
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int s = 0; s < NB_SERIES; ++s)
      v.insert(v.end(), zones[i]->series[s], zones[i]->series[s] + last + 1);
  return v;
}

// Nothing here puts back the generator or transit_sens, so a second call carries on from where the
// first left them. The tests of repeated runs depend on that.
int restart(Zone **zones, const NumericParams &p, int days) {
  prepare_run(zones, p.init_ctg_z, 66, 55);
  return simulation(zones, days);
}

} // namespace

TEST(Run, PreparationSeedsBracketOneOnTopOfThePopulation) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  prepare_run(zones, p.init_ctg_z, 12, 34);
  const Zone *paris = zones[74];
  EXPECT_FLOAT_EQ(paris->tranche[1].contamines[0], 65);
  EXPECT_FLOAT_EQ(paris->tranche[0].contamines[0], 0);
  // The 65 seeds are added to the bracket, not taken out of its healthy people, and population
  // does not count them.
  EXPECT_FLOAT_EQ(paris->tranche[1].sains, 825295);
  EXPECT_EQ(paris->population, 1944736);
  EXPECT_EQ(paris->debut_conf, 12);
  EXPECT_EQ(paris->duree_conf, 34);
  EXPECT_FLOAT_EQ(zones[0]->tranche[1].contamines[0], 0);
}

TEST(Run, LengthsAndEarlyEnds) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  // Deterministic fractions never die out: the run takes its full length.
  Zone::stoch = false;
  // The result is the index of the last recorded day, not the number of days: 30 days end on day
  // 29.
  EXPECT_EQ(restart(zones, p, 30), 29);
  EXPECT_EQ(zones[74]->nb_jours, 30);
  const std::vector<int> before = snapshot(zones, 29);
  // A length of zero or less still returns days - 1, here -1 and -4, and leaves the recorded
  // series as they were.
  EXPECT_EQ(simulation(zones, 0), -1);
  EXPECT_EQ(simulation(zones, -3), -4);
  EXPECT_EQ(snapshot(zones, 29), before);

  // With nobody infected the run stops on day 0 instead of going through its 720 days, and that
  // day is still recorded.
  const int none[NB_DEPTS] = {};
  prepare_run(zones, none, 66, 55);
  EXPECT_EQ(simulation(zones, 720), 0);
  EXPECT_EQ(zones[74]->series[0][0], 1944736);
}

TEST(Run, DeterministicRunsRepeatForEvenLengthsAndAlternateForOdd) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  Zone::stoch = false;
  restart(zones, p, 40);
  const std::vector<int> even1 = snapshot(zones, 39);
  restart(zones, p, 40);
  EXPECT_EQ(snapshot(zones, 39), even1);

  // The travel direction carries over between runs. An odd length leaves it turned, so the second
  // run differs and the third matches the first.
  restart(zones, p, 41);
  const std::vector<int> odd1 = snapshot(zones, 40);
  restart(zones, p, 41);
  const std::vector<int> odd2 = snapshot(zones, 40);
  restart(zones, p, 41);
  EXPECT_NE(odd2, odd1);
  EXPECT_EQ(snapshot(zones, 40), odd1);
}

TEST(Run, OnlyTheOldestBracketDiesWithTheDefaultDurations) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  restart(zones, p, 120);
  float deaths[4] = {};
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int k = 0; k < 4; ++k)
      deaths[k] += zones[i]->tranche[k].decedes;
  EXPECT_EQ(deaths[0] + deaths[1] + deaths[2], 0);
  EXPECT_GT(deaths[3], 0);
}

TEST(Run, StochasticRunKeepsEveryoneAndNobodyNegative) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  Zone::type_conf = 1;
  const int last = restart(zones, p, 200);
  // The 905 seeds come on top of the departments' populations. Travel moves people between
  // departments, so only the national total can be compared.
  double people = 0, expected = 905;
  for (int i = 0; i < NB_DEPTS; ++i) {
    expected += depts[i].population;
    for (const Tranche &b : zones[i]->tranche) {
      people += b.sains + b.immunises + b.decedes;
      for (float v : b.contamines) {
        EXPECT_GE(v, 0);
        people += v;
      }
      for (float v : b.malades) {
        EXPECT_GE(v, 0);
        people += v;
      }
      EXPECT_GE(b.sains, 0);
    }
    for (int s = 0; s < NB_SERIES; ++s)
      for (int d = 0; d <= last; ++d)
        ASSERT_GE(zones[i]->series[s][d], 0);
  }
  EXPECT_EQ(people, expected);
}

TEST(Run, MeanOfTenAveragesEveryRecordedDay) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  const int days = 60;
  // The ten runs made by hand and those of mean_of_10 must draw the same numbers, so the
  // generator's state is kept here and put back before the second set.
  const uint64_t s0 = rand_state[0], s1 = rand_state[1];
  std::vector<long long> sum;
  int m = 1502;
  for (int run = 0; run < 10; ++run) {
    m = std::min(m, restart(zones, p, days));
    const std::vector<int> v = snapshot(zones, days - 1);
    sum.resize(v.size());
    for (size_t j = 0; j < v.size(); ++j)
      sum[j] += v[j];
  }
  // Had one run ended early, the days after its end would not belong to it and the sums would mean
  // nothing.
  ASSERT_EQ(m, days - 1);
  rand_state[0] = s0;
  rand_state[1] = s1;
  transit_sens = 0;
  EXPECT_EQ(mean_of_10(zones, p.init_ctg_z, 66, 55, days), days - 1);
  const std::vector<int> mean = snapshot(zones, days - 1);
  // The mean is an integer division that drops the remainder: a sum of 19 gives 1.
  for (size_t j = 0; j < mean.size(); ++j)
    ASSERT_EQ(mean[j], sum[j] / 10) << j;
}

// The even length matters: it makes all ten runs identical, so their mean is exactly one of them.
TEST(Run, DeterministicMeanOfAnEvenLengthIsOneRun) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  Zone::stoch = false;
  restart(zones, p, 30);
  const std::vector<int> one = snapshot(zones, 29);
  EXPECT_EQ(mean_of_10(zones, p.init_ctg_z, 66, 55, 30), 29);
  EXPECT_EQ(snapshot(zones, 29), one);
}

// The country's series is the departments' sum, day by day and series by
// series; where the sum passes the int range, an int shows its end of the
// range and the sum itself stays whole.
TEST(AreaSeries, TheCountryIsTheSumOfItsDepartmentsWithinIntRange) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  const int last = restart(zones, p, 120);
  std::vector<int> national(static_cast<size_t>(last + 1)), dept(national.size());
  for (int s = 0; s < NB_SERIES; ++s) {
    area_series(zones, NATIONAL, s, last + 1, national.data());
    for (int d = 0; d <= last; ++d) {
      long long sum = 0;
      for (int i = 0; i < NB_DEPTS; ++i)
        sum += zones[i]->series[s][d];
      ASSERT_EQ(national[d], sum) << SERIES_TABLE[s].csv_name << " day " << d;
      ASSERT_EQ(national_day(zones, s, d), sum);
    }
    area_series(zones, 12, s, last + 1, dept.data());
    EXPECT_TRUE(std::equal(dept.begin(), dept.end(), zones[12]->series[s]));
  }

  // INT_MAX / 50 is 42949672, so 51 departments already sum to 2190433272, past INT_MAX. The
  // negative values pass INT_MIN in the same way.
  for (int i = 0; i < NB_DEPTS; ++i) {
    zones[i]->series[SANE][0] = INT_MAX / 50;
    zones[i]->series[SANE][1] = INT_MIN / 50;
  }
  area_series(zones, NATIONAL, SANE, 2, national.data());
  EXPECT_EQ(national[0], INT_MAX);
  EXPECT_EQ(national[1], INT_MIN);
  EXPECT_EQ(national_day(zones, SANE, 0), static_cast<long long>(INT_MAX / 50) * NB_DEPTS);

  // Each column is summed over the three rows: the first passes INT_MAX and stays there, the
  // second gives 5 + 6 + 7 = 18.
  const int rows[3][2] = {{INT_MAX, 5}, {1, 6}, {3, 7}};
  int out[2];
  national_of_rows(&rows[0][0], 3, 2, 2, out);
  EXPECT_EQ(out[0], INT_MAX);
  EXPECT_EQ(out[1], 18);
}
