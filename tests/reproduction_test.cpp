#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

#include "model/policies.h"
#include "model/reproduction.h"
#include "model/territory.h"
#include "model_state.h"

namespace {

struct National {
  std::vector<int> sane, contaminated;
  int people[4] = {};
};

National national_run(int days) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  Zone::stoch = false;
  prepare_run(zones, p.init_ctg_z, 66, 55);
  const int last = simulation(zones, days);
  National n;
  n.sane.assign(last + 1, 0);
  n.contaminated.assign(last + 1, 0);
  for (int i = 0; i < NB_DEPTS; ++i) {
    for (int d = 0; d <= last; ++d) {
      n.sane[d] += zones[i]->series[SANE][d];
      n.contaminated[d] += zones[i]->series[CONTAMINATED][d];
    }
    for (int k = 0; k < 4; ++k)
      n.people[k] += depts[i].tranches[k];
  }
  return n;
}

// A department's healthy people at the start of each day: the model stepped
// zone by zone as a run does, read after each day's travel.
std::vector<double> sane_at_start(Zone **zones, int dept, int days) {
  std::vector<double> sane(days, 0.0);
  for (const Tranche &b : zones[dept]->tranche)
    sane[0] += b.sains;
  for (int t = 0; t < 24 * (days - 1);) {
    for (int i = 0; i < NB_DEPTS; ++i)
      zones[i]->iteration(t);
    ++t;
    if (t % 24 != 0)
      continue;
    for (int i = 0; i < NB_DEPTS; ++i)
      zones[i]->stats(t);
    Zone::transit(zones, NB_DEPTS);
    for (const Tranche &b : zones[dept]->tranche)
      sane[t / 24] += b.sains;
  }
  return sane;
}

// The days a person infected counts among the contagious, from the model's
// days: five of incubation, three of illness in full, then the contagious
// patients' rate until their bracket's illness ends, brackets weighed by
// their people.
double contagious_days(const int people[4]) {
  const double all = people[0] + people[1] + people[2] + people[3];
  double days = 5;
  for (int k = 0; k < 4; ++k)
    for (int j = 0; j < Zone::duree[k]; ++j)
      days += people[k] / all * (j < 3 ? 1.0 : Zone::tx_patients_cont);
  return days;
}

} // namespace

TEST(GenerationInterval, FollowsTheRegisters) {
  reset_model_state();
  const int durations[4] = {Zone::duree[0], Zone::duree[1], Zone::duree[2], Zone::duree[3]};
  const float tx = Zone::tx_patients_cont;
  // All four brackets ill for 7 days, the ill a quarter contagious from cell 3.
  for (int &d : Zone::duree)
    d = 7;
  Zone::tx_patients_cont = 0.25f;
  const int people[4] = {1, 1, 1, 1};
  const std::vector<double> w = generation_interval(people);
  ASSERT_EQ(static_cast<int>(w.size()), GENERATION_DAYS);
  const double unit = 1.0 / (5 + 3 + 4 * 0.25);
  const double expected[GENERATION_DAYS] = {0,    unit, unit, unit, unit, unit,
                                            unit, unit, unit, unit / 4, unit / 4,
                                            unit / 4, unit / 4};
  for (int s = 0; s < GENERATION_DAYS; ++s)
    EXPECT_NEAR(w[s], expected[s], 1e-12) << "day " << s;
  // Brackets ill for different times weigh by their people.
  Zone::duree[0] = 14;
  const int young_only[4] = {1, 0, 0, 0};
  const std::vector<double> young = generation_interval(young_only);
  EXPECT_GT(young[19], 0);
  EXPECT_EQ(w[19], 0);
  EXPECT_NEAR(std::accumulate(young.begin(), young.end(), 0.0), 1.0, 1e-12);
  for (int k = 0; k < 4; ++k)
    Zone::duree[k] = durations[k];
  Zone::tx_patients_cont = tx;
}

