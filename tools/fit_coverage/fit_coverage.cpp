// Checks the fit's 95 % intervals: 20 data sets, each one stochastic member
// (seeds 1001 to 1020, none of them the fit's own) at known values, fitted
// stochastically and deterministically; prints each fit's values and
// intervals and, per quantity, how many intervals hold the true value.
//   fit_coverage [--sets N] [--threads N]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "fit/calendar.h"
#include "fit/death_data.h"
#include "fit/fit_search.h"
#include "fit/profiles.h"
#include "params/param_form.h"
#include "views/calendar.h"

namespace {

constexpr uint64_t FIRST_SEED = 1001;

bool holds(const Profile &p, double truth) { return p.low <= truth && truth <= p.high; }

} // namespace

int main(int argc, char **argv) {
  int sets = 20, threads = 0;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--sets"))
      sets = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--threads"))
      threads = std::atoi(argv[i + 1]);
  }
  // The recorded dates to the end of April: runs half as long.
  DeathData dates = recorded_deaths_2020();
  dates.last_date = days_from_civil(2020, 4, 30);
  ParamForm form;
  form.charger_valeurs_defaut();
  NumericParams params;
  form.stockage_valeurs(params);
  Trial truth;
  truth.start = days_from_civil(2020, 2, 10);
  truth.contagion = 2.0;
  truth.lethality_76 = 10;

  int held[2][NB_FIT_QUANTITIES] = {};
  std::printf("set,method,start,low,high,contagion,low,high,lethality_76,low,high,objective\n");
  for (int k = 0; k < sets; ++k) {
    FitSettings made = default_fit_settings(params, dates);
    made.method = FIT_STOCHASTIC;
    made.members = 1;
    made.seed = FIRST_SEED + static_cast<uint64_t>(k);
    const DeathData data =
        TrialRunner(made, dates).simulated_deaths(truth, dates.first_date, dates.last_date);
    for (int m = 0; m < 2; ++m) {
      FitSettings s = default_fit_settings(params, data);
      s.method = m == 0 ? FIT_STOCHASTIC : FIT_DETERMINISTIC;
      s.threads = threads;
      const FitResult r = fit_deaths(s, data);
      const Profiles p = profile_fit(s, data, r.best, r.objective);
      const Profile &a = p.of[FIT_START], &b = p.of[FIT_CONTAGION], &c = p.of[FIT_LETHALITY_76];
      std::printf("%d,%s,%s,%s,%s,%.4f,%.4f,%.4f,%.2f,%.2f,%.2f,%.6f\n", k + 1,
                  m == 0 ? "stochastic" : "deterministic", iso_date(r.best.start).c_str(),
                  iso_date(static_cast<int>(std::floor(a.low))).c_str(),
                  iso_date(static_cast<int>(std::ceil(a.high))).c_str(), r.best.contagion, b.low,
                  b.high, r.best.lethality_76, c.low, c.high, r.objective);
      std::fflush(stdout);
      held[m][FIT_START] += std::floor(a.low) <= truth.start && truth.start <= std::ceil(a.high);
      held[m][FIT_CONTAGION] += holds(b, truth.contagion);
      held[m][FIT_LETHALITY_76] += holds(c, truth.lethality_76);
    }
  }
  for (int m = 0; m < 2; ++m)
    std::printf("%s: the intervals hold the start in %d of %d, the contagion factor in %d, the "
                "76+ lethality in %d\n",
                m == 0 ? "stochastic" : "deterministic", held[m][FIT_START], sets,
                held[m][FIT_CONTAGION], held[m][FIT_LETHALITY_76]);
  return 0;
}
