/*
 * Checks one zone of the epidemic model and the table that places people by policy and hour. Tests
 * that run a zone call reset_model_state() first, because rand_state, stoch, pr_inf and type_conf
 * are shared between zones and the tests change them without putting them back. A test then fills
 * a Zone with reset(), writes its registers by hand, and moves it with iteration(t) for an hour or
 * counts it with stats(t) at a day boundary. The policy test needs no zone: it compares the lookup
 * functions with hours written out in full.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "model/policies.h"
#include "model/territory.h"
#include "model_state.h"

namespace {

// Number of generator outputs between two states.
long draws_between(const uint64_t before[2], const uint64_t after[2]) {
  // The walk below moves the shared generator itself, so its live state is kept here and put back
  // before returning; without that, counting would change the draws of the next iteration.
  uint64_t saved[2] = {rand_state[0], rand_state[1]};
  rand_state[0] = before[0];
  rand_state[1] = before[1];
  long n = 0;
  // Equal states give 0. The cap ends the walk when `after` is not met, and the huge count then
  // fails the caller's comparison instead of hanging.
  while ((rand_state[0] != after[0] || rand_state[1] != after[1]) && n < 100000000) {
    Zone::myrandom();
    ++n;
  }
  rand_state[0] = saved[0];
  rand_state[1] = saved[1];
  return n;
}

} // namespace

TEST(Zone, GeneratorStartsWithTheKnownOutputs) {
  reset_model_state();
  EXPECT_EQ(Zone::myrandom(), 0x03565BAE17E50B83ULL);
  EXPECT_EQ(Zone::myrandom(), 0x8D146B597C36BEB9ULL);
  // Replays the same stream, so uniform() is checked on the two outputs above: each is the 64-bit
  // output divided by 2^64, as 0x8D14... / 2^64 = 0.551.
  reset_model_state();
  EXPECT_FLOAT_EQ(Zone::uniform(), 0.0130364708f);
  EXPECT_FLOAT_EQ(Zone::uniform(), 0.5510928f);
}

TEST(Zone, StochasticHoursDrawFourTimesAndEightOnTheDayStep) {
  reset_model_state();
  Zone z;
  z.reset(depts[74].tranches);
  z.contagion = 0;
  for (int t = 0; t < 50; ++t) {
    const uint64_t before[2] = {rand_state[0], rand_state[1]};
    z.iteration(t);
    const uint64_t after[2] = {rand_state[0], rand_state[1]};
    // Hours 24 and 48 take the day step. Hour 0 is also a multiple of 24 but expects 4, as no day
    // has passed yet.
    EXPECT_EQ(draws_between(before, after), t >= 24 && t % 24 == 0 ? 8 : 4) << "hour " << t;
  }
  Zone::stoch = false;
  const uint64_t before[2] = {rand_state[0], rand_state[1]};
  for (int t = 0; t < 50; ++t)
    z.iteration(t);
  // The state is two words, and both must stand still: a deterministic run may not use up any
  // draws.
  EXPECT_EQ(rand_state[0], before[0]);
  EXPECT_EQ(rand_state[1], before[1]);
}

TEST(Zone, SeededPeopleWalkThroughTheRegisters) {
  reset_model_state();
  Zone::stoch = false;
  // With no new infections the counts below can only come from the 65 people seeded.
  Zone::pr_inf[0] = Zone::pr_inf[1] = Zone::pr_inf[2] = 0;
  Zone z;
  z.reset(depts[74].tranches);
  z.tranche[1].contamines[0] = 65;
  for (int t = 0; t < 24 * 8; ++t) {
    z.iteration(t);
    // iteration(t) covers hour t, so the day closes one hour later: t = 23 gives boundary 24, day
    // 1.
    int boundary = t + 1;
    if (boundary % 24 != 0)
      continue;
    z.stats(boundary);
    const int day = boundary / 24;
    if (day <= 5) {
      // The registers shift at t = 24, 48, 72 and 96, so the group is in contamines[0] on day 1
      // and contamines[4] on day 5. The shift at t = 120 makes them ill, in malades[0] on day 6.
      EXPECT_FLOAT_EQ(z.tranche[1].contamines[day - 1], 65) << "day " << day;
      EXPECT_EQ(z.nb_malades, 0);
    }
    // Checked through day 8: from day 6 the same 65 people count both here and in nb_malades.
    EXPECT_EQ(z.nb_contamines, 65) << "day " << day;
    if (day == 6) {
      EXPECT_FLOAT_EQ(z.tranche[1].malades[0], 65);
      EXPECT_EQ(z.nb_malades, 65);
    }
  }
}

TEST(Zone, CountsTruncateEachPartialSum) {
  reset_model_state();
  Zone z;
  const int empty[4] = {0, 0, 0, 1};
  z.reset(empty);
  // The halves add up to one person, yet 0 is expected below: the sum is cut to an integer after
  // each register, so 0.5 becomes 0 twice.
  z.tranche[0].contamines[0] = 0.5f;
  z.tranche[0].contamines[1] = 0.5f;
  int t = 24;
  EXPECT_TRUE(z.stats(t)); // half people count as nobody
  EXPECT_EQ(z.nb_contamines, 0);
  EXPECT_FLOAT_EQ(z.contagion, 0);

  z.tranche[2].malades[4] = 50;
  EXPECT_FALSE(z.stats(t));
  EXPECT_EQ(z.nb_contamines, 0); // 50 x 1 % of the ill stays below one person
  EXPECT_EQ(z.nb_malades, 50);
  // Hour 24 closes the first day, which is stored at index 0.
  EXPECT_EQ(z.series[3][0], 50);
  EXPECT_EQ(z.nb_jours, 1);

  int off_boundary = 25;
  // Hour 25 is no day boundary, so stats() neither recounts, leaving the old 50, nor reports that
  // nobody is left. Asking again at hour 24 does both.
  z.tranche[2].malades[4] = 0;
  EXPECT_FALSE(z.stats(off_boundary));
  EXPECT_EQ(z.nb_malades, 50);
  EXPECT_TRUE(z.stats(t));
}

TEST(Zone, ContagionFollowsTheCountedContaminated) {
  reset_model_state();
  Zone z;
  z.reset(depts[0].tranches);
  z.tranche[1].contamines[2] = 1000;
  int t = 48;
  z.stats(t);
  // 750 / 583974 is about 0.00128. The comparison is exact, so the expected value is worked out in
  // double and narrowed once at the end.
  EXPECT_EQ(z.contagion, static_cast<float>(1000.0 * 0.75 / 583974.0));
}

TEST(Zone, QuarantineSwitchesAtDayBoundaries) {
  struct Case {
    int type, start, length;
    const char *states; // conf after the boundary of days 1..6
  } cases[] = {
      {1, 2, 3, "011100"}, {2, 0, 3, "220000"}, {2, 1, 3, "222000"},
      {1, 0, 1, "000000"}, {0, 1, 3, "000000"},
  };
  // Quarantine holds on day d while start <= d < start + length. Start 2 with length 3 covers days
  // 2 to 4, "011100"; start 0 loses day 0, which lies before the first boundary, leaving "220000";
  // start 0 with length 1 therefore never shows.
  for (const Case &c : cases) {
    reset_model_state();
    Zone::type_conf = c.type;
    Zone z;
    z.reset(depts[0].tranches);
    z.debut_conf = c.start;
    z.duree_conf = c.length;
    std::string got;
    for (int d = 1; d <= 6; ++d) {
      int t = 24 * d;
      z.stats(t);
      got += static_cast<char>('0' + z.conf);
    }
    EXPECT_EQ(got, c.states) << c.type << " " << c.start << " " << c.length;
  }
}

TEST(Zone, PolicyTableHoldsTheSchedulesAndTravelRule) {
  // A bracket's day: its hours at work and in transport, the others at home.
  struct Day {
    std::vector<int> work, transport;
  };
  using Brackets = std::array<Day, NB_TRANCHES>;
  const auto every = [](const Day &d) {
    Brackets b;
    b.fill(d);
    return b;
  };
  const Day without_quarantine = {{14, 15, 16, 17, 18, 19, 20, 21, 22}, {13, 23}};
  struct Case {
    Policy policy;
    const char *runner_name;
    Brackets days; // bracket k's day in days[k]
    bool local_travel;
  } cases[] = {
      {NO_QUARANTINE, "none", every(without_quarantine), true},
      {SOFT, "soft", every({{14, 15, 16, 19, 20, 21, 22}, {}}), false},
      {FULL, "full", every({{14}, {}}), false},
  };
  // A policy added to the enum stops the test here until it gets a row.
  ASSERT_EQ(std::size(cases), static_cast<size_t>(NB_POLICIES));
  for (const Case &c : cases) {
    EXPECT_EQ(policy_named(c.runner_name), c.policy);
    EXPECT_EQ(sends_local_travellers(c.policy), c.local_travel) << c.runner_name;
    for (int h = 0; h < HOURS_A_DAY; ++h) {
      const auto in = [h](const std::vector<int> &hours) {
        return std::find(hours.begin(), hours.end(), h) != hours.end();
      };
      int common = -1; // every bracket's location, or NB_LOCATIONS when they differ
      for (int k = 0; k < NB_TRANCHES; ++k) {
        const Day &d = c.days[static_cast<size_t>(k)];
        const Location want = in(d.work) ? WORK : in(d.transport) ? TRANSPORT : HOME;
        EXPECT_EQ(location_of(c.policy, k, h), want)
            << c.runner_name << " bracket " << k << " hour " << h;
        // Starts from the first bracket's location and keeps it while the others agree. Once it is
        // NB_LOCATIONS no location equals it, so it stays there.
        common = common < 0 || common == want ? want : NB_LOCATIONS;
      }
      EXPECT_EQ(common_location(c.policy, h), common) << c.runner_name << " hour " << h;
    }
  }
  // An unknown name gives -1, which is_policy() refuses, so the two can be chained.
  EXPECT_EQ(policy_named("partial"), -1);
  EXPECT_FALSE(is_policy(NB_POLICIES));
  EXPECT_FALSE(is_policy(-1));
}
