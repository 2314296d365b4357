// The fast run against the zone-by-zone reference, on states and settings
// far from the defaults, for every build of the inner loops this processor
// runs; runs side by side; and the block stream of uniforms against the
// generator.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "model/fast/kernels.h"
#include "model/fast/run_state.h"
#include "model/territory.h"
#include "model/fast/uniform_stream.h"
#include "model/xorshift_jump.h"
#include "model_state.h"

namespace {

// Everything a run may change, as bytes, so that -0 and 0 differ.
std::vector<unsigned char> state_bytes(Zone **zones) {
  std::vector<unsigned char> out;
  auto put = [&out](const void *p, size_t n) {
    const unsigned char *b = static_cast<const unsigned char *>(p);
    out.insert(out.end(), b, b + n);
  };
  for (int i = 0; i < NB_DEPTS; ++i) {
    const Zone &z = *zones[i];
    put(z.tranche, sizeof z.tranche);
    const int ints[] = {z.population, z.nb_malades, z.nb_contamines, z.nb_decedes, z.nb_immunises,
                        z.nb_sains,   z.nb_hospitalises, z.conf, z.debut_conf, z.duree_conf, z.nb_jours};
    put(ints, sizeof ints);
    put(&z.contagion, sizeof z.contagion);
    for (int s = 0; s < NB_SERIES; ++s)
      put(z.series[s], SERIES_DAYS * sizeof(int));
  }
  put(rand_state, sizeof rand_state);
  put(&transit_sens, sizeof transit_sens);
  return out;
}

struct Saved {
  Tranche tranche[NB_DEPTS][4];
  float contagion[NB_DEPTS];
  int conf[NB_DEPTS], debut[NB_DEPTS], duree[NB_DEPTS];
  uint64_t rand[2];
  unsigned char sens;
};

void save(Zone **zones, Saved &s) {
  for (int i = 0; i < NB_DEPTS; ++i) {
    std::memcpy(s.tranche[i], zones[i]->tranche, sizeof s.tranche[i]);
    s.contagion[i] = zones[i]->contagion;
    s.conf[i] = zones[i]->conf;
    s.debut[i] = zones[i]->debut_conf;
    s.duree[i] = zones[i]->duree_conf;
  }
  s.rand[0] = rand_state[0];
  s.rand[1] = rand_state[1];
  s.sens = transit_sens;
}

void restore(Zone **zones, const Saved &s) {
  for (int i = 0; i < NB_DEPTS; ++i) {
    std::memcpy(zones[i]->tranche, s.tranche[i], sizeof s.tranche[i]);
    zones[i]->contagion = s.contagion[i];
    zones[i]->conf = s.conf[i];
    zones[i]->debut_conf = s.debut[i];
    zones[i]->duree_conf = s.duree[i];
    for (int c = 0; c < NB_SERIES; ++c)
      std::memset(zones[i]->series[c], 0, SERIES_DAYS * sizeof(int));
  }
  rand_state[0] = s.rand[0];
  rand_state[1] = s.rand[1];
  transit_sens = s.sens;
}

// The build of the inner loops a test names, for its duration; builds this
// processor cannot run are skipped.
class FastRunBuild : public testing::TestWithParam<const char *> {
protected:
  void SetUp() override {
    in_use_ = kernels().name;
    if (!select_kernels(GetParam()))
      GTEST_SKIP() << "this processor cannot run the " << GetParam() << " build";
  }
  void TearDown() override { select_kernels(in_use_.c_str()); }

private:
  std::string in_use_;
};

// A run as `simulation` makes it, but refusing the fallback: the fast path
// must take the zones and settings.
int fast_run(Zone **zones, int days) {
  static RunState state;
  RunSeries series;
  series_of(zones, series);
  const int last = state.run(zones, days, rand_state, transit_sens, series);
  if (last != RunState::DECLINED)
    state.store(zones);
  return last;
}

// Runs `days` from the zones' present state with the build in use and with
// the reference; both must leave the same bytes.
void expect_same_as_reference(Zone **zones, int days) {
  static Saved start;
  save(zones, start);
  restore(zones, start);
  const int expected_last = simulation_by_zone(zones, days);
  const std::vector<unsigned char> expected = state_bytes(zones);
  restore(zones, start);
  ASSERT_EQ(fast_run(zones, days), expected_last);
  EXPECT_TRUE(state_bytes(zones) == expected);
}

// Small counts make sources run out early; a few cells are -0, others
// large enough for the draw-by-draw path.
void random_state(Zone **zones, std::mt19937 &rng, bool whole) {
  std::uniform_real_distribution<float> share(0, 1);
  for (int i = 0; i < NB_DEPTS; ++i) {
    Zone &z = *zones[i];
    for (Tranche &b : z.tranche) {
      float *cells = &b.sains;
      const int n = sizeof(Tranche) / sizeof(float);
      for (int c = 0; c < n; ++c) {
        const float scale = c == 0 ? 200000.0f : (rng() % 3 == 0 ? 40.0f : 3000.0f);
        float v = share(rng) * scale;
        cells[c] = whole ? static_cast<float>(static_cast<int>(v)) : v;
        if (rng() % 97 == 0)
          cells[c] = -0.0f;
      }
    }
    if (rng() % 11 == 0)
      z.tranche[rng() % 4].sains = 3.0e7f;
    z.contagion = share(rng) * 0.01f;
    z.conf = static_cast<int>(rng() % NB_POLICIES);
    z.debut_conf = static_cast<int>(rng() % 10);
    z.duree_conf = static_cast<int>(rng() % 20);
  }
  rand_state[0] = (static_cast<uint64_t>(rng()) << 32) | rng();
  rand_state[1] = (static_cast<uint64_t>(rng()) << 32) | rng() | 1;
  transit_sens = static_cast<unsigned char>(rng() % 2);
}

} // namespace

