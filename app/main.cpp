// Torvane: an epidemic over the departments of France, on a map.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/ensemble.h"
#include "app/main_window.h"
#include "app/plan_window.h"
#include "app/program_args.h"
#include "app/scenario.h"
#include "app/udata.h"
#include "version.h"
#include "i18n/i18n.h"
#include "params/safe_save.h"

// 0 when what was printed all reached standard output, else 1 with the reason.
static int printed() {
  if (std::fflush(stdout) == 0 && !std::ferror(stdout))
    return 0;
  std::fprintf(stderr, "torvane: cannot write the output: %s\n", std::strerror(errno ? errno : EIO));
  return 1;
}

int main(int argc, char **argv) {
  start_translation_near(argv[0]);
  let_writes_fail_past_the_size_limit();
  // Answered before any display is opened, so that they work anywhere.
  const char *scenario = nullptr;
  switch (parse_program_args(argc, argv, stderr, &scenario)) {
  case ProgramAction::help:
    std::fputs(program_usage(), stdout);
    return printed();
  case ProgramAction::version:
    std::printf("torvane %s\n", TORVANE_VERSION);
    return printed();
  case ProgramAction::error: {
    const char *usage = program_usage();
    std::fwrite(usage, 1, std::strcspn(usage, "\n") + 1, stderr);
    return 2;
  }
  case ProgramAction::run:
    break;
  }
  static UData ud;
  build_application(&ud);
  // The toolkit's own switches are not for this program: argv[0] alone.
  char *args[] = {argv[0], nullptr};
  ud.window->show(1, args);
  if (scenario)
    open_scenario_file(&ud, scenario);
  const int status = Fl::run();
  // Windows closed while an ensemble or a plan is made: their threads end before the program.
  cancel_ensemble(&ud);
  stop_plan(&ud);
  return status;
}
