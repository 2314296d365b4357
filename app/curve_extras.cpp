// Reference, recorded deaths and dates handed to the curve plot.
#include "app/curve_extras.h"

#include "app/ensemble.h"
#include "app/result_set.h"
#include "app/results.h"
#include "app/udata.h"
#include "assets/recorded_stats.h"
#include "model/area_series.h"
#include "model/series.h"
#include "views/curve_widget.h"

void attach_curve_layers(UData *ud, int dept) {
  CurveLayers &l = ud->curve->layers;
  l = CurveLayers();
  l.names = etat_fmt;
  // The recorded statistics keep their own days and curves.
  if (real_results)
    return;
  const int place = dept >= 0 ? dept : FRANCE;
  l.dated = ud->has_start_date;
  l.date0 = ud->start_date;

  if (ud->ensemble) {
    ResultSet &e = ud->ensemble->set;
    static int *lo[NB_SERIES], *hi[NB_SERIES];
    for (int s = 0; s < NB_SERIES; ++s) {
      lo[s] = e.series(e.lo, place, s);
      hi[s] = e.series(e.hi, place, s);
    }
    l.lo = lo;
    l.hi = hi;
  }

  if (ResultSet *r = ud->reference) {
    static int *ref[NB_SERIES], *ref_lo[NB_SERIES], *ref_hi[NB_SERIES];
    for (int s = 0; s < NB_SERIES; ++s) {
      ref[s] = r->series(r->mid, place, s);
      if (r->band) {
        ref_lo[s] = r->series(r->lo, place, s);
        ref_hi[s] = r->series(r->hi, place, s);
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
    if (dept >= 0) {
      l.recorded = &_stats[dept * NB_RECORDED_DAYS];
    } else {
      national_of_rows(_stats, NB_RECORDED_DEPTS, NB_RECORDED_DAYS, NB_RECORDED_DAYS, national);
      l.recorded = national;
    }
    l.recorded_n = NB_RECORDED_DAYS;
    l.recorded_day0 = recorded_plot_day(ud->start_date, 0);
  }
}
