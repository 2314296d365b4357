// The shown run as `torvane-sim --dept all` prints it, saved safely.
#include "app/csv_export.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/results.h"
#include "app/udata.h"
#include "model/ensemble_csv.h"
#include "model/series_csv.h"
#include "model/territory.h"
#include "params/failure_alert.h"
#include "params/parameters.h"
#include "params/safe_save.h"

namespace {

// The shown ensemble's spreads as `torvane-sim --ensemble N --seed S --dept
// all` prints them, from what the window keeps: nothing is run again.
bool write_kept_ensemble(FILE *f, const ShownEnsemble &e) {
  write_spread_header(f, true);
  const ResultSet &r = e.set;
  // Rows go by department, then day, then series; the country's own place is left out. A write
  // error stops the loop before the next department.
  for (int dept = 0; dept < NB_DEPTS && !std::ferror(f); ++dept)
    for (int d = 0; d < r.days; ++d)
      for (int s = 0; s < NB_SERIES; ++s)
        write_spread_row(f, official_code(dept), d, s,
                         {e.mean_series(dept, s)[d], r.series(r.lo, dept, s)[d],
                          r.series(r.mid, dept, s)[d], r.series(r.hi, dept, s)[d]});
  // The stream's error flag stays set once raised, so this one test covers the header and rows.
  return !std::ferror(f);
}

} // namespace

// Tells the user of each refusal or failure itself. The refusals come before save_safely, so they
// never reach the file.
bool export_csv(UData *ud, const char *path) {
  if (!ud->has_run || real_results) {
    alert_failure("Export CSV: there is no simulation shown to export.");
    return false;
  }
  if (ensemble_running()) {
    alert_failure("Export CSV: an ensemble is being made; wait for it or cancel it with Escape.");
    return false;
  }
  const std::string error = save_safely(path, [ud](FILE *f) -> std::string {
    // Cleared so that an earlier error is not reported as this one's; if a failed write leaves it
    // at 0, EIO supplies the message.
    errno = 0;
    // An ensemble's summary is kept in ShownEnsemble, not in the zones, so it is written from
    // there.
    const bool written = ud->ensemble ? write_kept_ensemble(f, *ud->ensemble)
                                      : write_series_csv(f, ud->zones, ALL_DEPTS, ud->last_day);
    return written ? "" : std::strerror(errno ? errno : EIO);
  });
  if (!error.empty()) {
    alert_failure("Export CSV: " + error);
    return false;
  }
  return true;
}

void csv_export_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  // Tested before the chooser opens, so that nobody picks a name for nothing; export_csv repeats
  // the test because it can be called directly.
  if (!ud->has_run || real_results) {
    alert_failure("Export CSV: there is no simulation shown to export.");
    return;
  }
  if (const char *path = native_fsel("Export CSV", "CSV\t*.csv\n", 4, ""))
    export_csv(ud, path);
}
