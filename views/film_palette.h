// The 256 colours of an animated GIF of the map: the colours the pictures
// use most, the discs' colours, and a coarse cube for antialiased edges.
#pragma once

#include <cstdint>
#include <vector>

#include "views/offscreen_rgb.h"

/// A GIF palette whose last entry is kept for "unchanged" (transparent).
struct FilmPalette {
  static constexpr int SIZE = 256;
  static constexpr int TRANSPARENT = SIZE - 1;
  unsigned char rgb[SIZE][3] = {};
};

/// The palette for pictures like `samples`.
FilmPalette make_film_palette(const std::vector<const RgbImage *> &samples);

/// Maps 8-bit RGB colours to the nearest palette entry (never the
/// transparent one), each distinct colour looked up once.
class PaletteMapper {
public:
  explicit PaletteMapper(const FilmPalette &palette);
  /// The entry nearest (r, g, b).
  unsigned char index(unsigned char r, unsigned char g, unsigned char b);

private:
  const FilmPalette &palette_;
  // Colours to 6 bits a channel: the entry, or -1 not looked up yet.
  std::vector<int16_t> table_;
};
