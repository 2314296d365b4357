// One quantity's profile in the fit window: the best objective with the
// quantity held at each value, the optimum marked, the threshold and the
// 95 % interval it gives; a flat profile shows what the data cannot pin down.
#pragma once

#include <FL/Fl_Widget.H>

#include <string>
#include <vector>

/// An interval's end as the window writes it: `value`, or, when the
/// quantity's range cuts it with the profile still under the threshold,
/// "≤value" at the low end and "value+" at the high one.
std::string interval_end(const std::string &value, bool high, bool open);

class ProfilePlot : public Fl_Widget {
public:
  static const Fl_Color CURVE = 0x2050c000;    ///< the profile's line and points
  static const Fl_Color OPTIMUM = 0xc0202000;  ///< the optimum's mark
  static const Fl_Color INTERVAL = 0xd8e4f800; ///< the interval's band

  ProfilePlot(int x, int y, int w, int h, const char *title);
  void draw() override;

  /// The profile's points (value, objective) in increasing value; `optimum`
  /// and `limit` the optimum's value and the threshold's objective;
  /// `low`..`high` the interval; with `dates`, values are day numbers.
  void set(std::vector<double> values, std::vector<double> objectives, double optimum,
           double limit, double low, double high, bool dates);
  /// Marks the interval's ends that the quantity's range cuts, the profile
  /// still under the threshold there ("100+"); `set` clears them.
  void open_ends(bool low, bool high);
  void clear();

  /// Where a value and an objective land, for drawing and tests.
  int x_of(double value) const;
  int y_of(double objective) const;
  /// The interval as the plot writes it ("95 %: 17/02 to 20/02"; other
  /// values to three significant digits, in the language's way; an open
  /// end as "≤v" or "v+").
  std::string range_text() const;

private:
  std::string value_text(double v) const;

  std::vector<double> values_, objectives_;
  double optimum_ = 0, limit_ = 0, low_ = 0, high_ = 0;
  double x_lo_ = 0, x_hi_ = 1, y_lo_ = 0, y_hi_ = 1;
  bool dates_ = false;
  bool open_low_ = false, open_high_ = false;
};
