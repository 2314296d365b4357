/*
 * Checks the conversions between dates and day numbers, then the curve layers that use them to
 * place recorded data, label ticks and find the largest value to plot. Expected values are mostly
 * worked out by hand from real dates, with day 0 on 01/01/1970. The tests share no state, and each
 * builds its own layers or plot.
 */
#include <gtest/gtest.h>

#include <string>

#include "views/calendar.h"
#include "views/curve_layers.h"
#include "views/profile_plot.h"

TEST(Calendar, DayNumbersRoundTripAcrossLeapYearsAndCenturies) {
  EXPECT_EQ(days_from_civil(1970, 1, 1), 0);
  EXPECT_EQ(days_from_civil(2020, 3, 18), 18339);
  EXPECT_EQ(days_from_civil(2000, 3, 1) - days_from_civil(2000, 2, 28), 2); // 2000 is leap
  EXPECT_EQ(days_from_civil(1900, 3, 1) - days_from_civil(1900, 2, 28), 1); // 1900 is not
  // Starts in 1899, so negative day numbers are covered too, and runs past 2100, a century year
  // that is not leap.
  for (int n = days_from_civil(1899, 12, 25); n < days_from_civil(2101, 1, 7); n += 13) {
    int y = 0, m = 0, d = 0;
    civil_from_days(n, y, m, d);
    EXPECT_EQ(days_from_civil(y, m, d), n);
  }
}

TEST(Calendar, ParsesDayMonthYearOnly) {
  struct Case {
    const char *text;
    bool ok;
    int y, m, d;
  } cases[] = {
      {"18/03/2020", true, 2020, 3, 18},   {"1/2/2021", true, 2021, 2, 1},
      {" 29/02/2024 ", true, 2024, 2, 29}, {"29/02/2023", false, 0, 0, 0},
      {"31/04/2020", false, 0, 0, 0},      {"00/01/2020", false, 0, 0, 0},
      {"01/13/2020", false, 0, 0, 0},      {"2020-03-18", false, 0, 0, 0},
      {"18/03/20", false, 0, 0, 0},        {"18/03/20200", false, 0, 0, 0},
      {"18/03/2020x", false, 0, 0, 0},     {"", false, 0, 0, 0},
      {"123/03/2020", false, 0, 0, 0},     {"18/-3/2020", false, 0, 0, 0},
  };
  for (const Case &c : cases) {
    // A marker value: a refused text must leave the caller's day as it was.
    int days = -12345;
    EXPECT_EQ(parse_date(c.text, days), c.ok) << c.text;
    EXPECT_EQ(days, c.ok ? days_from_civil(c.y, c.m, c.d) : -12345) << c.text;
  }
}

TEST(Calendar, FormatsWithAndWithoutTheYear) {
  char text[32];
  format_date(days_from_civil(2020, 3, 18), true, text, sizeof text);
  EXPECT_STREQ(text, "18/03/2020");
  format_date(days_from_civil(2021, 1, 5), false, text, sizeof text);
  EXPECT_STREQ(text, "05/01");
}

// The fit's start-date interval of fractional days is told as the whole days
// that cover it, by the plot as by the window's text (covering_days).
TEST(Calendar, AnIntervalOfDaysIsToldAsTheDaysThatCoverIt) {
  const int d = days_from_civil(2020, 2, 17), d2 = days_from_civil(2020, 2, 20);
  int first = 0, last = 0;
  // The start is rounded down and the end up: 17/02 plus 0.6 gives 17/02, 20/02 plus 0.4 gives
  // 21/02.
  covering_days(d + 0.6, d2 + 0.4, first, last);
  EXPECT_EQ(first, d);
  EXPECT_EQ(last, d2 + 1);
  // Bounds already on whole days must not be widened.
  covering_days(d, d2, first, last);
  EXPECT_EQ(first, d);
  EXPECT_EQ(last, d2);

  ProfilePlot plot(0, 0, 176, 130, "");
  // The last two numbers are the same interval as above, so the text must name the same days.
  plot.set({d - 2.0, d + 1.0, d2 + 3.0}, {2, 1, 2}, d + 1.0, 1.5, d + 0.6, d2 + 0.4, true);
  EXPECT_EQ(plot.range_text(), "95 %: 17/02 to 21/02");
}

