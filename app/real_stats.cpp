// The recorded hospital deaths of 2020 shown the way runs are shown.
#include <FL/Fl_Value_Slider.H>

#include <cstdio>

#include "app/commands.h"
#include "app/play.h"
#include "app/results.h"
#include "app/udata.h"
#include "assets/recorded_stats.h"
#include "i18n/i18n.h"
#include "model/territory.h"
#include "views/map_widget.h"

// Copies one recorded day into the departments' values, totals it for the heading, and lets the
// slider run over the recorded days.
bool real_results = false;

void show_real_results(UData *ud, int day) {
  long long sum = 0;
  for (int i = 0; i < NB_DEPTS; ++i) {
    // Each department has a row of NB_RECORDED_DAYS values: day 3 of department 2 is at 2 *
    // NB_RECORDED_DAYS + 3.
    depts[i].valeur = _stats[i * NB_RECORDED_DAYS + day];
    sum += depts[i].valeur;
  }
  ud->map->marked.reset();
  if (curves_follow(ud))
    curve_cb(ud->map, ud->dept, 1, day);
  // Dates count back from the last recorded day, which is offset 0; the day before it is -1.
  std::snprintf(ud->map->heading, sizeof ud->map->heading, _("Real statistics (%s): %s Deceased"),
                date(day - (NB_RECORDED_DAYS - 1), true), grouped(sum).c_str());
  ud->map->redraw();
}

void real_stats_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  stop_play();
  ud->day_slider->maximum(NB_RECORDED_DAYS - 1);
  ud->day_slider->value(NB_RECORDED_DAYS - 1);
  real_results = true;
  show_real_results(ud, NB_RECORDED_DAYS - 1);
}
