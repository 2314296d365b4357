// Quarantine policy and simulation method: each change starts a new run.
#include <FL/Fl_Pack.H>
#include <FL/Fl_Sys_Menu_Bar.H>
#include <FL/Fl_Value_Slider.H>

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/main_window.h"
#include "app/plan_window.h"
#include "app/udata.h"
#include "app/window_layout.h"
#include "model/policies.h"
#include "model/zone.h"

void choose_policy(UData *ud, int policy) {
  // The members read the model's settings: they stop before any changes.
  cancel_ensemble(ud);
  stop_plan(ud);
  const Fl_Menu_Item *menu = ud->menubar->menu();
  // The menu's radio mark is moved here too, because choose_policy() is also called from outside
  // the menu, as when a cell of the plan window is clicked.
  for (int i = 0; menu && i < ud->menubar->size(); ++i)
    if (menu[i].callback() == policy_cb && menu[i].argument() == policy)
      const_cast<Fl_Menu_Item &>(menu[i]).setonly();
  Zone::type_conf = policy;
  Fl_Widget *rows[2] = {ud->q_start->parent(), ud->q_length->parent()};
  // The total is built up from ud->height rather than from the window's present size: two rows of
  // 30 pixels give ud->height + 60, and with both hidden it is ud->height alone.
  int h = ud->height;
  for (Fl_Widget *row : rows) {
    if (policy == NO_QUARANTINE) {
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

void policy_cb(Fl_Widget *menubar, void *policy) {
  choose_policy(static_cast<UData *>(menubar->user_data()),
                static_cast<int>(reinterpret_cast<fl_intptr_t>(policy)));
}

// The ensemble and the plan end before Zone::stoch changes, and restart_cb() comes last so that
// the new run uses the new method.
static void set_method(void *ud, bool stochastic) {
  cancel_ensemble(static_cast<UData *>(ud));
  stop_plan(static_cast<UData *>(ud));
  Zone::stoch = stochastic;
  rebuild_menu_bar(static_cast<UData *>(ud));
  restart_cb(nullptr, ud);
}

void stoch_cb(Fl_Widget *, void *ud) { set_method(ud, true); }
void determ_cb(Fl_Widget *, void *ud) { set_method(ud, false); }
