/*
 * Turns values into colours, pixel rectangles and label steps, keeping no state between calls.
 * heat_cell_rect maps a cell to pixels and heat_cell_at maps back; both rest on the same truncated
 * edge formula, so a change to one must be made in the other.
 */
#include "views/plan_geometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Viridis at t = 0, 0.1, ..., 1: the colours between are interpolated.
const unsigned VIRIDIS[11] = {0x440154, 0x482475, 0x414487, 0x355f8d, 0x2a788e, 0x21918c,
                              0x22a884, 0x44bf70, 0x7ad151, 0xbddf26, 0xfde725};

} // namespace

unsigned viridis(double t) {
  t = std::isnan(t) ? 0 : std::max(0.0, std::min(1.0, t));
  const double pos = t * 10;
  // At t = 1, pos is 10: capping i at 9 keeps i + 1 inside the table, and f = 1 yields the last
  // colour.
  const int i = std::min(9, static_cast<int>(pos));
  const double f = pos - i;
  unsigned rgb = 0;
  for (int shift = 16; shift >= 0; shift -= 8) {
    const double a = (VIRIDIS[i] >> shift) & 0xff, b = (VIRIDIS[i + 1] >> shift) & 0xff;
    rgb |= static_cast<unsigned>(std::lround(a + (b - a) * f)) << shift;
  }
  return rgb;
}

double scale_position(double v, double lo, double hi) {
  return hi > lo ? (v - lo) / (hi - lo) : 0;
}

void heat_cell_rect(const HeatLayout &l, int col, int row, int &x, int &y, int &w, int &h) {
  // Neighbours compute their shared edge alike, so rounding leaves no gap: 3 columns over 10
  // pixels have edges 0, 3, 6, 10.
  const int x0 = l.x + static_cast<int>(static_cast<long long>(col) * l.w / l.cols);
  const int x1 = l.x + static_cast<int>(static_cast<long long>(col + 1) * l.w / l.cols);
  const int y1 = l.y + l.h - static_cast<int>(static_cast<long long>(row) * l.h / l.rows);
  const int y0 = l.y + l.h - static_cast<int>(static_cast<long long>(row + 1) * l.h / l.rows);
  x = x0;
  y = y0;
  w = x1 - x0;
  h = y1 - y0;
}

bool heat_cell_at(const HeatLayout &l, int px, int py, int &col, int &row) {
  if (l.cols <= 0 || l.rows <= 0 || px < l.x || px >= l.x + l.w || py < l.y || py >= l.y + l.h)
    return false;
  // The first column whose right edge lies beyond px, as heat_cell_rect draws them.
  col = static_cast<int>(static_cast<long long>(px - l.x) * l.cols / l.w);
  // The quotient can fall one short: with 3 columns over 10 pixels, offset 3 gives 0, but column 1
  // starts there.
  while (col + 1 < l.cols && l.x + static_cast<long long>(col + 1) * l.w / l.cols <= px)
    ++col;
  while (col > 0 && l.x + static_cast<long long>(col) * l.w / l.cols > px)
    --col;
  const int up = l.y + l.h - 1 - py; // pixels above the bottom row's lowest line
  row = static_cast<int>(static_cast<long long>(up) * l.rows / l.h);
  while (row + 1 < l.rows && static_cast<long long>(row + 1) * l.h / l.rows <= up)
    ++row;
  while (row > 0 && static_cast<long long>(row) * l.h / l.rows > up)
    --row;
  return true;
}

int label_every(int n, double spacing, int room) {
  int every = 1;
  // Stopping at n ends the loop even when spacing is 0.
  while (every < n && every * spacing < room)
    ++every;
  return every;
}

int axis_offset(long long v, long long top, int pixels) {
  if (top <= 0)
    return 0;
  // Multiplying as double avoids integer overflow; the result truncates, and v beyond top is not
  // clamped.
  return static_cast<int>(static_cast<double>(v) * pixels / static_cast<double>(top));
}
