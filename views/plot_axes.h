// The frame the small plots of the planner and the fit windows share: two
// axes meeting at the origin, the top value and 0 written at the left.
#pragma once

/// Draws, in FL_DARK3 and Helvetica of `font_size` (both left current for
/// the caller's own labels), the vertical axis from (x0, y_top) down to the
/// origin (x0, y0), the horizontal one on to x1, and at `label_x` the top
/// value `top` (grouped as the language writes numbers) and "0".
void draw_plot_axes(int x0, int x1, int y0, int y_top, long long top, int label_x, int font_size);
