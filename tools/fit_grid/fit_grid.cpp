// The coarse grid the fit must beat on the built-in recorded deaths: start
// dates every 2 days over the range searched, contagion factors on 40 log
// steps, 76+ lethalities on 40 log steps. Prints the grid's lowest point,
// or, given trials as START CONTAGION LETHALITY, the objective of each.
// With --stochastic, trials given are scored as the mean of the fit's 10 members.
//   fit_grid [--threads N] [--national] [--stochastic] [YYYY-MM-DD FACTOR PERCENT]...
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

#include "fit/calendar.h"
#include "fit/death_data.h"
#include "fit/trial.h"
#include "params/param_form.h"
#include "views/calendar.h"

namespace {

constexpr int STEP_DAYS = 2;
constexpr int STEPS = 40;
constexpr double LOWEST_LETHALITY = 0.1; ///< percent; the highest is 100

struct Best {
  Trial trial;
  double objective = HUGE_VAL;
};

} // namespace

int main(int argc, char **argv) {
  int threads = 1;
  FitLevel level = FIT_DEPARTMENT;
  FitMethod method = FIT_DETERMINISTIC;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    if (!std::strcmp(argv[i], "--threads") && i + 1 < argc)
      threads = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--national"))
      level = FIT_NATIONAL;
    else if (!std::strcmp(argv[i], "--stochastic"))
      method = FIT_STOCHASTIC;
  }
  const DeathData data = recorded_deaths_2020();
  ParamForm form;
  form.charger_valeurs_defaut();
  NumericParams params;
  form.stockage_valeurs(params);
  FitSettings s = default_fit_settings(params, data);
  s.level = level;
  s.method = method;

  if (i < argc) {
    for (; i + 2 < argc; i += 3) {
    Trial t;
    if (!parse_iso_date(argv[i], t.start))
      return 2;
    t.contagion = std::atof(argv[i + 1]);
    t.lethality_76 = std::atof(argv[i + 2]);
    std::printf("%s,%.6g,%.6g,%.6f\n", argv[i], t.contagion, t.lethality_76,
                TrialRunner(s, data).objective(t));
    }
    return 0;
  }

  std::vector<int> starts;
  for (int d = data.first_date; d >= data.first_date - START_SEARCH_DAYS; d -= STEP_DAYS)
    starts.push_back(d);
  std::vector<Best> best(static_cast<size_t>(threads));
  std::vector<std::unique_ptr<TrialRunner>> runners;
  for (int t = 0; t < threads; ++t)
    runners.push_back(std::make_unique<TrialRunner>(s, data));
  auto work = [&](int t) {
    for (size_t k = static_cast<size_t>(t); k < starts.size(); k += static_cast<size_t>(threads))
      for (int c = 0; c < STEPS; ++c)
        for (int l = 0; l < STEPS; ++l) {
          Trial trial;
          trial.start = starts[k];
          trial.contagion = MIN_CONTAGION * std::pow(MAX_CONTAGION / MIN_CONTAGION, c / (STEPS - 1.0));
          trial.lethality_76 = LOWEST_LETHALITY * std::pow(100 / LOWEST_LETHALITY, l / (STEPS - 1.0));
          const double f = runners[t]->objective(trial);
          if (f < best[t].objective)
            best[t] = {trial, f};
        }
  };
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t)
    helpers.emplace_back(work, t);
  work(0);
  for (std::thread &h : helpers)
    h.join();
  Best lowest;
  for (const Best &b : best)
    if (b.objective < lowest.objective)
      lowest = b;
  std::printf("grid lowest: start %s, contagion %.4f, lethality_76 %.2f, objective %.6f (%zu runs)\n",
              iso_date(lowest.trial.start).c_str(), lowest.trial.contagion, lowest.trial.lethality_76,
              lowest.objective, starts.size() * STEPS * STEPS);
  return 0;
}
