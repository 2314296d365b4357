// The strip reads R from 0 up: a day's R drawn above the dashed line at 1 is
// a growing epidemic.
#include "views/r_strip.h"

#include "views/log_axis.h"
#include "views/strip.h"

constexpr Fl_Color R_COLOUR = 0x80008000;
constexpr Fl_Color R_BAND = 0xe8d0e800;

void draw_r_strip(const PlotFrame &frame, int top, int bottom, int npt,
                  const std::vector<double> &r, const std::vector<double> &lo,
                  const std::vector<double> &hi) {
  std::vector<double> scale(r);
  scale.insert(scale.end(), hi.begin(), hi.end());
  draw_strip(frame, top, bottom, npt, r, lo, hi,
             StripLook{0, r_strip_top(scale), 1, R_COLOUR, R_BAND, "R(t)"});
}
