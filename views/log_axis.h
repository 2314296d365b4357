// A logarithmic vertical scale for the curve plot: plain arithmetic a test
// can check, as for the linear one.
#pragma once

#include <vector>

/// Pixels above the axis of `v` people on a plot `height` pixels high that
/// reads 1 at the axis and `top_value` (> 1) at the top. Values below 1
/// (0 included) lie on the axis.
double log_axis_y(double v, double top_value, int height);

/// The value a log plot's top reads for a largest value `vmax`: vmax itself,
/// and never less than 10.
double log_axis_top(double vmax);

/// The labelled values of a log axis: 1, 10, 100, ... up to `top_value`,
/// with 2 and 5 between them when they stand `min_gap` pixels apart or more.
std::vector<double> log_axis_ticks(double top_value, int height, int min_gap);

/// The value an R strip's scale reaches: 2, or the largest defined R of
/// `r` rounded up to the half, at most 4 (a few early days may exceed it).
double r_strip_top(const std::vector<double> &r);
