// Runs that go on from the point kept before a period of measures are the
// runs from day 0, byte for byte.
#include <gtest/gtest.h>

#include <vector>

#include "fit/france_2020.h"
#include "fit/period_points.h"
#include "model/network.h"
#include "model/run.h"
#include "model/seeds.h"
#include "model_state.h"
#include "views/calendar.h"

namespace {

struct Outcome {
  int last;
  std::vector<int> series; ///< every series of every zone, entries 0..last
};

class Runs {
public:
  Runs(bool stoch) : zones_(build_separate_network()), stoch_(stoch) {
    const DeathData data = recorded_deaths_2020();
    settings_ = default_fit_settings(reset_model_state(), data);
    use_measures_2020(settings_, data);
    settings_.method = stoch ? FIT_STOCHASTIC : FIT_DETERMINISTIC;
    series_of(zones_, series_);
  }
  ~Runs() {
    for (int i = 0; i < NB_DEPTS; ++i)
      delete zones_[i];
    delete[] zones_;
  }

  // Member `member` of `t` for `days` days, from day 0 or through `points`.
  Outcome run(const Trial &t, int member, int days, PeriodPoints *points) {
    prepare_run(zones_, settings_.params.init_ctg_z, settings_.q_date - t.start,
                settings_.q_length);
    RunSettings s;
    params_to_settings(trial_params(settings_.params, t, settings_.shape), s);
    s.stoch = stoch_;
    s.type_conf = settings_.policy;
    s.measures = trial_measures(settings_, t);
    s.hd = capitals_entry(zones_);
    uint64_t draws[2] = {};
    if (stoch_)
      member_start_state(settings_.seed, static_cast<uint64_t>(member), draws);
    Outcome out;
    if (points) {
      out.last = points->go(state_, zones_, days, draws, series_, s,
                            {t.start, t.contagion, t.lethality_76, member});
    } else {
      unsigned char sens = 0;
      out.last = state_.run(zones_, days, draws, sens, series_, s);
    }
    for (int i = 0; i < NB_DEPTS; ++i)
      for (int k = 0; k < NB_SERIES; ++k)
        out.series.insert(out.series.end(), series_[i][k], series_[i][k] + out.last + 1);
    return out;
  }

private:
  Zone **zones_;
  bool stoch_;
  FitSettings settings_;
  RunSeries series_;
  RunState state_;
};

Trial trial(double c0, double c1, int start = days_from_civil(2020, 2, 5)) {
  Trial t;
  t.start = start;
  t.contagion = 2.0;
  t.lethality_76 = 20;
  t.compliance[0] = c0;
  t.compliance[1] = c1;
  return t;
}

} // namespace

TEST(FitPeriodPoints, ARunGoingOnFromAKeptPointIsTheRunFromDayZero) {
  const int days = 160;
  // In turn: nothing kept; the soft regime's compliance alone changed
  // (from the day before 11/05); the lockdown's too (from the day before
  // 17/03); another start date (nothing shared); shorter and longer runs.
  const struct {
    Trial t;
    int member, days;
    long resumed; ///< runs gone on from a kept point so far
  } cases[] = {
      {trial(0.7, 0.4), 0, days, 0},
      {trial(0.7, 0.9), 0, days, 1},
      {trial(0.3, 0.9), 0, days, 2},
      {trial(0.3, 0.9, days_from_civil(2020, 2, 9)), 0, days, 2},
      {trial(0.3, 0.5, days_from_civil(2020, 2, 9)), 1, days, 2},
      {trial(0.3, 0.2, days_from_civil(2020, 2, 9)), 1, 400, 3},
      {trial(0.3, 0.2, days_from_civil(2020, 2, 9)), 1, 60, 4},
      {trial(0.3, 0.2, days_from_civil(2020, 2, 9)), 1, 20, 4},
  };
  for (bool stoch : {false, true}) {
    Runs runs(stoch);
    PeriodPoints points;
    for (const auto &c : cases) {
      const Outcome whole = runs.run(c.t, c.member, c.days, nullptr);
      const Outcome resumed = runs.run(c.t, c.member, c.days, &points);
      EXPECT_EQ(resumed.last, whole.last) << stoch << " " << c.t.compliance[1];
      EXPECT_TRUE(resumed.series == whole.series) << stoch << " " << c.t.compliance[1];
      EXPECT_EQ(points.resumed(), c.resumed) << stoch;
    }
  }
}
