// The curve plot's scale, day step and zoom: plain arithmetic a test can check.
#pragma once

/// Pixels per person that make `vmax` fill a plot `top` pixels high; an
/// all-zero plot reads 0 to 10 people.
float curve_autoscale(int top, int vmax);

/// Value shown at `top` pixels above the axis, rounded to the nearest person.
int curve_value_at(int top, float yscale);

/// Days between labelled ticks for `px` pixels per day: 1 when a day is 40
/// pixels wide, else the first of 10, 20, 50, 100, 200, 500 that is, else 500.
int curve_day_step(float px);

/// The zoom that doubles the scale: false (scale unchanged) when the axis
/// would then read below 4 people.
bool curve_zoom_double(int top, float &yscale);
