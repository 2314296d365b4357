// A widget drawn into an offscreen image, whatever the screen shows of it.
#pragma once

#include <vector>

class Fl_Image_Surface;
class Fl_Widget;

/// 8-bit RGB pixels, rows from the top, no gap between rows.
struct RgbImage {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
};

/// What has been drawn into `surface` so far; the surface must be current.
RgbImage surface_to_rgb(Fl_Image_Surface &surface);

/// `widget` drawn into an image surface of its size.
RgbImage draw_to_rgb(Fl_Widget *widget);
