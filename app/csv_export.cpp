// The shown run as `torvane-sim --dept all` prints it, saved safely.
#include "app/csv_export.h"

#include <cstdio>
#include <string>

#include "app/alerts.h"
#include "app/commands.h"
#include "app/ensemble.h"
#include "app/results.h"
#include "app/safe_save.h"
#include "app/udata.h"
#include "model/ensemble_csv.h"
#include "model/series_csv.h"
#include "model/territory.h"
#include "params/parameters.h"

bool export_csv(UData *ud, const char *path) {
  if (!ud->has_run || real_results) {
    tell_user("Export CSV: there is no simulation shown to export.");
    return false;
  }
  if (ensemble_running()) {
    tell_user("Export CSV: an ensemble is being made; wait for it or cancel it with Escape.");
    return false;
  }
  std::string error;
  if (!save_file_safely(
          path,
          [ud](FILE *f) {
            // An ensemble is made again from its seed: the same members, the same bytes.
            if (ud->ensemble)
              return write_ensemble_csv(f, ud->zones, ud->ensemble->settings, ALL_DEPTS, false);
            return write_series_csv(f, ud->zones, ALL_DEPTS, ud->last_day);
          },
          error)) {
    tell_user("Export CSV: %s", error.c_str());
    return false;
  }
  return true;
}

void csv_export_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  if (!ud->has_run || real_results) {
    tell_user("Export CSV: there is no simulation shown to export.");
    return;
  }
  if (const char *path = native_fsel("Export CSV", "CSV\t*.csv\n", 4, ""))
    export_csv(ud, path);
}
