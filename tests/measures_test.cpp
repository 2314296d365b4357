// Periods of measures: what an unkept or absent period leaves alone, what
// compliance does between none and the policy, where a regional period
// acts, and the checks of a timeline.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "model/measures.h"
#include "model_state.h"

namespace {

Period period(int policy, int start, int length, float compliance, std::vector<int> covered = {}) {
  Period p;
  p.policy = policy;
  p.start = start;
  p.length = length;
  p.compliance = compliance;
  p.everywhere = covered.empty();
  for (int i : covered)
    p.depts.set(static_cast<size_t>(i));
  return p;
}

Measures timeline(std::vector<Period> periods) {
  Measures m;
  for (const Period &p : periods)
    m.period[m.count++] = p;
  return m;
}

// A run's settings: the first period as the sliders give it, and the timeline.
struct RunCase {
  int policy, q_start, q_length;
  Measures measures;
};

constexpr int DAYS = 120;
constexpr int PARIS = 74, SEINE_SAINT_DENIS = 92; // department indices

// Runs from the program's start and calls `read` on the zones and the last day.
template <typename Read> void run(const RunCase &s, bool stoch, bool reference, Read read) {
  const NumericParams &p = reset_model_state();
  Zone::stoch = stoch;
  Zone::type_conf = s.policy;
  Zone::measures = s.measures;
  Zone **zones = test_network();
  prepare_run(zones, p.init_ctg_z, s.q_start, s.q_length);
  const int last = reference ? simulation_by_zone(zones, DAYS) : simulation(zones, DAYS);
  read(zones, last);
  reset_model_state();
}

// Every zone's series, the last day, the generator and the travel direction.
std::vector<long long> outcome(const RunCase &s, bool stoch, bool reference = false) {
  std::vector<long long> out;
  run(s, stoch, reference, [&out](Zone **zones, int last) {
    out = {last, static_cast<long long>(rand_state[0]), static_cast<long long>(rand_state[1]),
           transit_sens};
    for (int i = 0; i < NB_DEPTS; ++i)
      for (int c = 0; c < NB_SERIES; ++c)
        out.insert(out.end(), zones[i]->series[c], zones[i]->series[c] + last + 1);
  });
  return out;
}

// Deceased on the last day of a deterministic run, in department `dept` or the country.
long long deceased(const RunCase &s, int dept = NATIONAL) {
  long long total = 0;
  run(s, false, false, [&](Zone **zones, int) {
    for (int i = 0; i < NB_DEPTS; ++i)
      if (dept == NATIONAL || dept == i)
        total += zones[i]->nb_decedes;
  });
  return total;
}

} // namespace

// A period nobody keeps is as if it were not there, byte for byte; a
// second period, even unkept, makes runs switch states by the timeline.
TEST(Measures, AnUnkeptPeriodChangesNothing) {
  const RunCase cases[][2] = {
      {{FULL, 30, 40, {}},
       {FULL, 30, 40, timeline({period(FULL, 30, 40, 1), period(SOFT, 80, 10, 0)})}},
      {{NO_QUARANTINE, 30, 40, {}}, {FULL, 30, 40, timeline({period(FULL, 30, 40, 0)})}},
      {{SOFT, 10, 50, {}},
       {SOFT, 10, 50, timeline({period(SOFT, 10, 50, 1), period(FULL, 60, 30, 0, {PARIS})})}},
  };
  for (bool stoch : {true, false})
    for (const auto &c : cases) {
      SCOPED_TRACE(testing::Message() << c[1].measures.count << " periods"
                                      << (stoch ? ", stochastic" : ", deterministic"));
      EXPECT_TRUE(outcome(c[0], stoch) == outcome(c[1], stoch));
    }
}

// Compliance moves the deaths between none and the policy kept by all.
TEST(Measures, ComplianceLiesBetweenNoneAndThePolicy) {
  auto full_kept_by = [](float c) {
    return deceased({FULL, 30, 60, timeline({period(FULL, 30, 60, c)})});
  };
  const long long none = deceased({NO_QUARANTINE, 30, 60, {}}), all = full_kept_by(1);
  const long long most = full_kept_by(0.8f), half = full_kept_by(0.5f);
  EXPECT_EQ(all, deceased({FULL, 30, 60, {}}));
  EXPECT_LT(all, most);
  EXPECT_LT(most, half);
  EXPECT_LT(half, none);
}