TEST_P(FastRunBuild, DefaultRunsMatchTheReference) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  prepare_run(zones, p.init_ctg_z, 66, 55);
  expect_same_as_reference(zones, 150);
  Zone::stoch = false;
  prepare_run(zones, p.init_ctg_z, 66, 55);
  expect_same_as_reference(zones, 41);
  Zone::stoch = true;
}

TEST_P(FastRunBuild, RandomStatesAndSettingsMatchTheReference) {
  reset_model_state();
  Zone **zones = test_network();
  std::mt19937 rng(20240611);
  for (int round = 0; round < 6; ++round) {
    Zone::stoch = round % 3 != 2;
    Zone::type_conf = round % NB_POLICIES;
    const int durations[][4] = {{7, 8, 10, 14}, {1, 3, 14, 0}, {14, 14, 2, 9}};
    for (int k = 0; k < 4; ++k) {
      Zone::duree[k] = durations[round % 3][k];
      Zone::gravite[k] = 0.1f * static_cast<float>(rng() % 11);
      // Some brackets stay home, some travel a lot.
      Zone::pr_voy[k] = rng() % 4 == 0 ? 0.0f : 0.002f * static_cast<float>(rng() % 60);
      Zone::pr_voy[4 + k] = rng() % 4 == 0 ? 0.0f : 0.001f * static_cast<float>(rng() % 40);
    }
    for (float &rate : Zone::pr_inf)
      rate = 0.01f * static_cast<float>(rng() % 8);
    Zone::tx_patients_cont = 0.1f * static_cast<float>(rng() % 10);
    random_state(zones, rng, Zone::stoch);
    expect_same_as_reference(zones, 25 + round % 2);
  }
  reset_model_state();
}

// Periods over some departments, kept by some of their people, switch each
// zone's state and its share of local travellers as the reference does.
TEST_P(FastRunBuild, TimelinesMatchTheReference) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  Measures &m = Zone::measures;
  m.count = 3;
  m.period[0].compliance = 0.6f;
  m.period[1].policy = FULL;
  m.period[1].start = 5;
  m.period[1].length = 25;
  m.period[1].compliance = 0.85f;
  m.period[1].everywhere = false;
  for (int i : {3, 12, 74, 91, 92})
    m.period[1].depts.set(i);
  m.period[2].policy = SOFT;
  m.period[2].start = 60;
  m.period[2].length = 20;
  Zone::type_conf = SOFT;
  for (bool stoch : {true, false}) {
    Zone::stoch = stoch;
    prepare_run(zones, p.init_ctg_z, 30, 20);
    expect_same_as_reference(zones, 100);
  }
  reset_model_state();
}

// What one run gives: its series, last day, generator state and direction.
struct Outcome {
  std::vector<int> series = std::vector<int>(NB_DEPTS * NB_SERIES * SERIES_DAYS);
  int last = 0;
  uint64_t rand[2] = {};
  unsigned char sens = 0;

  RunSeries &pointers(RunSeries &p) {
    for (int i = 0; i < NB_DEPTS; ++i)
      for (int s = 0; s < NB_SERIES; ++s)
        p[i][s] = series.data() + (i * NB_SERIES + s) * SERIES_DAYS;
    return p;
  }
};

INSTANTIATE_TEST_SUITE_P(Builds, FastRunBuild, testing::Values("generic", "avx2", "avx512"),
                         [](const testing::TestParamInfo<const char *> &build) { return std::string(build.param); });

// Every setting inside the ranges the program accepts runs on the fast path
// (a decline would silently fall back to the reference).
TEST(FastRun, TakesEverySettingTheProgramAccepts) {
  struct Case {
    bool stoch;
    int type_conf, duree, q_start, q_length;
    float rate; // travel fractions, lethality, contagious share, contagion rates
  };
  const Case cases[] = {
      {true, 0, 1, 0, 1, 0.0f},    {true, 1, 14, 180, 90, 1.0f}, {true, 2, 7, 0, 90, 0.5f},
      {false, 0, 14, 66, 55, 1.0f}, {false, 1, 1, 1, 1, 0.0f},   {false, 2, 10, 180, 1, 0.05f},
  };
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  for (const Case &c : cases) {
    Zone::stoch = c.stoch;
    Zone::type_conf = c.type_conf;
    for (int k = 0; k < NB_TRANCHES; ++k) {
      Zone::duree[k] = c.duree;
      Zone::gravite[k] = c.rate;
      Zone::pr_voy[k] = Zone::pr_voy[NB_TRANCHES + k] = c.rate;
    }
    for (float &rate : Zone::pr_inf)
      rate = c.rate;
    Zone::tx_patients_cont = c.rate;
    prepare_run(zones, p.init_ctg_z, c.q_start, c.q_length);
    EXPECT_NE(fast_run(zones, 3), RunState::DECLINED) << &c - cases;
  }
  reset_model_state();
}