TEST(ReproductionNumber, AboveOneWhileGrowingBelowOneWhileFalling) {
  const National n = national_run(400);
  const int days = static_cast<int>(n.sane.size());
  const std::vector<double> w = generation_interval(n.people);
  const std::vector<double> r = reproduction_number(n.sane.data(), n.contaminated.data(), days, w);
  ASSERT_EQ(static_cast<int>(r.size()), days);
  EXPECT_TRUE(std::isnan(r[0]));
  std::vector<double> infections(days);
  for (int d = 0; d < days; ++d)
    infections[d] = d == 0 ? n.contaminated[0] : n.sane[d - 1] - n.sane[d];
  // New infections smoothed over the week ending on the day.
  auto week = [&](int d) {
    double s = 0;
    for (int i = d - 6; i <= d; ++i)
      s += infections[i];
    return s / 7;
  };
  int growing = 0, falling = 0;
  // From day 8 the weeks leave out day 0 and its seeds; at the tail a few
  // people a day are rounding and travel, not an epidemic.
  for (int d = 8; d < days; ++d) {
    if (week(d - 1) < 100)
      continue;
    const double growth = week(d) / week(d - 1);
    if (growth > 1.01) {
      ++growing;
      EXPECT_GT(r[d], 1.0) << "day " << d;
    } else if (growth < 0.99) {
      ++falling;
      EXPECT_LT(r[d], 1.0) << "day " << d;
    }
  }
  // The run grows, peaks and falls.
  EXPECT_GT(growing, 20);
  EXPECT_GT(falling, 20);
}

TEST(ReproductionNumber, OfAnAreaSumsItsDepartments) {
  const National n = national_run(120);
  const int days = static_cast<int>(n.sane.size());
  const std::vector<double> whole = area_reproduction(test_network(), NATIONAL, days - 1);
  const std::vector<double> direct = reproduction_number(
      n.sane.data(), n.contaminated.data(), days, generation_interval(n.people));
  ASSERT_EQ(whole.size(), direct.size());
  for (int d = 1; d < days; ++d)
    EXPECT_DOUBLE_EQ(whole[d], direct[d]) << "day " << d;
  // Paris alone: its own infections, defined once it has some.
  const std::vector<double> paris = area_reproduction(test_network(), 74, days - 1);
  EXPECT_GT(paris[30], 1.0);
}

TEST(ReproductionNumber, UndefinedWithoutEarlierInfections) {
  const std::vector<double> w = {0, 0.5, 0.5};
  const int sane[4] = {100, 100, 90, 90};
  const int contaminated[4] = {0, 0, 10, 10};
  const std::vector<double> r = reproduction_number(sane, contaminated, 4, w);
  EXPECT_TRUE(std::isnan(r[0]));
  EXPECT_TRUE(std::isnan(r[1]));
  EXPECT_TRUE(std::isnan(r[2])); // infections, but none before them
  EXPECT_DOUBLE_EQ(r[3], 0.0);   // none after ten the day before
}

// Bouches-du-Rhône's epidemic grows on days 10 to 40 while its travellers
// far outnumber its infections. There one contagious person infects, each
// day, the hourly rates times the contagion one person adds (0.75 over the
// population) times the healthy people; over their contagious days, R. Its
// R(t) follows that: without chance to the day's count of new infections
// (whole people, half a person off at most), with chance around it.
TEST(ReproductionNumber, OfADepartmentFollowsItsContagionRates) {
  const struct {
    bool stochastic;
    double each_day, mean;
  } cases[] = {{false, 0.002, 0.01}, {true, 0.15, 0.03}};
  const int dept = 12, days = 41;
  for (const auto &c : cases) {
    SCOPED_TRACE(c.stochastic ? "stochastic" : "deterministic");
    const NumericParams &p = reset_model_state();
    Zone **zones = test_network();
    Zone::stoch = c.stochastic;
    prepare_run(zones, p.init_ctg_z, 66, 55);
    const std::vector<double> sane = sane_at_start(zones, dept, days);
    double hourly = 0;
    for (int h = 0; h < 24; ++h)
      hourly += Zone::pr_inf[location_of(0, 0, h)];
    const double per_healthy =
        contagious_days(depts[dept].tranches) * hourly * 0.75 / zones[dept]->population;

    reset_model_state();
    Zone::stoch = c.stochastic;
    prepare_run(zones, p.init_ctg_z, 66, 55);
    const int last = simulation(zones, days);
    ASSERT_EQ(last, days - 1);
    const std::vector<double> r = area_reproduction(zones, dept, last);
    double sum_r = 0, sum_rates = 0;
    for (int d = 10; d <= 40; ++d) {
      const double rates = per_healthy * sane[d];
      EXPECT_GT(zones[dept]->series[CONTAMINATED][d], zones[dept]->series[CONTAMINATED][d - 1]);
      const double rounding = c.stochastic ? 0 : 0.5 / zones[dept]->new_infections[d];
      EXPECT_NEAR(r[d], rates, (c.each_day + rounding) * rates) << "day " << d;
      sum_r += r[d];
      sum_rates += rates;
    }
    EXPECT_NEAR(sum_r / sum_rates, 1.0, c.mean);
  }
}
