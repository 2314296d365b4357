#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstring>
#include <thread>
#include <vector>

#include "changing_settings.h"
#include "model/ensemble.h"
#include "model/r_spread.h"
#include "model/seeds.h"
#include "model/spread.h"
#include "model/territory.h"
#include "model_state.h"
#include "thread_count.h"

namespace {

// Few contaminated people and low contagion: members die out on different days.
NumericParams dying_out() {
  NumericParams p = reset_model_state();
  p.ctg_rt[0] = 0.002f;
  p.ctg_rt[1] = 0.1f;
  p.ctg_rt[2] = 0.2f;
  std::fill(p.init_ctg_z, p.init_ctg_z + NB_DEPTS, 0);
  p.init_ctg_z[47] = 3;
  copy_to_model(p);
  return p;
}

EnsembleSettings settings(const int *init_ctg_z, int members, int days) {
  EnsembleSettings s;
  s.members = members;
  s.seed = 20260315;
  s.init_ctg_z = init_ctg_z;
  s.q_start = 66;
  s.q_length = 55;
  s.days = days;
  return s;
}

// A member's series over the ensemble's length, its last day carried on.
std::vector<int> carried(const Ensemble &e, int m, int slot, int state) {
  std::vector<int> v;
  for (int d = 0; d < e.length(); ++d)
    v.push_back(e.at(m, slot, state, d));
  return v;
}

} // namespace

TEST(Seeds, SplitMix64SequenceAndMemberStates) {
  struct Case {
    uint64_t seed, n, out;
  } cases[] = {
      {0, 1, 0xe220a8397b1dcdafULL},        {0, 2, 0x6e789e6aa1b965f4ULL},
      {0, 3, 0x06c45d188009454fULL},        {1234567, 1, 6457827717110365317ULL},
      {1234567, 2, 3203168211198807973ULL}, {1234567, 3, 9817491932198370423ULL},
  };
  for (const Case &c : cases)
    EXPECT_EQ(splitmix64(c.seed, c.n), c.out) << c.seed << " output " << c.n;

  uint64_t state[2];
  member_start_state(1234567, 1, state);
  EXPECT_EQ(state[0], 9817491932198370423ULL);
  EXPECT_EQ(state[1], splitmix64(1234567, 4));
  member_start_state(~0ULL, 9999, state);
  EXPECT_EQ(state[0], splitmix64(~0ULL, 19999));
  EXPECT_EQ(state[1], splitmix64(~0ULL, 20000));
}

TEST(Spread, NearestRankQuantilesOnAHandMadeTable) {
  struct Case {
    std::vector<int> values;
    double mean;
    int p5, p50, p95;
  } cases[] = {
      {{42}, 42.0, 42, 42, 42},
      {{7, 3}, 5.0, 3, 3, 7},
      {{2, 9, 4}, 5.0, 2, 4, 9},
      {{1, 2}, 1.5, 1, 1, 2},
      {{-5, 0, 5, 10}, 2.5, -5, 0, 10},
      // 20 values: ranks 1, 10, 19.
      {{20, 1, 19, 2, 18, 3, 17, 4, 16, 5, 15, 6, 14, 7, 13, 8, 12, 9, 11, 10}, 10.5, 1, 10, 19},
      {{2147483647, 2147483647}, 2147483647.0, 2147483647, 2147483647, 2147483647},
  };
  for (Case &c : cases) {
    const Spread s = spread_of(c.values.data(), static_cast<int>(c.values.size()));
    EXPECT_DOUBLE_EQ(s.mean, c.mean);
    EXPECT_EQ(s.p5, c.p5);
    EXPECT_EQ(s.p50, c.p50);
    EXPECT_EQ(s.p95, c.p95);
  }

  struct Rank {
    int percent, n, rank;
  } ranks[] = {{5, 1, 1},       {50, 1, 1},        {95, 1, 1},      {5, 100, 5}, {50, 100, 50},
               {95, 100, 95},   {95, 101, 96},     {5, 21, 2},      {50, 7, 4},  {95, 20, 19},
               {5, 10000, 500}, {95, 10000, 9500}, {95, 9999, 9500}};
  for (const Rank &r : ranks)
    EXPECT_EQ(nearest_rank(r.percent, r.n), r.rank) << r.percent << "% of " << r.n;

  // The ranks of the hundred values 1..100, shuffled.
  std::vector<int> hundred(100);
  for (int i = 0; i < 100; ++i)
    hundred[i] = (i * 37) % 100 + 1;
  const Spread h = spread_of(hundred.data(), 100);
  EXPECT_EQ(h.p5, 5);
  EXPECT_EQ(h.p50, 50);
  EXPECT_EQ(h.p95, 95);
  EXPECT_DOUBLE_EQ(h.mean, 50.5);
}

