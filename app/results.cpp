// Results display, the date of a day, replay and the View commands.
#include "app/results.h"

#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Window.H>

#include <array>
#include <cstdio>

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/heading_texts.h"
#include "app/measure_texts.h"
#include "app/main_window.h"
#include "app/udata.h"
#include "model/series.h"
#include "i18n/i18n.h"
#include "model/territory.h"
#include "model/zone.h"
#include "views/curve_widget.h"
#include "views/map_widget.h"

namespace {

// Turns one day of the current results into department values, marks, curves and a heading. When a
// run exists, show_again and update both lead to show_results: the first keeps the slider's day,
// the second moves to the last day. The View commands set ud->etat and go through update, which
// also leaves the recorded statistics. An ensemble, when there is one, replaces the zones as the
// source of the numbers.
constexpr std::array<const char *, NB_SERIES> shown_names() {
  std::array<const char *, NB_SERIES> names{};
  for (int s = 0; s < NB_SERIES; ++s)
    names[s] = SERIES_TABLE[s].shown_name;
  return names;
}

constexpr std::array<const char *, NB_SERIES> SHOWN_NAMES = shown_names();

} // namespace

// The names are kept untranslated here; the headings pass each one through _() as they are
// written.
const char *const *const etat_fmt = SHOWN_NAMES.data();

bool curves_follow(UData *ud) {
  // A dept below -1 means nothing is chosen. The pointers are tested from left to right before
  // visible() is called.
  return ud->dept >= -1 && ud->curve && ud->curve->window() && ud->curve->window()->visible();
}

// An ensemble's heading: its national median and 5-95 % range on the day.
static void ensemble_heading(UData *ud, int day) {
  // Needs ud->ensemble to be set. The figures come from the national series, because the sum of
  // the departments' medians is in general not the median of the national total.
  const ShownEnsemble &e = *ud->ensemble;
  const ResultSet &r = e.set;
  std::snprintf(ud->map->heading, sizeof ud->map->heading,
                _("Ensemble of %d, seed %llu (%s): %s %s, 90 %% between %s and %s%s%s"),
                e.settings.members, static_cast<unsigned long long>(e.settings.seed),
                run_date(ud, day), grouped(r.at(r.mid, NATIONAL, ud->etat, day)).c_str(), _(etat_fmt[ud->etat]),
                grouped(r.at(r.lo, NATIONAL, ud->etat, day)).c_str(), grouped(r.at(r.hi, NATIONAL, ud->etat, day)).c_str(),
                reference_suffix(ud, day), measures_suffix(ud, day));
  ud->map->redraw();
}

void show_results(UData *ud, int day) {
  long long sum = 0;
  for (int i = 0; i < NB_DEPTS; ++i) {
    // With an ensemble, a day past the end reads its last day. The zones' series are indexed
    // directly, so there the day must lie within the run.
    depts[i].valeur = ud->ensemble ? ud->ensemble->set.at(ud->ensemble->set.mid, i, ud->etat, day)
                                   : ud->zones[i]->series[ud->etat][day];
    sum += depts[i].valeur;
  }
  // The departments under a measure, when there is more than the single quarantine.
  const Measures m = shown_measures(ud);
  ud->map->marked = single_quarantine(m) ? std::bitset<NB_DEPTS>() : departments_under_measure(m, day);
  if (curves_follow(ud))
    curve_cb(ud->map, ud->dept, 1, day);
  if (ud->ensemble) {
    ensemble_heading(ud, day);
    return;
  }
  std::snprintf(ud->map->heading, sizeof ud->map->heading, _("Simulation (%s): %s %s%s%s"),
                run_date(ud, day), grouped(sum).c_str(), _(etat_fmt[ud->etat]), reference_suffix(ud, day),
                measures_suffix(ud, day));
  ud->map->redraw();
}

void show_again(UData *ud) {
  const int day = static_cast<int>(ud->day_slider->value());
  // Tested before has_run, which can still be true from an earlier run while the recorded
  // statistics are on the map.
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
  // Cleared so that later calls of show_again read the slider as a day of the run.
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
