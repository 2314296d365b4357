// Quarantine policy and simulation method: each change starts a new run.
#include <FL/Fl_Pack.H>
#include <FL/Fl_Value_Slider.H>

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/main_window.h"
#include "app/udata.h"
#include "app/window_layout.h"
#include "model/zone.h"

static void set_quarantine(void *data, int type) {
  UData *ud = static_cast<UData *>(data);
  // The members read the model's settings: they stop before any changes.
  cancel_ensemble(ud);
  Zone::type_conf = type;
  Fl_Widget *rows[2] = {ud->q_start->parent(), ud->q_length->parent()};
  int h = ud->height;
  for (Fl_Widget *row : rows) {
    if (type == 0) {
      row->hide();
    } else {
      row->show();
      h += row->h();
    }
  }
  resize_main_window(ud, ud->width, h);
  rebuild_menu_bar(ud);
  restart_cb(nullptr, ud);
}

void conf_none_cb(Fl_Widget *, void *ud) { set_quarantine(ud, 0); }
void conf_soft_cb(Fl_Widget *, void *ud) { set_quarantine(ud, 1); }
void conf_full_cb(Fl_Widget *, void *ud) { set_quarantine(ud, 2); }

static void set_method(void *ud, bool stochastic) {
  cancel_ensemble(static_cast<UData *>(ud));
  Zone::stoch = stochastic;
  rebuild_menu_bar(static_cast<UData *>(ud));
  restart_cb(nullptr, ud);
}

void stoch_cb(Fl_Widget *, void *ud) { set_method(ud, true); }
void determ_cb(Fl_Widget *, void *ud) { set_method(ud, false); }
