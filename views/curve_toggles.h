// The curve window's corner toggles: a row of small boxes under the title
// that switch the log scale, the R strip and "this state only".
#pragma once

/// The toggles, left to right.
enum CurveToggle { TOGGLE_LOG, TOGGLE_R, TOGGLE_STATE, NB_TOGGLES };

/// Their labels.
extern const char *const toggle_labels[NB_TOGGLES];

/// A toggle's box, in pixels.
struct ToggleBox {
  int x, y, w, h;
};

/// The boxes in a widget at (x, y), `w` wide, for labels `text_w` pixels
/// wide: one row 26 pixels from the top, its right end 20 pixels from the
/// right edge, each box a 10-pixel square, its label and a gap.
void toggle_boxes(int x, int y, int w, const int text_w[NB_TOGGLES], ToggleBox out[NB_TOGGLES]);

/// The toggle whose box holds (px, py), or -1.
int toggle_at(const ToggleBox boxes[NB_TOGGLES], int px, int py);
