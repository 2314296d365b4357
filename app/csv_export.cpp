// The shown run as `torvane-sim --dept all` prints it, saved safely.
#include "app/csv_export.h"

#include <cstdio>
#include <string>

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/results.h"
#include "app/udata.h"
#include "i18n/i18n.h"
#include "model/ensemble_csv.h"
#include "model/series_csv.h"
#include "model/territory.h"
#include "params/failure_alert.h"
#include "params/parameters.h"
#include "params/safe_save.h"

bool export_csv(UData *ud, const char *path) {
  if (!ud->has_run || real_results) {
    alert_failure(_("Export CSV: there is no simulation shown to export."));
    return false;
  }
  if (ensemble_running()) {
    alert_failure(_("Export CSV: an ensemble is being made; wait for it or cancel it with Escape."));
    return false;
  }
  const std::string error = save_safely(path, [ud](FILE *f) -> std::string {
    // An ensemble is made again from its seed: the same members, the same bytes.
    const bool written =
        ud->ensemble ? write_ensemble_csv(f, ud->zones, ud->ensemble->settings, ALL_DEPTS, false)
                     : write_series_csv(f, ud->zones, ALL_DEPTS, ud->last_day);
    return written ? "" : _("the file could not be written");
  });
  if (!error.empty()) {
    alert_failure(_("Export CSV: ") + error);
    return false;
  }
  return true;
}

void csv_export_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  if (!ud->has_run || real_results) {
    alert_failure(_("Export CSV: there is no simulation shown to export."));
    return;
  }
  if (const char *path = native_fsel(_("Export CSV"), _("CSV\t*.csv\n"), 4, ""))
    export_csv(ud, path);
}
