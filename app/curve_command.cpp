// The map's click callback: the curves of a department or of the country.
#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Window.H>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/commands.h"
#include "app/curve_extras.h"
#include "app/ensemble.h"
#include "app/results.h"
#include "app/udata.h"
#include "assets/recorded_stats.h"
#include "i18n/i18n.h"
#include "model/area_series.h"
#include "model/reproduction.h"
#include "model/run.h"
#include "model/territory.h"
#include "model/zone.h"
#include "views/curve_widget.h"
#include "views/map_widget.h"

// R(t) of what the curves show (reproduction.h): the country's from its
// series, a department's from its zone's new infections; an ensemble's
// comes from its members (curve_cb); none for the recorded figures, which
// count deaths only.
static void reproduction_of(UData *ud, const int *const *series, int n, int dept) {
  CurveWidget *plot = ud->curve;
  plot->r_eff.clear();
  plot->r_lo.clear();
  plot->r_hi.clear();
  plot->r_unknown = nullptr;
  if (real_results) {
    plot->r_unknown = _("R(t) is not known for the recorded statistics: they count deaths only, "
                        "not the people contaminated.");
    return;
  }
  if (ud->ensemble)
    return;
  int people[4];
  area_brackets(dept, people);
  const std::vector<double> w = generation_interval(people);
  plot->r_eff = dept != NATIONAL ? department_reproduction(ud->zones[dept]->new_infections,
                                                           series[CONTAMINATED], n, w)
                                 : reproduction_number(series[SANE], series[CONTAMINATED], n, w);
}

// The plot copies what it is handed: the series may be rewritten or freed after.
static void show_curves(UData *ud, const int *const *series, int n, const Fl_Color *c,
                        const char *title, int dept) {
  CurveWidget *plot = ud->curve;
  plot->set_data(series, NB_SERIES, n, c);
  plot->shown_state = real_results ? DECEASED : ud->etat;
  reproduction_of(ud, series, n, dept);
  std::snprintf(plot->name, sizeof plot->name, "%s", title);
  attach_curve_layers(ud, dept);
  plot->redraw();
  if (!plot->window()->visible())
    plot->window()->show();
  ud->dept = dept;
}

void curve_cb(MapWidget *map, int dept, int button, int day) {
  if (button != 1)
    return;
  UData *ud = static_cast<UData *>(map->user_data);
  const int n = static_cast<int>(ud->day_slider->value()) + 1;
  static const int *xx[NB_SERIES];
  if (ud->ensemble && !real_results) {
    const ResultSet &r = ud->ensemble->set;
    const int *median[NB_SERIES];
    for (int s = 0; s < NB_SERIES; ++s)
      median[s] = r.series(r.mid, dept, s);
    show_curves(ud, median, n, colours, dept != NATIONAL ? depts[dept].nom : "FRANCE", dept);
    // The members' own R(t): their median and 5-95 % band.
    if (place_of(dept) >= static_cast<int>(ud->ensemble->r.size()))
      return;
    const RSpread &spread = ud->ensemble->r[place_of(dept)];
    auto days = [n](const std::vector<double> &v) {
      return std::vector<double>(v.begin(), v.begin() + std::min<size_t>(n, v.size()));
    };
    ud->curve->r_eff = days(spread.p50);
    ud->curve->r_lo = days(spread.p5);
    ud->curve->r_hi = days(spread.p95);
    return;
  }
  if (dept != NATIONAL) {
    const int *const *series = ud->zones[dept]->series;
    if (real_results) {
      for (const int *&s : xx)
        s = &_stats[dept * NB_RECORDED_DAYS];
      series = xx;
    }
    show_curves(ud, series, n, real_results ? colours_rs : colours, depts[dept].nom, dept);
    return;
  }

  // National totals (area_series.h), in arrays kept for the program's life.
  static int *data[NB_SERIES];
  static long long sums[MAX_SIM_DAYS];
  if (!data[0])
    for (int *&s : data)
      s = new int[MAX_SIM_DAYS]();
  for (int s = 0; s < NB_SERIES; ++s) {
    std::fill(sums, sums + MAX_SIM_DAYS, 0);
    for (int i = 0; i < NB_DEPTS; ++i) {
      const int *row = real_results ? &_stats[i * NB_RECORDED_DAYS] : ud->zones[i]->series[s];
      int days = real_results ? NB_RECORDED_DAYS : day >= 0 ? day + 1 : ud->zones[i]->nb_jours;
      if (days > MAX_SIM_DAYS)
        days = MAX_SIM_DAYS;
      add_department(row, days, sums);
    }
    std::transform(sums, sums + MAX_SIM_DAYS, data[s], count_of);
  }
  show_curves(ud, data, n, real_results ? colours_rs : colours, "FRANCE", NATIONAL);
}
