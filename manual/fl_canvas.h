// The HTML canvas on the toolkit's current drawing surface.
#pragma once

#include "manual/html_canvas.h"

class FlCanvas : public HtmlCanvas {
public:
  /// Left edge of the view on the surface, added to every x.
  int left = 0;

  void font(int face, int size) override;
  int width(const char *s, int n) override;
  int height() override;
  int descent() override;
  void colour(unsigned c) override;
  void text(const char *s, int n, int x, int y) override;
  void line(int x1, int y1, int x2, int y2) override;
  std::unique_ptr<Picture> picture(const unsigned char *png, int size) override;
  void image(const Picture &pic, int x, int y) override;
};
