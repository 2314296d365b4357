// What the curve plot can draw beside its series: an ensemble's 5-95 % band,
// a kept reference, the recorded deaths as dots, dates on the time axis and a
// legend. None of it is drawn until the program fills it in.
#pragma once

#include <FL/Enumerations.H>

#include <climits>
#include <cstddef>
#include <vector>

#include "views/curve_geometry.h"

constexpr Fl_Color NOT_DRAWN = 0xFFFFFFFF;       ///< a series colour: the series is not drawn
constexpr Fl_Color RECORDED_COLOUR = 0x9000C000; ///< the recorded deaths' dots
constexpr Fl_Color MEASURE_BAND = 0xe6dbf600;          ///< days of a measure over the curves' area
constexpr Fl_Color MEASURE_BAND_REGIONAL = 0xf3eefb00; ///< on the country's curves, a regional one's
constexpr Fl_Color MEASURE_EDGE = 0xb9a3e000;          ///< the first day of each, where periods meet

/// Days `start`..`end` - 1 under a measure, shaded in `colour` under the curves.
struct MeasureBand {
  int start, end;
  Fl_Color colour;
};

/// A level across the plot, such as a capacity: dashed, in the colour of
/// series `series` and drawn when that series is.
struct LevelLine {
  long long value; ///< people
  int series;      ///< a series index
};

/// Daily series, one per state; each holds its own days.
using SeriesCopy = std::vector<std::vector<int>>;

/// Days 0..n_days-1 of each of `n_series` series, copied.
SeriesCopy copied_series(const int *const *series, int n_series, int n_days);

/// The layers' data, copied from the results they show: the plot draws what
/// it holds, whatever becomes of those results.
struct CurveLayers {
  SeriesCopy lo, hi;         ///< band per series: 5 and 95 % quantiles; empty: none
  SeriesCopy ref;            ///< reference line per series; empty: none
  SeriesCopy ref_lo, ref_hi; ///< reference band per series; empty: none
  int ref_npt = 0;           ///< days the reference holds
  std::vector<int> recorded; ///< recorded deaths, one value per recorded day; empty: none
  int recorded_day0 = 0;     ///< plot day of the first recorded value
  bool dated = false;        ///< time axis labelled "DD/MM"
  int date0 = 0;             ///< with `dated`: day 0, days since 01/01/1970
  const char *const *names = nullptr; ///< legend name per series: a constant table of the program
  int run_days = INT_MAX;             ///< days of the whole run shown; unknown: INT_MAX
  std::vector<MeasureBand> measures;  ///< periods of measures to shade
  std::vector<LevelLine> levels;      ///< levels to draw across the plot

  /// True when a band, a reference or recorded dots are to be drawn (and a legend).
  bool any() const { return !lo.empty() || !ref.empty() || !recorded.empty(); }
  /// Days the time axis spans when `npt` days are plotted: those, and once
  /// they are the whole run, as far as the reference and the recorded dots go.
  int span(int npt) const;
  /// Largest value the layers plot with days 0..npt-1 of the drawn series plotted.
  int max_value(const Fl_Color *col, int nval, int npt) const;
};

/// Screen y of `value` people, kept within what the window system can take.
float plot_y(const PlotFrame &f, int value);

/// Plot day of recorded day `recorded_day` for a run whose day 0 is `date0`.
int recorded_plot_day(int date0, int recorded_day);

/// The periods of measures, shaded over the plot's height: the first layer.
void draw_measure_layer(const CurveLayers &l, const PlotFrame &f);

/// Light fill of each band, to be drawn behind the lines.
void draw_band_layer(const CurveLayers &l, const Fl_Color *col, int nval, int npt,
                     const PlotFrame &f);

/// Levels, reference (both dashed), recorded dots and the legend, drawn over the lines.
void draw_overlay_layers(const CurveLayers &l, const Fl_Color *col, int nval, int npt,
                         const PlotFrame &f);

/// Label of a time tick: the day number, or its date "DD/MM".
void tick_label(const CurveLayers &l, int day, char *out, std::size_t size);

/// Label of the time tick of `day` on an axis of `span` days whose previous
/// tick is `previous` (-1 for the first): tick_label's, with the year
/// ("DD/MM/YYYY") where a dated axis running into a second year needs it:
/// at its first tick and at the first tick of each new year.
void dated_tick_label(const CurveLayers &l, int day, int previous, int span, char *out,
                      std::size_t size);
