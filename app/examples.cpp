// File > Examples: each example is a scenario file built into the program;
// opening one applies it as File > Open scenario does, then shows the
// country's deaths, the recorded ones beside them when they are dated.
#include "app/examples.h"

#include <FL/Fl_Widget.H>

#include "app/commands.h"
#include "app/scenario.h"
#include "app/udata.h"
#include "assets/examples.h"
#include "i18n/i18n.h"
#include "params/failure_alert.h"
#include "views/curve_widget.h"

std::string example_text(int e) {
  switch (e) {
  case FRANCE_2020:
    return std::string(reinterpret_cast<const char *>(example_france_2020), example_france_2020_size);
  default:
    return std::string();
  }
}

bool open_example(UData *ud, int e) {
  Scenario s;
  const std::string text = example_text(e);
  const std::string why = text.empty() ? std::string(_("There is no such example.")) : read_scenario(text.c_str(), s);
  if (!why.empty()) {
    alert_failure(why + _("\nNothing was changed."));
    return false;
  }
  apply_scenario(ud, s);
  view_deceased_cb(nullptr, ud);
  if (ud->has_run) {
    curve_cb(ud->map, NATIONAL, 1, ud->last_day);
    // The deaths alone, on their own scale beside the recorded ones.
    if (!ud->curve->state_only)
      ud->curve->toggle(TOGGLE_STATE);
  }
  return true;
}

void example_cb(Fl_Widget *menubar, void *example) {
  open_example(static_cast<UData *>(menubar->user_data()),
               static_cast<int>(reinterpret_cast<fl_intptr_t>(example)));
}
