// "&Options..." and the dialog's hooks: Submit applies the values and runs.
#include <FL/Fl_Double_Window.H>

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/plan_window.h"
#include "app/udata.h"
#include "params/parameters.h"

void param_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  Parameters *p = ud->params;
  Fl_Window *win = p->window();
  // Centred on the main window at each opening: a 400-pixel dialog over a 1000-pixel window at x
  // 100 goes to 100 + 300 = 400.
  win->position(ud->window->x() + (ud->window->w() - p->w()) / 2,
                ud->window->y() + (ud->window->h() - p->h()) / 2);
  win->show();
}

// The work under way ends before copy_to_model() writes the settings, and the restart follows so
// that the run uses them.
void valider_callback(Parameters *p) {
  p->window()->hide();
  cancel_ensemble(static_cast<UData *>(p->user_data));
  stop_plan(static_cast<UData *>(p->user_data));
  copy_to_model(*p);
  restart_cb(nullptr, p->user_data);
}

void abandonner_callback(Parameters *p) { p->window()->hide(); }