// Many days at once give each day's spread alone, for ensembles below, at
// and above the sorting network's sizes, members of different lengths
// carrying their last values, days beyond a whole block of sixteen, and
// values that keep, shuffle, reverse or tie the members' order.
TEST(Spread, ManyDaysAtOnceEqualEachDayAlone) {
  for (int n : {1, 2, 7, 100, 128, 1024, 1500}) {
    const int days = 53;
    std::vector<std::vector<int>> members(n);
    std::vector<const int *> series(n);
    std::vector<int> lengths(n);
    for (int m = 0; m < n; ++m) {
      lengths[m] = 1 + (m * 37) % days;
      for (int d = 0; d < lengths[m]; ++d) {
        const int drift = ((m * 7919) % 101) * d + (m * d * 31) % 17;
        members[m].push_back(d == 30             ? 4
                             : d >= 20 && d < 25 ? -drift
                             : m % 3             ? drift
                                                 : INT_MAX - d);
      }
      series[m] = members[m].data();
    }
    std::vector<Spread> got(days);
    DaySpreads(n).compute(series.data(), lengths.data(), days, got.data());
    std::vector<int> values(n);
    for (int d = 0; d < days; ++d) {
      for (int m = 0; m < n; ++m)
        values[m] = members[m][std::min(d, lengths[m] - 1)];
      const Spread alone = spread_of(values.data(), n);
      ASSERT_EQ(got[d].p5, alone.p5) << n << " members, day " << d;
      ASSERT_EQ(got[d].p50, alone.p50) << n << " members, day " << d;
      ASSERT_EQ(got[d].p95, alone.p95) << n << " members, day " << d;
      ASSERT_DOUBLE_EQ(got[d].mean, alone.mean) << n << " members, day " << d;
    }
  }
}

TEST(Ensemble, MembersEndingEarlyCarryTheirLastDay) {
  const NumericParams p = dying_out();
  Zone **zones = test_network();
  const std::vector<int> areas = {NATIONAL, 47};
  Ensemble e;
  e.run(zones, settings(p.init_ctg_z, 12, 300), areas);
  ASSERT_EQ(e.members(), 12);

  int shortest = e.length(), longest = 0;
  for (int m = 0; m < e.members(); ++m) {
    shortest = std::min(shortest, e.last_day(m) + 1);
    longest = std::max(longest, e.last_day(m) + 1);
  }
  EXPECT_EQ(e.length(), longest);
  ASSERT_LT(shortest, longest) << "the members should end on different days";
  ASSERT_LT(longest, 300);

  for (int m = 0; m < e.members(); ++m)
    for (int slot = 0; slot < 2; ++slot)
      for (int s = 0; s < NB_SERIES; ++s) {
        const int last = e.last_day(m);
        for (int d = last + 1; d < e.length(); ++d)
          ASSERT_EQ(e.at(m, slot, s, d), e.series(m, slot, s)[last])
              << "member " << m << " state " << s << " day " << d;
      }
  // A member that died out has nobody contagious or ill on its last day.
  for (int m = 0; m < e.members(); ++m) {
    EXPECT_EQ(e.at(m, 0, 2, e.length() - 1), 0);
    EXPECT_EQ(e.at(m, 0, 3, e.length() - 1), 0);
  }
}

