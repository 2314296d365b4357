// The plan window's front: the best trade-offs as points of days of
// quarantine (across) and deaths (up, the figure ranked by), each with its
// 5-95 % bar, and the deaths without quarantine as a line.
#pragma once

#include <FL/Fl_Widget.H>

#include <vector>

class FrontPlot : public Fl_Widget {
public:
  static const Fl_Color POINT = 0x2a788e00;    ///< the front's points and bars
  static const Fl_Color BASELINE = 0xc0202000; ///< the line of deaths without quarantine

  /// One cell of the front.
  struct Point {
    int cell;          ///< the sweep's cell index
    int days;          ///< days of quarantine
    int p5, p50, p95;  ///< deaths
    double shown;      ///< deaths by the figure ranked by: where the point is drawn
  };

  FrontPlot(int x, int y, int w, int h);
  void draw() override;
  int handle(int event) override;

  /// The front, in order of days; the baseline's deaths (the figure ranked
  /// by) when known.
  void set(std::vector<Point> points, bool has_baseline, double baseline);
  /// The vertical axis' name, untranslated (a static text): what is ranked by.
  void axis_label(const char *label);

  /// Where `days` and `deaths` land in the plot, for drawing and tests.
  int x_of(int days) const;
  int y_of(long long deaths) const;
  /// The point drawn within a few pixels of (px, py), or -1.
  int point_at(int px, int py) const;

  const std::vector<Point> &points() const { return points_; }
  /// During the callback of a click on a point: its cell, else -1.
  int clicked() const { return clicked_; }

private:
  std::vector<Point> points_;
  bool has_baseline_ = false;
  double baseline_ = 0;
  const char *axis_label_;
  int days_top_ = 1;
  long long deaths_top_ = 1;
  int clicked_ = -1;
};
