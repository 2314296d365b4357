// Torvane: an epidemic over the departments of France, on a map.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

#include "app/ensemble.h"
#include "app/main_window.h"
#include "app/udata.h"

int main(int, char **argv) {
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
