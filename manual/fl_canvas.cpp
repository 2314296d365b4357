// Toolkit drawing for the HTML viewer.
#include "manual/fl_canvas.h"

#include <FL/Fl_PNG_Image.H>
#include <FL/fl_draw.H>

namespace {

// Owns the decoded image, so the toolkit's data lives exactly as long as the Picture handed to the
// caller.
struct FlPicture : Picture {
  std::unique_ptr<Fl_PNG_Image> png;
};

} // namespace

void FlCanvas::font(int face, int size) { fl_font(face, size); }

int FlCanvas::width(const char *s, int n) { return static_cast<int>(fl_width(s, n)); }

int FlCanvas::height() { return fl_height(); }

int FlCanvas::descent() { return fl_descent(); }

void FlCanvas::colour(unsigned c) { fl_color(static_cast<Fl_Color>(c)); }

void FlCanvas::text(const char *s, int n, int x, int y) { fl_draw(s, n, left + x, y); }

void FlCanvas::line(int x1, int y1, int x2, int y2) {
  fl_line_style(FL_SOLID, 1);
  fl_line(left + x1, y1, left + x2, y2);
  // Style 0 restores the toolkit's default, so the setting does not leak into later drawing.
  fl_line_style(0);
}

std::unique_ptr<Picture> FlCanvas::picture(const unsigned char *png, int size) {
  auto pic = std::make_unique<FlPicture>();
  pic->png = std::make_unique<Fl_PNG_Image>(nullptr, png, size);
  // A failed decode gives null here, before the size is read from the image.
  if (pic->png->fail())
    return nullptr;
  pic->w = pic->png->w();
  pic->h = pic->png->h();
  return pic;
}

void FlCanvas::image(const Picture &pic, int x, int y) {
  // The cast is unchecked: pic must come from this class's picture().
  static_cast<const FlPicture &>(pic).png->draw(left + x, y);
}
