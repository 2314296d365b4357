// Headless runner: batch runs, data export and fits.
#include <cstdio>

#include "cli/cli_inputs.h"
#include "cli/fit_cli.h"
#include "cli/sim_cli.h"
#include "version.h"
#include "i18n/i18n.h"
#include "params/safe_save.h"

// Returns 2 for arguments that do not parse, and 1 when the help or version text could not be
// written.
int main(int argc, char **argv) {
  start_translation_near(argv[0]);
  let_writes_fail_past_the_size_limit();
  // Tested before parse_sim_options, because a fit has its own options and its own parser.
  if (is_fit_command(argc, argv))
    return fit_main(argc, argv, stdout, stderr);
  SimOptions o;
  if (!parse_sim_options(argc, argv, o, stderr)) {
    std::fputs(sim_usage().c_str(), stderr);
    return 2;
  }
  if (o.help) {
    std::fputs(sim_usage().c_str(), stdout);
    std::fputs(fit_usage().c_str(), stdout);
    return output_written(stdout, stderr) ? 0 : 1;
  }
  if (o.version) {
    std::printf("torvane-sim %s\n", TORVANE_VERSION);
    return output_written(stdout, stderr) ? 0 : 1;
  }
  return run_sim(o, stdout, stderr);
}