TEST(Ensemble, AMemberRunAloneEqualsItselfInTheEnsemble) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  const int days = 60;
  const EnsembleSettings s = settings(p.init_ctg_z, 5, days);
  const std::vector<int> areas = {NATIONAL, 74, 19};
  Ensemble e;
  e.run(zones, s, areas);

  const int per_member = static_cast<int>(areas.size()) * NB_SERIES * days;
  for (int k : {4, 0, 2}) {
    std::vector<int> alone(per_member);
    const int last =
        run_member(zones, s, k, areas.data(), static_cast<int>(areas.size()), alone.data());
    EXPECT_EQ(last, e.last_day(k));
    for (size_t slot = 0; slot < areas.size(); ++slot)
      for (int st = 0; st < NB_SERIES; ++st) {
        const int *own = alone.data() + (slot * NB_SERIES + st) * days;
        EXPECT_EQ(carried(e, k, static_cast<int>(slot), st),
                  std::vector<int>(own, own + e.length()))
            << "member " << k << " area " << slot;
      }
  }
  // The members differ from each other: each has its own draws.
  EXPECT_NE(carried(e, 0, 0, 2), carried(e, 1, 0, 2));

  // A length below one day runs one day.
  Ensemble short_one;
  ASSERT_TRUE(short_one.run(zones, settings(p.init_ctg_z, 2, 0), {74}));
  EXPECT_EQ(short_one.length(), 1);
  EXPECT_EQ(short_one.series(1, 0, 0)[0], e.series(1, 1, 0)[0]);

  // Member 0 is a restart from the seed's first state.
  start_as_member(s.seed, 0);
  prepare_run(zones, p.init_ctg_z, s.q_start, s.q_length);
  ASSERT_EQ(simulation(zones, days), e.last_day(0));
  EXPECT_TRUE(std::equal(zones[74]->series[4], zones[74]->series[4] + e.last_day(0) + 1,
                         e.series(0, 1, 4)));
}

TEST(Ensemble, LeavesTheProgramsRecordAsItWas) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  Zone::stoch = false;
  prepare_run(zones, p.init_ctg_z, 66, 55);
  const int last = simulation(zones, 31);
  auto record = [zones] {
    std::vector<unsigned char> bytes;
    for (int i = 0; i < NB_DEPTS; ++i) {
      const Zone &z = *zones[i];
      const unsigned char *t = reinterpret_cast<const unsigned char *>(z.tranche);
      bytes.insert(bytes.end(), t, t + sizeof z.tranche);
      const int ints[] = {z.population,   z.nb_malades, z.nb_contamines,   z.nb_decedes,
                          z.nb_immunises, z.nb_sains,   z.nb_hospitalises, z.conf,
                          z.debut_conf,   z.duree_conf, z.nb_jours};
      const unsigned char *b = reinterpret_cast<const unsigned char *>(ints);
      bytes.insert(bytes.end(), b, b + sizeof ints);
      const unsigned char *c = reinterpret_cast<const unsigned char *>(&z.contagion);
      bytes.insert(bytes.end(), c, c + sizeof z.contagion);
      for (int s = 0; s < NB_SERIES; ++s) {
        const unsigned char *v = reinterpret_cast<const unsigned char *>(z.series[s]);
        bytes.insert(bytes.end(), v, v + SERIES_DAYS * sizeof(int));
      }
    }
    const unsigned char *r = reinterpret_cast<const unsigned char *>(rand_state);
    bytes.insert(bytes.end(), r, r + sizeof rand_state);
    bytes.push_back(transit_sens);
    bytes.push_back(Zone::stoch);
    return bytes;
  };
  const std::vector<unsigned char> before = record();
  EXPECT_EQ(zones[74]->nb_jours, last + 1);

  Ensemble e;
  ASSERT_TRUE(e.run(zones, settings(p.init_ctg_z, 3, 40), {NATIONAL}));
  EXPECT_TRUE(record() == before);
  // The members themselves are stochastic whatever the program's method.
  EXPECT_NE(carried(e, 0, 0, 2), carried(e, 1, 0, 2));

  std::vector<int> alone(NB_SERIES * 40);
  const int area = NATIONAL;
  EXPECT_EQ(run_member(zones, settings(p.init_ctg_z, 3, 40), 1, &area, 1, alone.data()),
            e.last_day(1));
  EXPECT_TRUE(record() == before);

  // Settings a run on its own state does not take: no ensemble, nothing changed.
  Zone::type_conf = NB_POLICIES;
  EXPECT_FALSE(e.run(zones, settings(p.init_ctg_z, 3, 40), {NATIONAL}));
  EXPECT_EQ(e.members(), 0);
  Zone::type_conf = 0;
  EXPECT_TRUE(record() == before);
  reset_model_state();
}

