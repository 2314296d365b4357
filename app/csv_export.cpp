// The shown run as `torvane-sim --dept all` prints it, saved safely.
#include "app/csv_export.h"

#include <cstdio>
#include <string>

#include "app/alerts.h"
#include "app/commands.h"
#include "app/results.h"
#include "app/safe_save.h"
#include "app/udata.h"
#include "model/territory.h"
#include "model/zone.h"
#include "params/parameters.h"

static bool write_run_csv(FILE *f, Zone *const *zones, int last_day) {
  if (std::fputs("code,day,sane,immunised,contaminated,ill,deceased,hospitalised\n", f) < 0)
    return false;
  for (int i = 0; i < NB_DEPTS; ++i)
    for (int d = 0; d <= last_day; ++d) {
      int *const *s = zones[i]->series;
      if (std::fprintf(f, "%s,%d,%d,%d,%d,%d,%d,%d\n", depts[i].code, d, s[0][d], s[1][d], s[2][d],
                       s[3][d], s[4][d], s[5][d]) < 0)
        return false;
    }
  return true;
}

bool export_csv(UData *ud, const char *path) {
  if (!ud->has_run || real_results) {
    tell_user("Export CSV: there is no simulation shown to export.");
    return false;
  }
  std::string error;
  if (!save_file_safely(
          path, [ud](FILE *f) { return write_run_csv(f, ud->zones, ud->last_day); }, error)) {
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
