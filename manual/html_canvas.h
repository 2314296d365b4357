// What the HTML viewer needs from a drawing device: font metrics, text,
// lines and pictures. The toolkit provides the real one; tests and the fuzzer
// provide fixed metrics, so the document model never needs a display.
#pragma once

#include <memory>

/// A decoded picture; only the canvas that made it knows how to draw it.
struct Picture {
  virtual ~Picture() = default;
  int w = 0, h = 0;
};

class HtmlCanvas {
public:
  virtual ~HtmlCanvas() = default;
  /// Selects a toolkit font index and pixel size for what follows.
  virtual void font(int face, int size) = 0;
  /// Width of `n` bytes of text in the selected font, truncated to pixels.
  virtual int width(const char *s, int n) = 0;
  virtual int height() = 0;
  virtual int descent() = 0;
  /// A toolkit colour: a palette index or 0xRRGGBB00.
  virtual void colour(unsigned c) = 0;
  /// Draws `n` bytes with the baseline's left end at (x, y).
  virtual void text(const char *s, int n, int x, int y) = 0;
  /// A solid line one pixel wide.
  virtual void line(int x1, int y1, int x2, int y2) = 0;
  /// Decodes PNG bytes; null when they are not a picture.
  virtual std::unique_ptr<Picture> picture(const unsigned char *png, int size) = 0;
  /// Draws a picture of this canvas with its top-left corner at (x, y).
  virtual void image(const Picture &pic, int x, int y) = 0;
};
