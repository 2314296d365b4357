// Runs with random parameter sets inside the accepted ranges never count
// anyone below zero nor make people up.
#include <gtest/gtest.h>

#include <dirent.h>

#include <random>
#include <string>
#include <vector>

#include "model_state.h"
#include "params/param_file.h"
#include "population_property.h"

namespace {

int population(int dept) {
  const int *t = depts[dept].tranches;
  return t[0] + t[1] + t[2] + t[3];
}

// A numeric set as stockage_valeurs can give it: every value in its range.
NumericParams random_params(std::mt19937 &gen) {
  std::uniform_real_distribution<float> percent(0, 100);
  std::uniform_int_distribution<int> days(1, 14), pick(0, 3);
  // Edges are where faults hide: a quarter of the values sit on one.
  auto edgy = [&](float v) { return pick(gen) == 0 ? (pick(gen) < 2 ? 0.f : 100.f) : v; };
  NumericParams p;
  for (int k = 0; k < 4; ++k) {
    p.leth_rt[k] = edgy(percent(gen));
    p.ill_dur[k] = days(gen);
    p.travel[k][0] = edgy(percent(gen));
    p.travel[k][1] = edgy(percent(gen));
  }
  for (float &r : p.ctg_rt)
    r = edgy(percent(gen));
  p.ill_cont_rt = edgy(percent(gen));
  p.sev_frm_rt = edgy(percent(gen));
  p.sim_length = 12;
  for (int i = 0; i < NB_DEPTS; ++i) {
    std::uniform_int_distribution<int> count(0, population(i));
    p.init_ctg_z[i] = pick(gen) == 0 ? (pick(gen) == 0 ? population(i) : count(gen)) : 0;
  }
  return p;
}

} // namespace

TEST(Population, NeverNegativeNeverGrowingForAnyAcceptedParameters) {
  std::mt19937 gen(20261215);
  Zone **zones = test_network();
  for (int trial = 0; trial < 200; ++trial) {
    reset_model_state();
    const NumericParams p = random_params(gen);
    copy_to_model(p);
    Zone::stoch = trial % 2 == 0;
    Zone::type_conf = trial / 2 % NB_POLICIES;
    prepare_run(zones, p.init_ctg_z, 3, 4);
    const int last = simulation(zones, p.sim_length);
    const std::string fault = population_fault(zones, last, people_at_start(p.init_ctg_z));
    EXPECT_EQ(fault, "") << "trial " << trial << (Zone::stoch ? " stochastic" : " deterministic")
                         << ", ctg_rt " << p.ctg_rt[0] << " " << p.ctg_rt[1] << " " << p.ctg_rt[2]
                         << ", travel " << p.travel[1][0] << " " << p.travel[1][1];
  }
}

// Inputs the parameter fuzz target found telling, as files a colleague could pass on.
TEST(Population, TellingParameterFilesKeepTheProperty) {
  const std::string dir = TORVANE_FIXTURES "/params";
  std::vector<std::string> files;
  if (DIR *d = opendir(dir.c_str())) {
    while (dirent *e = readdir(d))
      if (e->d_name[0] != '.')
        files.push_back(dir + "/" + e->d_name);
    closedir(d);
  }
  ASSERT_FALSE(files.empty());
  Zone **zones = test_network();
  for (const std::string &path : files) {
    for (const bool stochastic : {true, false}) {
      reset_model_state();
      ParamForm form;
      testing::internal::CaptureStderr();
      load_param_file(path, form);
      NumericParams p;
      form.stockage_valeurs(p);
      testing::internal::GetCapturedStderr();
      copy_to_model(p);
      Zone::stoch = stochastic;
      prepare_run(zones, p.init_ctg_z, 3, 4);
      const int last = simulation(zones, 8);
      EXPECT_EQ(population_fault(zones, last, people_at_start(p.init_ctg_z)), "") << path;
    }
  }
}
