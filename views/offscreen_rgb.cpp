// Drawing into an image surface: no part of the widget is lost to the edge
// of the screen or to another window over it.
#include "views/offscreen_rgb.h"

#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_Widget.H>

RgbImage surface_to_rgb(Fl_Image_Surface &surface) {
  Fl_RGB_Image *img = surface.image();
  RgbImage out;
  out.w = img->data_w();
  out.h = img->data_h();
  const int d = img->d();
  const unsigned char *src = reinterpret_cast<const unsigned char *>(img->data()[0]);
  out.rgb.resize(static_cast<size_t>(out.w) * out.h * 3);
  for (size_t i = 0; i < static_cast<size_t>(out.w) * out.h; ++i)
    for (int c = 0; c < 3; ++c)
      out.rgb[i * 3 + c] = src[i * d + c];
  delete img;
  return out;
}

RgbImage draw_to_rgb(Fl_Widget *widget) {
  Fl_Image_Surface surface(widget->w(), widget->h());
  Fl_Surface_Device::push_current(&surface);
  surface.draw(widget);
  RgbImage out = surface_to_rgb(surface);
  Fl_Surface_Device::pop_current();
  return out;
}