// The window reads the model's settings while an ensemble is made on a
// thread of its own (a plan started, curves opened): the members' method
// is theirs alone, the program's stays as it is.
TEST(Ensemble, LeavesTheModelsMethodAloneWhileItRuns) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  Zone::stoch = false;
  std::atomic<int> done{0};
  EnsembleSettings s = settings(p.init_ctg_z, 8, 120);
  s.threads = 1;
  s.done = &done;
  Ensemble e;
  bool ran = false;
  std::thread maker([&] { ran = e.run(zones, s, {NATIONAL}); });
  // Once a member has run, the others are still to come.
  while (done.load() < 1)
    std::this_thread::yield();
  const bool seen = zone_settings().stoch;
  maker.join();
  EXPECT_TRUE(ran);
  EXPECT_FALSE(seen);
  EXPECT_FALSE(Zone::stoch);
  reset_model_state();
}

// The window may change its settings while an ensemble it started runs on
// a thread of its own: the members and their R(t) keep the settings read
// before it started.
TEST(Ensemble, TheWindowsSettingsChangingMeanwhileChangeNothing) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  EnsembleSettings s = settings(p.init_ctg_z, 6, 120);
  s.threads = 2;
  s.model = zone_settings();
  const std::vector<int> areas = {NATIONAL, 74};
  Ensemble alone, meanwhile;
  std::vector<std::vector<double>> r_alone[2], r_meanwhile[2];
  ASSERT_TRUE(alone.run(zones, s, areas));
  for (int slot = 0; slot < 2; ++slot)
    r_alone[slot] = members_r(alone, slot);
  bool ran = false;
  while_settings_change([&] {
    ran = meanwhile.run(zones, s, areas);
    for (int slot = 0; ran && slot < 2; ++slot)
      r_meanwhile[slot] = members_r(meanwhile, slot);
  });
  ASSERT_TRUE(ran);
  ASSERT_EQ(meanwhile.members(), alone.members());
  ASSERT_EQ(meanwhile.length(), alone.length());
  for (int m = 0; m < alone.members(); ++m)
    for (int slot = 0; slot < 2; ++slot) {
      for (int state = 0; state < NB_SERIES; ++state)
        EXPECT_EQ(carried(meanwhile, m, slot, state), carried(alone, m, slot, state)) << m << " " << slot;
      // R(t) is NaN where undefined: the same bits.
      const std::vector<double> &a = r_alone[slot][m], &b = r_meanwhile[slot][m];
      ASSERT_EQ(a.size(), b.size());
      EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(double)), 0) << m << " " << slot;
    }
  reset_model_state();
}

TEST(Ensemble, MoreThreadsThanProcessorsRunOnTheProcessors) {
  const NumericParams p = dying_out();
  Zone **zones = test_network();
  std::atomic<bool> running{true};
  std::atomic<int> most{0};
  std::thread watcher([&] {
    while (running) {
      most = std::max(most.load(), process_threads());
      std::this_thread::yield();
    }
  });
  // This thread, the watcher, and any a sanitizer's runtime keeps.
  const int before = process_threads();
  EnsembleSettings s = settings(p.init_ctg_z, 48, 120);
  s.threads = 48;
  Ensemble e;
  EXPECT_TRUE(e.run(zones, s, {NATIONAL}));
  running = false;
  watcher.join();
  // The run's helpers beside this thread.
  EXPECT_LE(most - before, usable_processors() - 1);
}
