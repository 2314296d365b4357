// Headless runner: batch runs, data export and fits.
#include <cstdio>

#include "cli/fit_cli.h"
#include "cli/sim_cli.h"
#include "version.h"

int main(int argc, char **argv) {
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
