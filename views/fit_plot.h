// The fit window's plot: the national deaths of the fitted run as a line,
// the recorded ones as dots, on a dated axis.
#pragma once

#include <FL/Fl_Widget.H>

#include <vector>

class FitPlot : public Fl_Widget {
public:
  static const Fl_Color FITTED = 0xc0202000; ///< colour of the fitted run's line
  static const Fl_Color RECORDED = FL_BLACK;  ///< colour of the recorded dots
  static const Fl_Color BAND = 0xf0c8b000;    ///< colour of a forecast's 5-95 % band

  FitPlot(int x, int y, int w, int h);
  void draw() override;

  /// The curves, from day numbers `fitted_from` and `recorded_from`, one
  /// value a day; the axis runs from the earlier first day to the later last one.
  void set(int fitted_from, std::vector<long long> fitted, int recorded_from,
           std::vector<long long> recorded);
  void clear();

  /// A forecast from day number `from`: its 5 %, 50 % and 95 % values a
  /// day, drawn as a band and a line under the curves; the axis reaches its end.
  void set_band(int from, std::vector<long long> p5, std::vector<long long> p50,
                std::vector<long long> p95);

  /// Where day `day` and `people` land in the plot, for drawing and tests.
  int x_of(int day) const;
  int y_of(long long people) const;
  /// The day number the axis ends on.
  int last_day() const { return last_; }

private:
  void fit_axes();

  int first_ = 0, last_ = 0;
  long long top_ = 1;
  int fitted_from_ = 0, recorded_from_ = 0;
  std::vector<long long> fitted_, recorded_;
  int band_from_ = 0;
  std::vector<long long> p5_, p50_, p95_;
};
