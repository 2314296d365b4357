// The plan window's plots as plain arithmetic: the heat map's cells, the
// colour scale, the front's axes. Tests call them without a display.
#pragma once

/// A perceptually uniform colour (viridis) for `t` in 0..1 (clamped), as
/// 0xRRGGBB: dark blue for 0, yellow for 1.
unsigned viridis(double t);

/// Where `v` lies between `lo` and `hi`, 0..1 (0 when they are equal).
double scale_position(double v, double lo, double hi);

/// A grid of `cols` × `rows` cells over the rectangle x, y, w, h in pixels;
/// column 0 on the left, row 0 at the bottom.
struct HeatLayout {
  int x, y, w, h;
  int cols, rows;
};

/// The pixel rectangle of cell (`col`, `row`): the cells tile the area
/// without gaps or overlaps.
void heat_cell_rect(const HeatLayout &l, int col, int row, int &x, int &y, int &w, int &h);

/// The cell under pixel (`px`, `py`); false outside the grid.
bool heat_cell_at(const HeatLayout &l, int px, int py, int &col, int &row);

/// Every how many of `n` labels, `spacing` pixels apart, to write one so
/// that written labels are at least `room` pixels apart.
int label_every(int n, double spacing, int room);

/// A linear axis from 0 to `top` over `pixels` (at least 1): the pixel
/// offset of `v` from the axis' origin.
int axis_offset(long long v, long long top, int pixels);
