// Headless runner: batch runs and data export.
#include <cstdio>

#include "app/sim_cli.h"
#include "app/version.h"

int main(int argc, char **argv) {
  SimOptions o;
  if (!parse_sim_options(argc, argv, o, stderr)) {
    std::fputs(sim_usage(), stderr);
    return 2;
  }
  if (o.help) {
    std::fputs(sim_usage(), stdout);
    return 0;
  }
  if (o.version) {
    std::printf("torvane-sim %s\n", TORVANE_VERSION);
    return 0;
  }
  return run_sim(o, stdout, stderr);
}
