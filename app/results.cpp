// Results display, the date of a day, replay and the View commands.
#include "app/results.h"

#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Window.H>

#include <cstdio>
#include <ctime>

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/main_window.h"
#include "app/reference.h"
#include "app/start_date.h"
#include "app/udata.h"
#include "model/territory.h"
#include "model/zone.h"
#include "views/curve_widget.h"
#include "views/map_widget.h"

const char *const etat_fmt[6] = {"sane",       "immunised", "contaminated",
                                 "ill people", "deceased",  "hospitalised"};

const char *date(int offset, bool recorded) {
  static char text[32];
  std::tm day = {};
  if (recorded) {
    day.tm_year = 2020 - 1900;
    day.tm_mon = 6;
    day.tm_mday = 13;
  } else {
    const std::time_t now = std::time(nullptr);
    const std::tm *local = std::localtime(&now);
    day.tm_year = local->tm_year;
    day.tm_mon = local->tm_mon;
    day.tm_mday = local->tm_mday;
  }
  // Noon keeps daylight saving changes from moving the calendar day.
  day.tm_hour = 12;
  day.tm_mday += offset;
  day.tm_isdst = -1;
  std::mktime(&day);
  std::strftime(text, sizeof text, "%d/%m/%Y", &day);
  return text;
}

bool curves_follow(UData *ud) {
  return ud->dept >= -1 && ud->curve && ud->curve->window() && ud->curve->window()->visible();
}

// An ensemble's heading: its national median and 5-95 % range on the day.
static void ensemble_heading(UData *ud, int day) {
  const ShownEnsemble &e = *ud->ensemble;
  const ResultSet &r = e.set;
  std::snprintf(ud->map->heading, sizeof ud->map->heading,
                "Ensemble of %d, seed %llu (%s): %d %s, 90 %% between %d and %d%s",
                e.settings.members, static_cast<unsigned long long>(e.settings.seed),
                run_date(ud, day), r.at(r.mid, FRANCE, ud->etat, day), etat_fmt[ud->etat],
                r.at(r.lo, FRANCE, ud->etat, day), r.at(r.hi, FRANCE, ud->etat, day),
                reference_suffix(ud, day));
  ud->map->redraw();
}

void show_results(UData *ud, int day) {
  long long sum = 0;
  for (int i = 0; i < NB_DEPTS; ++i) {
    depts[i].valeur = ud->ensemble ? ud->ensemble->set.at(ud->ensemble->set.mid, i, ud->etat, day)
                                   : ud->zones[i]->series[ud->etat][day];
    sum += depts[i].valeur;
  }
  if (curves_follow(ud))
    curve_cb(ud->map, ud->dept, 1, day);
  if (ud->ensemble) {
    ensemble_heading(ud, day);
    return;
  }
  std::snprintf(ud->map->heading, sizeof ud->map->heading, "%s (%s): %lld %s%s",
                Zone::stoch ? "Simulation" : "Deterministic run", run_date(ud, day), sum,
                etat_fmt[ud->etat], reference_suffix(ud, day));
  ud->map->redraw();
}

void replay_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  const int day = static_cast<int>(ud->day_slider->value());
  if (real_results) {
    if (day >= 0 && day <= 117)
      show_real_results(ud, day);
  } else if (ud->has_run && day >= 0 && day <= ud->last_day) {
    show_results(ud, day);
  }
}

void show_again(UData *ud) {
  const int day = static_cast<int>(ud->day_slider->value());
  if (real_results)
    show_real_results(ud, day);
  else if (ud->has_run)
    show_results(ud, day);
  else if (curves_follow(ud))
    curve_cb(ud->map, ud->dept, 1, day);
}

void update(UData *ud) {
  rebuild_menu_bar(ud);
  ud->day_slider->maximum(ud->last_day);
  ud->day_slider->value(ud->last_day);
  real_results = false;
  if (ud->has_run)
    show_results(ud, ud->last_day);
}

static void view(void *data, int etat) {
  UData *ud = static_cast<UData *>(data);
  ud->etat = etat;
  update(ud);
}

void view_deceased_cb(Fl_Widget *, void *ud) { view(ud, DECEASED); }
void view_contagious_cb(Fl_Widget *, void *ud) { view(ud, CONTAMINATED); }
void view_hospitalised_cb(Fl_Widget *, void *ud) { view(ud, HOSPITALISED); }
void view_ill_cb(Fl_Widget *, void *ud) { view(ud, ILL); }