// A regional period acts where it is: a lockdown of Paris alone saves
// Parisians, fewer elsewhere, and a later national period adds to it.
TEST(Measures, ARegionalPeriodActsWhereItIs) {
  const RunCase none{NO_QUARANTINE, 0, 1, {}};
  const RunCase paris{NO_QUARANTINE, 0, 1, timeline({period(NO_QUARANTINE, 0, 1, 1), period(FULL, 20, 60, 1, {PARIS})})};
  const long long paris_none = deceased(none, PARIS), paris_locked = deceased(paris, PARIS);
  EXPECT_LT(paris_locked, paris_none * 9 / 10);
  const long long next_none = deceased(none, SEINE_SAINT_DENIS);
  const long long next_locked = deceased(paris, SEINE_SAINT_DENIS);
  EXPECT_LT(next_none - next_locked, paris_none - paris_locked);
  RunCase then = paris;
  then.measures.period[then.measures.count++] = period(SOFT, 90, 20, 0.7f);
  EXPECT_LT(deceased(then), deceased(paris));
}

TEST(Measures, StateOnEachDay) {
  const Measures m =
      timeline({period(FULL, 10, 5, 0.9f, {PARIS}), period(SOFT, 12, 10, 0.5f), period(FULL, 30, 5, 0)});
  struct Case {
    int zone, day, conf;
    float compliance;
  } cases[] = {
      {PARIS, 9, NO_QUARANTINE, 1}, {PARIS, 10, FULL, 0.9f}, {PARIS, 14, FULL, 0.9f},
      {PARIS, 15, SOFT, 0.5f},      {0, 12, SOFT, 0.5f},     {0, 11, NO_QUARANTINE, 1},
      {0, 22, NO_QUARANTINE, 1},    {0, 31, NO_QUARANTINE, 1},
  };
  for (const Case &c : cases) {
    // The first period's days are the zone's own, as the sliders set them.
    const MeasureState s = measure_state(m, FULL, 10, 5, c.zone, c.day);
    EXPECT_EQ(s.conf, c.conf) << c.zone << " on day " << c.day;
    EXPECT_EQ(s.compliance, c.compliance) << c.zone << " on day " << c.day;
    EXPECT_EQ(period_in_force(m, c.zone, c.day) < 0, c.conf == NO_QUARANTINE);
  }
  // Without a policy chosen the first period is not in force.
  EXPECT_EQ(measure_state(m, NO_QUARANTINE, 10, 5, PARIS, 11).conf, NO_QUARANTINE);
  EXPECT_TRUE(single_quarantine(Measures()));
  EXPECT_TRUE(single_quarantine(timeline({period(SOFT, 1, 2, 1)})));
  EXPECT_FALSE(single_quarantine(timeline({period(SOFT, 1, 2, 0.99f)})));
  EXPECT_FALSE(single_quarantine(timeline({period(SOFT, 1, 2, 1, {3})})));
  const Measures first = with_first_period(Measures(), SOFT, 66, 55);
  EXPECT_EQ(first.count, 1);
  EXPECT_EQ(first.period[0].end(), 121);
}

TEST(Measures, FaultsNameThePeriod) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    Measures m;
    const char *fault; // part of the message, or null when sound
  } cases[] = {
      {timeline({period(FULL, 66, 55, 1)}), nullptr},
      {timeline({period(FULL, 10, 10, 1, {PARIS}), period(SOFT, 15, 5, 1, {0})}), nullptr},
      {timeline({period(FULL, 10, 10, 1), period(SOFT, 20, 5, 1)}), nullptr},
      // Periods never in force clash with none; days of no quarantine are free.
      {timeline({period(NO_QUARANTINE, 66, 55, 1), period(SOFT, 70, 5, 1)}), nullptr},
      {timeline({period(FULL, 10, 10, 0), period(SOFT, 15, 5, 1)}), nullptr},
      {timeline({period(NO_QUARANTINE, 190, 55, 1)}), nullptr},
      {timeline({period(FULL, 10, 10, 1), period(7, 30, 5, 1)}), "period 2: unknown policy"},
      {timeline({period(FULL, -1, 10, 1)}), "period 1: its first day"},
      {timeline({period(FULL, 200, 10, 1)}), "period 1: its first day"},
      {timeline({period(FULL, 10, 0, 1)}), "period 1: its length"},
      {timeline({period(FULL, 150, 51, 1)}), "period 1: its length"},
      {timeline({period(FULL, 10, 10, 1.5f)}), "compliance"},
      {timeline({period(FULL, 10, 10, nan)}), "compliance"},
      {timeline({period(FULL, 10, 10, 1, {PARIS}), period(SOFT, 19, 5, 1, {0, PARIS})}),
       "periods 1 and 2 both cover department 75 on day 19"},
  };
  Measures none_covered = timeline({period(FULL, 10, 10, 1)});
  none_covered.period[0].everywhere = false;
  char buf[200];
  for (const Case &c : cases) {
    const char *fault = measures_fault(c.m, 200, buf, sizeof buf);
    if (!c.fault)
      EXPECT_EQ(fault, nullptr) << fault;
    else
      EXPECT_NE(std::string(fault ? fault : "").find(c.fault), std::string::npos)
          << (fault ? fault : "sound") << " for " << c.fault;
  }
  EXPECT_NE(measures_fault(none_covered, 200, buf, sizeof buf), nullptr);
}