// Runs side by side, each in its own state, from the same prepared zones:
// each gives what the program's run gives from its generator state and
// direction, and the zones, rand_state and transit_sens stay as they were.
TEST(RunState, RunsSideBySideFromTheSameZones) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  for (const bool stoch : {true, false}) {
    Zone::stoch = stoch;
    Zone::type_conf = 1;
    prepare_run(zones, p.init_ctg_z, 20, 30);
    static Saved prepared;
    save(zones, prepared);
    constexpr int RUNS = 4, DAYS = 181;
    Outcome expected[RUNS], got[RUNS];
    for (int r = 0; r < RUNS; ++r) {
      restore(zones, prepared);
      rand_state[0] = 0x9E3779B97F4A7C15ULL * (r + 1);
      rand_state[1] = 0xBF58476D1CE4E5B9ULL * (r + 3);
      transit_sens = static_cast<unsigned char>(r % 2);
      got[r].rand[0] = rand_state[0];
      got[r].rand[1] = rand_state[1];
      got[r].sens = transit_sens;
      expected[r].last = simulation(zones, DAYS);
      for (int i = 0; i < NB_DEPTS; ++i)
        for (int s = 0; s < NB_SERIES; ++s)
          std::memcpy(expected[r].series.data() + (i * NB_SERIES + s) * SERIES_DAYS, zones[i]->series[s],
                      SERIES_DAYS * sizeof(int));
      expected[r].rand[0] = rand_state[0];
      expected[r].rand[1] = rand_state[1];
      expected[r].sens = transit_sens;
    }
    restore(zones, prepared);
    const std::vector<unsigned char> before = state_bytes(zones);
    std::vector<std::thread> threads;
    for (int r = 0; r < RUNS; ++r)
      threads.emplace_back([&, r] {
        auto state = std::make_unique<RunState>();
        RunSeries series;
        got[r].last = state->run(zones, DAYS, got[r].rand, got[r].sens, got[r].pointers(series));
      });
    for (std::thread &t : threads)
      t.join();
    EXPECT_TRUE(state_bytes(zones) == before) << stoch;
    for (int r = 0; r < RUNS; ++r) {
      EXPECT_EQ(got[r].last, expected[r].last) << stoch << r;
      EXPECT_TRUE(got[r].series == expected[r].series) << stoch << r;
      EXPECT_EQ(got[r].rand[0], expected[r].rand[0]) << stoch << r;
      EXPECT_EQ(got[r].rand[1], expected[r].rand[1]) << stoch << r;
      EXPECT_EQ(got[r].sens, expected[r].sens) << stoch << r;
    }
  }
  reset_model_state();
}

// Reads of every size, and restarts in the middle of a block.
TEST(FastRun, StreamGivesTheGeneratorsUniformsAndState) {
  static UniformStream stream;
  reset_model_state();
  std::mt19937 rng(7);
  long taken = 0;
  for (int restart = 0; restart < 3; ++restart) {
    stream.start(rand_state);
    for (int read = 0; read < 1500; ++read) {
      const int n = static_cast<int>(rng() % (UniformStream::MAX_PEEK + 1));
      const float *u = stream.peek(n);
      const int take = n == 0 ? 0 : static_cast<int>(rng() % (n + 1));
      for (int i = 0; i < take; ++i)
        ASSERT_EQ(u[i], Zone::uniform()) << taken + i;
      stream.skip(take);
      taken += take;
      uint64_t state[2];
      stream.state(state);
      ASSERT_EQ(state[0], rand_state[0]) << taken;
      ASSERT_EQ(state[1], rand_state[1]) << taken;
    }
  }
  EXPECT_GT(taken, 10L * UniformStream::BLOCK);
}

TEST(FastRun, JumpsLandWhereStepsDo) {
  for (uint64_t n : {0ULL, 1ULL, 2ULL, 1000ULL, 16640ULL, 123457ULL}) {
    uint64_t a0 = 0x0044E2068BF01FB7ULL, a1 = 0x012BB113D13EAF7FULL;
    uint64_t b0 = a0, b1 = a1;
    for (uint64_t i = 0; i < n; ++i)
      xorshift_next(a0, a1);
    jump(b0, b1, jump_polynomial(n));
    EXPECT_EQ(a0, b0) << n;
    EXPECT_EQ(a1, b1) << n;
  }
}
