// Reference, recorded deaths and dates handed to the curve plot.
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
  static MeasureBand bands[MAX_PERIODS];
  const Measures m = shown_measures(ud);
  if (single_quarantine(m))
    return;
  int n = 0;
  for (int j = 0; j < m.count; ++j) {
    const Period &p = m.period[j];
    if (p.policy == NO_QUARANTINE || p.compliance <= 0 || (dept != NATIONAL && !p.covers(dept)))
      continue;
    bands[n++] = {p.start, p.end(), dept == NATIONAL && !p.everywhere ? MEASURE_BAND_REGIONAL : MEASURE_BAND};
  }
  l.measures = bands;
  l.nmeasures = n;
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
    ResultSet &e = ud->ensemble->set;
    static int *lo[NB_SERIES], *hi[NB_SERIES];
    for (int s = 0; s < NB_SERIES; ++s) {
      lo[s] = e.series(e.lo, dept, s);
      hi[s] = e.series(e.hi, dept, s);
    }
    l.lo = lo;
    l.hi = hi;
  }

  if (ResultSet *r = ud->reference) {
    static int *ref[NB_SERIES], *ref_lo[NB_SERIES], *ref_hi[NB_SERIES];
    for (int s = 0; s < NB_SERIES; ++s) {
      ref[s] = r->series(r->mid, dept, s);
      if (r->band) {
        ref_lo[s] = r->series(r->lo, dept, s);
        ref_hi[s] = r->series(r->hi, dept, s);
      }
    }
    l.ref = ref;
    l.ref_npt = r->days;
    if (r->band) {
      l.ref_lo = ref_lo;
      l.ref_hi = ref_hi;
    }
  }

  if (ud->has_start_date && SERIES_TABLE[ud->etat].recorded) {
    static int national[NB_RECORDED_DAYS];
    if (dept != NATIONAL) {
      l.recorded = &_stats[dept * NB_RECORDED_DAYS];
    } else {
      national_of_rows(_stats, NB_RECORDED_DEPTS, NB_RECORDED_DAYS, NB_RECORDED_DAYS, national);
      l.recorded = national;
    }
    l.recorded_n = NB_RECORDED_DAYS;
    l.recorded_day0 = recorded_plot_day(ud->start_date, 0);
  }
}
