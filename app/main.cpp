// Torvane: an epidemic over the departments of France, on a map.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

#include <cstdio>
#include <cstring>

#include "app/ensemble.h"
#include "app/main_window.h"
#include "app/program_args.h"
#include "app/udata.h"
#include "version.h"

int main(int argc, char **argv) {
  // Answered before any display is opened, so that they work anywhere.
  switch (parse_program_args(argc, argv, stderr)) {
  case ProgramAction::help:
    std::fputs(program_usage(), stdout);
    return 0;
  case ProgramAction::version:
    std::printf("torvane %s\n", TORVANE_VERSION);
    return 0;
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
  const int status = Fl::run();
  // Windows closed while an ensemble is made: its threads end before the program.
  cancel_ensemble(&ud);
  return status;
}
