// "&PNG Snapshot..." and "&JPG Snapshot...": the map as an image file.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

#include <cstdio>

#include "app/commands.h"
#include "app/udata.h"
#include "params/parameters.h"
#include "views/map_widget.h"

static void export_map(UData *ud, const char *title, const char *filter,
                       bool (MapWidget::*save)(FILE *)) {
  const char *path = native_fsel(title, filter, 4, "");
  if (!path)
    return;
  FILE *f = std::fopen(path, "wb");
  if (!f)
    return;
  // The chooser has just covered the window: draw it fully before reading it back.
  ud->window->show();
  ud->map->redraw();
  Fl::flush();
  (ud->map->*save)(f);
  if (std::fclose(f) != 0)
    std::fprintf(stderr, "Snapshot: could not finish writing %s\n", path);
}

void png_export_cb(Fl_Widget *, void *ud) {
  export_map(static_cast<UData *>(ud), "PNG Export", "PNG\t*.png\n", &MapWidget::save_png);
}

void jpg_export_cb(Fl_Widget *, void *ud) {
  export_map(static_cast<UData *>(ud), "JPG Export", "JPG\t*.jpg\n", &MapWidget::save_jpg);
}
