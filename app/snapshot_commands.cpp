// "&PNG Snapshot..." and "&JPG Snapshot...": the map as an image file.
#include <cstdio>

#include "app/commands.h"
#include "app/udata.h"
#include "i18n/i18n.h"
#include "params/failure_alert.h"
#include "params/parameters.h"
#include "params/safe_save.h"
#include "views/image_writers.h"
#include "views/map_widget.h"

// Writes the map as PNG or JPG through save_safely and tells the user of a failure. The outcome
// travels as text: empty means success, anything else is the reason shown in the alert. The two
// menu callbacks differ only in the format they ask for.
bool save_snapshot(UData *ud, const char *path, bool png) {
  const std::string why = save_safely(path, [&](FILE *f) -> std::string {
    const bool ok = png ? ud->map->save_png(f) : ud->map->save_jpg(f);
    return ok ? "" : image_write_error();
  });
  if (!why.empty())
    alert_failure(why);
  return why.empty();
}

void png_export_cb(Fl_Widget *, void *ud) {
  // A null path ends the command with nothing saved.
  if (const char *path = native_fsel(_("PNG Export"), _("PNG\t*.png\n"), 4, ""))
    save_snapshot(static_cast<UData *>(ud), path, true);
}

void jpg_export_cb(Fl_Widget *, void *ud) {
  if (const char *path = native_fsel(_("JPG Export"), _("JPG\t*.jpg\n"), 4, ""))
    save_snapshot(static_cast<UData *>(ud), path, false);
}
