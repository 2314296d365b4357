// The map view drawn offscreen at its size, as PNG or JPEG.
#include <cstdio>

#include "views/image_writers.h"
#include "views/map_widget.h"
#include "views/offscreen_rgb.h"

template <typename Writer> static bool save_view(MapWidget *view, FILE *f, Writer write) {
  if (view->w() <= 0 || view->h() <= 0)
    return false;
  const RgbImage image = draw_to_rgb(view);
  return write(f, image.rgb.data(), image.w, image.h);
}

bool MapWidget::save_png(FILE *f) { return save_view(this, f, write_png_rgb); }
bool MapWidget::save_jpg(FILE *f) { return save_view(this, f, write_jpg_rgb); }
