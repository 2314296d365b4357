// Map placement, disc bands and the press hit test.
#include "views/map_geometry.h"

#include <cstring>
#include <initializer_list>

// Positions are thousandths of the drawing. Multiplying before dividing keeps the precision: (250
// + 20) * 600 / 1000 is 162.
MapPoint label_anchor(const Dept &d, int x0, int y0, int sw, int sh) {
  return {x0 + (d.x + d.dx) * sw / 1000, y0 + (d.y + d.dy) * sh / 1000};
}

MapPoint disc_centre(const Dept &d, int x0, int y0, int sw, int sh) {
  return {x0 + d.x * sw / 1000, y0 + d.y * sh / 1000};
}

MapPoint measure_mark_centre(const Dept &d, int x0, int y0, int sw, int sh, int diam) {
  const MapPoint c = disc_centre(d, x0, y0, sw, sh);
  if (diam <= 0)
    return c;
  // Starts from the disc's left edge as draw_discs() computes it, so odd widths agree. A 20 pixel
  // disc at (100, 50) puts the mark at (114, 38).
  return {c.x - diam / 2 + diam + 4, c.y - diam / 2 - 2};
}

// Each bound belongs to the band above it: 499 is still in the third, 500 in the fourth.
unsigned disc_colour(int v) {
  if (v < 10)
    return 0xc0e0ff00;
  if (v < 100)
    return 0x00fff000;
  if (v < 500)
    return 0xd0ff0000;
  if (v < 950)
    return 0xffb00000;
  if (v < 10000)
    return 0xff600000;
  return 0xdf000000;
}

static int raster_colour(const MapRaster &r, int x, int y) {
  if (!r.pixels || x < 0 || y < 0 || r.shown_w <= 0 || r.shown_h <= 0 || r.depth < 3)
    return 0x000000;
  // In a view 600 wide over a raster 900 wide, x = 101 reads column 151.
  const long long px = static_cast<long long>(x) * r.data_w / r.shown_w;
  const long long py = static_cast<long long>(y) * r.data_h / r.shown_h;
  if (px >= r.data_w || py >= r.data_h)
    return 0x000000;
  const unsigned char *p = r.pixels + r.depth * (py * r.data_w + px);
  return (p[0] << 16) | (p[1] << 8) | p[2];
}

int press_colour(const MapRaster &r, int x, int y, int w, int h) {
  if (!(x >= 3 && x < w - 2 && y >= 3 && y < h - 2))
    return raster_colour(r, x, y);
  int c[9];
  // j runs over the neighbourhood row by row: 0 is the top left, 4 the pressed point, 8 the bottom
  // right.
  for (int j = 0; j < 9; ++j)
    c[j] = raster_colour(r, x + j % 3 - 1, y + j / 3 - 1);
  int best = 0, best_count = 0;
  for (int j = 0; j < 9; ++j) {
    int n = 0;
    for (int k = 0; k < 9; ++k)
      n += c[k] == c[j];
    // The strict comparison gives a tie to the colour met first in that order.
    if (n > best_count) {
      best = j;
      best_count = n;
    }
  }
  return c[best];
}

// The match is exact. The map's press handler reports -1 to its callback but drops -2.
int department_of_colour(int c) {
  for (int i = 0; i < NB_DEPTS; ++i)
    if (depts[i].couleur == c)
      return i;
  return c == 0x000000 || c == 0xFFFFFF ? -1 : -2;
}

std::size_t heading_break(const char *text, int room, int (*width)(const char *text, int n)) {
  const int n = static_cast<int>(std::strlen(text));
  if (width(text, n) <= room)
    return 0;
  // Between the heading's parts (after a comma, before a parenthesis) first,
  // else at any space.
  for (bool between_parts : {true, false})
    for (int i = n - 1; i > 0; --i) {
      if (text[i] != ' ')
        continue;
      const bool comma = text[i - 1] == ',';
      if (between_parts && !comma && text[i + 1] != '(')
        continue;
      // The comma stays out of the first line: "Paris, day" breaks at 5, and draw_heading() then
      // skips two characters instead of one.
      const int end = comma ? i - 1 : i;
      if (end > 0 && width(text, end) <= room)
        return static_cast<std::size_t>(end);
    }
  return 0;
}
