// Reference, recorded deaths and dates handed to the curve plot, which keeps
// copies of them.
#include "app/curve_extras.h"

#include <cstdio>
#include <vector>

#include "app/ensemble.h"
#include "app/measure_texts.h"
#include "app/paired_difference.h"
#include "app/result_set.h"
#include "app/results.h"
#include "app/udata.h"
#include "assets/recorded_stats.h"
#include "i18n/i18n.h"
#include "model/area_series.h"
#include "model/series.h"
#include "views/calendar.h"
#include "views/curve_widget.h"

// The shown state's difference from the kept reference, member by member,
// over the plotted days: only for the country, whose series the members'
// totals hold, and only when both are ensembles of the same size and seed.
static void attach_difference(UData *ud, int dept) {
  CurveWidget *plot = ud->curve;
  plot->diff_mid.clear();
  plot->diff_lo.clear();
  plot->diff_hi.clear();
  std::vector<Spread> by_day;
  if (!ud->show_difference || real_results || dept != NATIONAL || !ud->ensemble ||
      !ud->reference_members ||
      !paired_differences(ud->ensemble->members, *ud->reference_members, ud->etat, plot->npt,
                          by_day))
    return;
  for (const Spread &s : by_day) {
    plot->diff_mid.push_back(s.p50);
    plot->diff_lo.push_back(s.p5);
    plot->diff_hi.push_back(s.p95);
  }
  std::snprintf(plot->diff_label, sizeof plot->diff_label, _("Difference from reference (%s)"),
                _(etat_fmt[ud->etat]));
}

// The periods of a timeline beyond the single quarantine: for a department,
// those in force over it; for the country, every one, lighter where regional.
static void attach_measures(UData *ud, int dept, CurveLayers &l) {
  const Measures m = shown_measures(ud);
  if (single_quarantine(m))
    return;
  for (int j = 0; j < m.count; ++j) {
    const Period &p = m.period[j];
    if (p.policy == NO_QUARANTINE || p.compliance <= 0 || (dept != NATIONAL && !p.covers(dept)))
      continue;
    l.measures.push_back(
        {p.start, p.end(), dept == NATIONAL && !p.everywhere ? MEASURE_BAND_REGIONAL : MEASURE_BAND});
  }
}

// Every series of `dept` in `v` (one of the result's mid, lo or hi), all its days.
static SeriesCopy series_of(const ResultSet &r, const std::vector<int> &v, int dept) {
  const int *series[NB_SERIES];
  for (int s = 0; s < NB_SERIES; ++s)
    series[s] = r.series(v, dept, s);
  return copied_series(series, NB_SERIES, r.days);
}

void attach_curve_layers(UData *ud, int dept) {
  attach_difference(ud, dept);
  CurveLayers &l = ud->curve->layers;
  l = CurveLayers();
  l.names = etat_fmt;
  // The recorded statistics keep their own days and curves, dated from
  // their first day when runs are dated.
  if (real_results) {
    l.run_days = NB_RECORDED_DAYS;
    l.dated = ud->has_start_date;
    l.date0 = recorded_first_day();
    return;
  }
  attach_measures(ud, dept, l);
  l.run_days = ud->has_run ? ud->last_day + 1 : 0;
  l.dated = ud->has_start_date;
  l.date0 = ud->start_date;

  if (ud->ensemble) {
    const ResultSet &e = ud->ensemble->set;
    l.lo = series_of(e, e.lo, dept);
    l.hi = series_of(e, e.hi, dept);
  }

  if (const ResultSet *r = ud->reference) {
    l.ref = series_of(*r, r->mid, dept);
    l.ref_npt = r->days;
    if (r->band) {
      l.ref_lo = series_of(*r, r->lo, dept);
      l.ref_hi = series_of(*r, r->hi, dept);
    }
  }

  if (ud->has_start_date && SERIES_TABLE[ud->etat].recorded) {
    if (dept != NATIONAL) {
      const int *row = &_stats[dept * NB_RECORDED_DAYS];
      l.recorded.assign(row, row + NB_RECORDED_DAYS);
    } else {
      l.recorded.resize(NB_RECORDED_DAYS);
      national_of_rows(_stats, NB_RECORDED_DEPTS, NB_RECORDED_DAYS, NB_RECORDED_DAYS,
                       l.recorded.data());
    }
    l.recorded_day0 = recorded_plot_day(ud->start_date, 0);
  }
}
