// Headless runner: batch runs, data export and fits.
#include <cstdio>

#include "app/fit_cli.h"
#include "app/sim_cli.h"
#include "app/version.h"
#include "i18n/i18n.h"

// Sorts the command line into a fit, a refusal, help, version or a model run, tested in that
// order; a refusal prints the usage on stderr and returns 2.
int main(int argc, char **argv) {
  // Comes before the parsing, whose messages may need the translation.
  start_translation_near(argv[0]);
  if (is_fit_command(argc, argv))
    return fit_main(argc, argv, stdout, stderr);
  SimOptions o;
  if (!parse_sim_options(argc, argv, o, stderr)) {
    std::fputs(sim_usage(), stderr);
    return 2;
  }
  if (o.help) {
    std::fputs(sim_usage(), stdout);
    std::fputs(fit_usage(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("torvane-sim %s\n", TORVANE_VERSION);
    return 0;
  }
  return run_sim(o, stdout, stderr);
}