TEST(CurveLayers, RecordedDaysLandOnTheirDatesAndTicksReadDates) {
  const int start = days_from_civil(2020, 2, 17); // 30 days before 18/03/2020
  // Recorded day 0 is 18/03/2020. From 17/02 it takes 13 days to reach 01/03 in a leap year, and
  // 17 more make 30.
  EXPECT_EQ(recorded_plot_day(start, 0), 30);
  EXPECT_EQ(recorded_plot_day(start, 117), 147);
  // A run starting on 01/04, 14 days after the first record, puts that record before the plot, at
  // a negative day.
  EXPECT_EQ(recorded_plot_day(days_from_civil(2020, 4, 1), 0), -14);
  CurveLayers l;
  char text[16];
  tick_label(l, 50, text, sizeof text);
  EXPECT_STREQ(text, "50");
  l.dated = true;
  l.date0 = start;
  tick_label(l, 30, text, sizeof text);
  EXPECT_STREQ(text, "18/03");
  tick_label(l, 13, text, sizeof text);
  EXPECT_STREQ(text, "01/03"); // 2020 is a leap year
}

TEST(CurveLayers, LargestValueCoversBandReferenceAndRecordedWithinThePlot) {
  int lo0[6] = {1, 2, 3, 4, 0, 0}, hi0[6] = {5, 60, 7, 8, 0, 0}, ref0[6] = {1, 1, 1, 1, 1, 500};
  int *lo[1] = {lo0}, *hi[1] = {hi0}, *ref[1] = {ref0};
  const int rec[3] = {9, 70, 900};
  const Fl_Color drawn[1] = {0}, hidden[1] = {NOT_DRAWN};
  CurveLayers l;
  // With no layer filled in, the maximum is 0.
  EXPECT_EQ(l.max_value(drawn, 1, 4), 0);
  EXPECT_FALSE(l.any());
  l.lo = copied_series(lo, 1, 6);
  l.hi = copied_series(hi, 1, 6);
  EXPECT_EQ(l.max_value(drawn, 1, 4), 60);
  // A curve that is not drawn must not stretch the scale.
  EXPECT_EQ(l.max_value(hidden, 1, 4), 0);
  l.ref = copied_series(ref, 1, 6);
  l.ref_npt = 6;
  EXPECT_EQ(l.max_value(drawn, 1, 4), 60); // day 5 is past the plot
  EXPECT_EQ(l.max_value(drawn, 1, 6), 500);
  l.recorded.assign(rec, rec + 3);
  l.recorded_day0 = 2; // days 2, 3, 4: the last is past a 4-day plot
  // Of the recorded values, 9 and 70 fall on days 2 and 3; 70 beats the band's 60, while 900 on
  // day 4 is left out.
  EXPECT_EQ(l.max_value(drawn, 1, 4), 70);
  EXPECT_TRUE(l.any());
}

TEST(CurveLayers, FarPointsStayWithinTheWindowSystemsCoordinates) {
  const PlotFrame f{50, 320, 50, 10, 640, 1.0f, 1000.0f};
  EXPECT_FLOAT_EQ(plot_y(f, 0), 320.0f);
  // The point is held 8000 above the 10 of the frame, however far its value would put it.
  EXPECT_FLOAT_EQ(plot_y(f, 100), 10.0f - 8000.0f);
  EXPECT_LT(plot_y(f, 2000000000), 0.0f);
  // Both bounds are those of a signed 16-bit coordinate.
  EXPECT_GT(plot_y(f, 2000000000), -32768.0f);
  EXPECT_LT(plot_y(f, -2000000000), 32767.0f);
}

TEST(CurveLayers, AnAxisRunningIntoASecondYearWritesItsYears) {
  CurveLayers l;
  l.dated = true;
  l.date0 = days_from_civil(2020, 9, 1);
  // Day 122 is 01/01/2021, so the year changes between the ticks at 100 and 150. With a span of
  // 100 the axis ends on 10/12/2020. A previous tick of -1 means there is none.
  const struct {
    int day, previous, span;
    const char *text;
  } cases[] = {
      {0, -1, 300, "01/09/2020"},   // the first tick
      {100, 50, 300, "10/12"},      // the same year as the tick before
      {150, 100, 300, "29/01/2021"}, // the first tick of the new year
      {200, 150, 300, "20/03"},
      {0, -1, 100, "01/09"},        // the axis stays in 2020: no years
  };
  char text[16];
  for (const auto &c : cases) {
    dated_tick_label(l, c.day, c.previous, c.span, text, sizeof text);
    EXPECT_STREQ(text, c.text) << c.day;
  }
  // Without dates the label is the plain day number, even where the year would change.
  l.dated = false;
  dated_tick_label(l, 150, 100, 300, text, sizeof text);
  EXPECT_STREQ(text, "150");
}
