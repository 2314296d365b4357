// Start date, recorded deaths on the curves, a kept reference, the curve
// layers' pixels and the CSV export, driven through the menu.
#include <gtest/gtest.h>

#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "app/commands.h"
#include "app/csv_export.h"
#include "app/result_set.h"
#include "app/results.h"
#include "app/start_date.h"
#include "app_test_support.h"
#include "assets/recorded_stats.h"
#include "dialog_driver.h"
#include "file_text.h"
#include "scratch_files.h"
#include "model/run.h"
#include "model/territory.h"
#include "views/calendar.h"
#include "views/curve_geometry.h"
#include "views/curve_widget.h"
#include "views/map_widget.h"

namespace {

// The generator and the travel direction as the program starts with them.
const uint64_t start_state[2] = {rand_state[0], rand_state[1]};
// Copied before main, so before a test has run a simulation; the CSV test puts both values back so
// that its run draws the same numbers as a freshly started process.
const unsigned char start_direction = transit_sens;

// Adds up the zones the app holds now, so the result follows whichever run is shown. State 4 is
// the count the heading calls deceased.
long long national(int state, int day) {
  long long sum = 0;
  for (int i = 0; i < NB_DEPTS; ++i)
    sum += app()->zones[i]->series[state][day];
  return sum;
}

std::string heading() { return app()->map->heading; }

/// Runs a menu entry that opens a dialog, answering it with `text`.
DialogAnswer pick_answering(const char *path, const std::string &text = "", int dialogs = 1) {
  // The timeout holds the address of this local, so the answer must be armed before the command
  // that opens the dialog and disarmed before returning.
  DialogAnswer a;
  a.text = text;
  a.dialogs = dialogs;
  answer_next_dialog(a);
  pick(path);
  // If fewer windows opened than expected, the callback is still re-arming itself every 0.02 s and
  // would write into `a` after it is gone.
  Fl::remove_timeout(answer_dialog_cb, &a);
  return a;
}

// Compares the red, green and blue bytes one by one, `tol` included: 0xFFB3B3 and 0xFFB0B3 differ
// by 3 in green and still match. The casts to int keep a negative difference from wrapping around.
bool near(unsigned v, unsigned rgb, int tol = 3) {
  for (int shift = 0; shift <= 16; shift += 8)
    if (std::abs(static_cast<int>((v >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) >
        tol)
      return false;
  return true;
}

// The plot's geometry as it draws it: the left margin, the axis, pixels per day.
struct Frame {
  int m, base;
  float dx;
};
// Reads the widget's current npt and yscale, so it describes the last drawing only if neither has
// changed since. The origin is 0, 0 because the offscreen pixels are counted from the widget's own
// corner.
Frame frame_of(CurveWidget *c) {
  const PlotFrame f = curve_frame(0, 0, c->w(), c->h(), c->npt, c->yscale, curve_label_width);
  return {f.left, f.y_axis, f.dx};
}

} // namespace

TEST(StartDate, DatesTheHeadingAndTheTimeAxis) {
  UData *ud = app();
  pick("&Simulation/&Restart");
  const int last = ud->last_day;
  DialogAnswer a = pick_answering("&Simulation/Start &date...", "17/02/2020");
  EXPECT_TRUE(a.seen);
  ASSERT_TRUE(ud->has_start_date);
  char expected[32];
  // The heading shows the last day, and day 0 is the start date itself, so the date expected is
  // the start plus `last` days.
  format_date(days_from_civil(2020, 2, 17) + last, true, expected, sizeof expected);
  EXPECT_EQ(heading(), "Simulation (" + std::string(expected) +
                           "): " + std::to_string(national(4, last)) + " deceased");
  // Setting an FLTK slider's value does not run its callback, hence the explicit call. Day 12 from
  // 17/02/2020 is 29/02, which also checks the leap year.
  ud->day_slider->value(12);
  ud->day_slider->do_callback();
  EXPECT_EQ(heading().substr(0, 23), "Simulation (29/02/2020)");

  // The national curves: the axis carries dates, wider than day numbers.
  curve_cb(ud->map, -1, 1, 12);
  CurveWidget *c = ud->curve;
  EXPECT_TRUE(c->layers.dated);
  EXPECT_EQ(c->layers.date0, days_from_civil(2020, 2, 17));
  // Draws the axis with or without dates and returns how far right the dark pixels reach in a box
  // 12 to 23 rows under the axis, measured from the box's left edge. The tolerance of 100 lets in
  // the grey edges of smoothed text. It leaves `dated` at its last argument.
  auto label_ink = [&](bool dated) {
    c->layers.dated = dated;
    const Pixels p = draw_offscreen(c);
    const Frame f = frame_of(c);
    int right = 0;
    for (int y = f.base + 12; y < f.base + 24; ++y)
      for (int x = f.m - 5; x < f.m + 30; ++x)
        if (near(p.at(x, y), 0x000000, 100))
          right = std::max(right, x);
    return right - (f.m - 5);
  };
  const int with_dates = label_ink(true), with_days = label_ink(false);
  EXPECT_GT(with_dates, 3 * with_days) << with_dates << " " << with_days;

  // Not a date: said in a second window, and nothing changes.
  testing::internal::CaptureStderr();
  // Two windows are answered with the same DialogAnswer: the question, then the refusal. `message`
  // gathers the text of both, which is why it is searched and not compared whole.
  DialogAnswer bad = pick_answering("&Simulation/Start &date...", "30/02/2020", 2);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(bad.seen, 2);
  EXPECT_NE(bad.message.find("'30/02/2020' is not a date"), std::string::npos) << bad.message;
  EXPECT_NE(err.find("'30/02/2020' is not a date"), std::string::npos) << err;
  EXPECT_EQ(ud->start_date, days_from_civil(2020, 2, 17));
  EXPECT_EQ(heading().substr(0, 23), "Simulation (29/02/2020)");

  // An empty date: the last day is today again.
  pick_answering("&Simulation/Start &date...", "");
  EXPECT_FALSE(ud->has_start_date);
  // The slider still stands on day 12, so the day shown lies last - 12 days before today: with
  // last = 119 that is date(-107).
  EXPECT_EQ(heading().substr(0, 23), "Simulation (" + std::string(date(12 - last, false)) + ")");
  c->window()->hide();
}

// Recorded day d is plot day 30 + d from 17/02/2020; dots sit on their value.
TEST(Recorded, DotsAtTheirDatesForTheCountryAndADepartment) {
  UData *ud = app();
  pick("&Simulation/&Restart");
  ASSERT_TRUE(set_start_date(ud, "17/02/2020"));
  CurveWidget *c = ud->curve;
  // -1 asks for the whole country, 74 for the one department at that index.
  for (int dept : {-1, 74}) {
    curve_cb(ud->map, dept, 1, ud->last_day);
    ASSERT_FALSE(c->layers.recorded.empty());
    // 17/02/2020 plus 30 days is 18/03/2020, the date of the first recorded day.
    EXPECT_EQ(c->layers.recorded_day0, 30);
    std::vector<int> rec(NB_RECORDED_DAYS);
    // Rebuilds the expected series from the flat table, which holds NB_RECORDED_DAYS values per
    // department in a row: day d of department i is at i * NB_RECORDED_DAYS + d.
    for (int d = 0; d < NB_RECORDED_DAYS; ++d)
      for (int i = 0; i < NB_DEPTS; ++i)
        if (dept < 0 || i == dept)
          rec[d] += _stats[i * NB_RECORDED_DAYS + d];
    EXPECT_EQ(c->layers.recorded[117], rec[117]);
    const Pixels p = draw_offscreen(c);
    const Frame f = frame_of(c);
    int found = 0, checked = 0;
    // Days past the end of the axis are skipped: d = 117 is plot day 147 and needs at least 148
    // points.
    for (int d : {10, 40, 80, 117}) {
      if (30 + d >= c->npt)
        continue;
      ++checked;
      // The position is truncated to whole pixels, so a dot counts as found if its colour appears
      // anywhere in the 5 x 5 square around it. The shift drops the low byte of FLTK's 0xRRGGBB00
      // colours to match the pixels' 0xRRGGBB.
      const int x = f.m + static_cast<int>((30 + d) * f.dx);
      const int y = static_cast<int>(f.base - rec[d] * c->yscale);
      bool dot = false;
      for (int yy = y - 2; yy <= y + 2; ++yy)
        for (int xx = x - 2; xx <= x + 2; ++xx)
          dot = dot || near(p.at(xx, yy), RECORDED_COLOUR >> 8);
      found += dot;
    }
    // Without this, a run too short to reach a sampled day would pass with 0 dots found out of 0.
    EXPECT_GT(checked, 0);
    EXPECT_EQ(found, checked) << dept;
    // No dot before the first recorded date.
    int early = 0;
    // Rows above 100 are left out because the legend stands at the top left, and the scan stops at
    // day 28 so that the width of the dot on day 30 is not counted.
    for (int y = 100; y <= f.base; ++y)
      for (int x = f.m; x < f.m + static_cast<int>(28 * f.dx); ++x)
        early += near(p.at(x, y), RECORDED_COLOUR >> 8);
    EXPECT_EQ(early, 0);
  }
  // Another state shown: no recorded deaths beside it.
  pick("&View/&Ill");
  // The curves are opened again after the state changes, so that the layers are those of the state
  // now shown.
  curve_cb(ud->map, -1, 1, ud->last_day);
  EXPECT_TRUE(c->layers.recorded.empty());
  pick("&View/&Deceased");
  c->window()->hide();
}

TEST(Reference, KeptRunInTheHeadingAndTheCurvesUntilCleared) {
  UData *ud = app();
  // With no run shown there is nothing to keep: the command answers with a message and leaves the
  // reference null.
  DialogAnswer none = pick_answering("&View/Keep as r&eference");
  EXPECT_NE(none.message.find("no simulation shown"), std::string::npos) << none.message;
  EXPECT_EQ(ud->reference, nullptr);

  pick("&Simulation/&Restart");
  const int last = ud->last_day;
  const long long kept = national(4, last);
  pick("&View/Keep as r&eference");
  ASSERT_NE(ud->reference, nullptr);
  // "(reference: " has 12 characters and ")" one more, so the tail is 13 plus the digits: 18
  // characters for a total of 12345.
  EXPECT_EQ(heading().substr(heading().size() - 13 - std::to_string(kept).size()),
            "(reference: " + std::to_string(kept) + ")");
  pick("&Methods/S&oft Quarantine ");
  const std::string h = heading();
  // The two totals come from different places, the zones for the run shown and the reference's own
  // store for the kept one, both read on the last day. With no start date that day is today,
  // date(0).
  EXPECT_EQ(h, "Simulation (" + std::string(date(0, false)) +
                   "): " + std::to_string(national(4, ud->last_day)) + " deceased (reference: " +
                   std::to_string(ud->reference->at(ud->reference->mid, FRANCE, 4, ud->last_day)) +
                   ")");
  // The other states compare with the reference's same state.
  pick("&View/&Hospitalised");
  EXPECT_NE(heading().find(
                "hospitalised (reference: " +
                std::to_string(ud->reference->at(ud->reference->mid, FRANCE, 5, ud->last_day)) +
                ")"),
            std::string::npos);

  curve_cb(ud->map, 12, 1, ud->last_day);
  CurveWidget *c = ud->curve;
  ASSERT_FALSE(c->layers.ref.empty());
  // Days run from 0 to `last` inclusive, so a run whose last day is 119 has 120 points.
  EXPECT_EQ(c->layers.ref_npt, last + 1);
  EXPECT_EQ(c->layers.ref[4][last], ud->reference->series(ud->reference->mid, 12, 4)[last]);
  EXPECT_TRUE(c->layers.ref_lo.empty());

  pick("&View/Clear reference");
  EXPECT_EQ(ud->reference, nullptr);
  EXPECT_EQ(heading().find("reference"), std::string::npos);
  // curve_cb is not called again here: clearing the reference has to empty the layer of the window
  // already open.
  EXPECT_TRUE(c->layers.ref.empty());
  pick("&View/&Deceased");
  pick("&Methods/&None");
  c->window()->hide();
}

// A plot of its own: ill people at 50 with a band 20..80, a reference at 30.
TEST(CurveLayers, BandFilledBehindTheLineAndReferenceDashed) {
  // The plot becomes a child of `win` until end() closes the group. Declared second, it is
  // destroyed first and leaves its parent while that still exists.
  Fl_Double_Window win(640, 350);
  CurveWidget plot(0, 0, 640, 350);
  win.end();
  static int mid[6][40], lo[6][40], hi[6][40], ref[6][40];
  for (int d = 0; d < 40; ++d) {
    mid[3][d] = 50;
    lo[3][d] = 20;
    hi[3][d] = 80;
    ref[3][d] = 30;
  }
  // set_data and copied_series take one pointer per state, not a two-dimensional array. The states
  // other than 3 stay at zero, as statics do.
  static int *m[6], *l[6], *h[6], *r[6];
  for (int s = 0; s < 6; ++s) {
    m[s] = mid[s];
    l[s] = lo[s];
    h[s] = hi[s];
    r[s] = ref[s];
  }
  static const Fl_Color ill_only[6] = {NOT_DRAWN,  NOT_DRAWN, NOT_DRAWN,
                                       0xFF000000, NOT_DRAWN, NOT_DRAWN};
  plot.set_data(m, 6, 40, ill_only);
  // Drawn before the layers are set, as the picture of the same line without a band.
  const Pixels plain = draw_offscreen(&plot);
  plot.layers.lo = copied_series(l, 6, 40);
  plot.layers.hi = copied_series(h, 6, 40);
  plot.layers.ref = copied_series(r, 6, 40);
  plot.layers.ref_npt = 40;
  plot.layers.names = etat_fmt;
  const Pixels p = draw_offscreen(&plot);
  const Frame f = frame_of(&plot);
  auto y_of = [&](int v) { return static_cast<int>(f.base - v * plot.yscale); };
  // Green and blue come to 0.7 * 255 = 178.5, rounded to 0xB3, while red stays at 0xFF.
  const unsigned light = 0xFFB3B3; // red averaged with white, 30 % red
  const int x = f.m + 300;
  // 65 and 35 lie inside the band on either side of the median, clear of the lines at 50 and 30;
  // 10 lies under it. The plain drawing is white at 65, so the tint comes from the band.
  EXPECT_TRUE(near(p.at(x, y_of(65)), light, 4)) << std::hex << p.at(x, y_of(65));
  EXPECT_TRUE(near(p.at(x, y_of(35)), light, 4));
  EXPECT_TRUE(near(p.at(x, y_of(10)), 0xFFFFFF)); // below the band
  EXPECT_TRUE(near(plain.at(x, y_of(65)), 0xFFFFFF));
  // The median line is drawn over its band.
  bool line = false;
  for (int y = y_of(50) - 1; y <= y_of(50) + 1; ++y)
    line = line || near(p.at(x, y), 0xFF0000, 8);
  EXPECT_TRUE(line);
  // Along the reference: red dashes with gaps of band colour between them.
  int dashes = 0, red_run = 0;
  bool was_red = false;
  const int yr = y_of(30);
  // Each change from not red to red starts a dash. Of the 300 columns scanned, a solid line would
  // make all red in one dash, so at least 15 starts and fewer than 280 red columns prove the gaps.
  // The tolerance of 8 keeps the band's pink from passing as red.
  for (int xx = f.m + 150; xx < f.m + 450; ++xx) {
    bool red = false;
    for (int y = yr - 1; y <= yr + 1; ++y)
      red = red || near(p.at(xx, y), 0xFF0000, 8);
    if (red && !was_red)
      ++dashes;
    red_run += red;
    was_red = red;
  }
  EXPECT_GE(dashes, 15);
  EXPECT_GT(red_run, 100);
  EXPECT_LT(red_run, 280);
  // The legend names what is drawn, at the top left of the plot.
  int legend_red = 0;
  for (int y = 10; y < 30; ++y)
    for (int xx = f.m + 5; xx < f.m + 40; ++xx)
      legend_red += near(p.at(xx, y), 0xFF0000, 8);
  EXPECT_GT(legend_red, 10);
}

TEST(ExportCsv, ARunIsWrittenAsTheHeadlessRunnerPrintsIt) {
  UData *ud = app();
  // Both must be put back before the restart, since the run is compared byte for byte with one
  // made by a separate process.
  rand_state[0] = start_state[0];
  rand_state[1] = start_state[1];
  transit_sens = start_direction;
  pick("&Simulation/&Restart");
  // mkdtemp writes the folder's final name over the X's, so this has to be a writable array.
  char dir[] = "/tmp/torvane-csv-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/run.csv";
  { std::ofstream(path) << "old contents\n"; }
  // An unusual mode on the file to be replaced shows whether the export keeps its permissions.
  chmod(path.c_str(), 0640);
  ASSERT_TRUE(export_csv(ud, path.c_str()));
  const std::string written = read_file_text(path);
  struct stat st = {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  const std::string out = std::string(dir) + "/sim.csv";
  ASSERT_EQ(std::system((std::string(TORVANE_SIM) + " --dept all > " + out).c_str()), 0);
  const std::string expected = read_file_text(out);
  // Guards the comparison below against two outputs that are equal because both are empty or cut
  // short.
  EXPECT_GT(expected.size(), 100000u);
  // A plain true/false check, so that a failure prints the first 200 characters of each side and
  // not the whole files.
  EXPECT_TRUE(written == expected) << written.substr(0, 200) << "\n---\n"
                                   << expected.substr(0, 200);
  std::remove(out.c_str());
  std::remove(path.c_str());
  // rmdir succeeds only on an empty folder, so it finds any extra file the export left.
  EXPECT_EQ(rmdir(dir), 0) << "a temporary file was left behind";
}

TEST(ExportCsv, FailuresAreToldAndLeaveNothingBehind) {
  UData *ud = app();
  testing::internal::CaptureStderr();
  DialogAnswer nothing;
  answer_next_dialog(nothing);
  EXPECT_FALSE(export_csv(ud, "/tmp/never-written.csv"));
  Fl::remove_timeout(answer_dialog_cb, &nothing);
  EXPECT_NE(nothing.message.find("no simulation shown"), std::string::npos) << nothing.message;

  pick("&Simulation/&Restart");
  // A fresh answer, so its message holds only the second failure; the stderr capture spans both
  // exports.
  DialogAnswer missing;
  answer_next_dialog(missing);
  EXPECT_FALSE(export_csv(ud, "/nonexistent-folder/run.csv"));
  Fl::remove_timeout(answer_dialog_cb, &missing);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(missing.message.find("/nonexistent-folder/run.csv"), std::string::npos)
      << missing.message;
  EXPECT_NE(err.find("Export CSV: Could not save /nonexistent-folder/run.csv"), std::string::npos) << err;
}

TEST(ExportCsv, AFailureSaysWhyAndOnlyAFileIsReplaced) {
  UData *ud = app();
  pick("&Simulation/&Restart");
  ScratchDir dir;
  const std::string path = dir / "run.csv";
  write_text(path, "old contents\n");
  // Nothing reads this pipe, so simply opening it for writing would wait forever; the export has
  // to look at the kind of file first.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  const struct {
    std::string target;
    rlim_t limit;
    // The 4096-byte limit makes the write fail partway, as a whole export is far longer; the two
    // other targets must be refused for what they are.
    const char *reason;
  } cases[] = {
      {path, 4096, "File too large"},
      {dir / "fifo", RLIM_INFINITY, "not a regular file"},
      {dir.path(), RLIM_INFINITY, "not a regular file"},
  };
  for (const auto &c : cases) {
    testing::internal::CaptureStderr();
    std::string shown;
    {
      // The limit lasts for this block only, so that reading the results back and reporting them
      // are not held to it.
      WriteLimit limit(c.limit);
      shown = alert_shown_by([&] { EXPECT_FALSE(export_csv(ud, c.target.c_str())); });
    }
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string told = "Export CSV: Could not save " + c.target + ": " + c.reason;
    EXPECT_NE(shown.find(told), std::string::npos) << shown;
    EXPECT_NE(err.find(told), std::string::npos) << err;
  }
  // The write that broke off must not have touched the file it was to replace.
  EXPECT_EQ(read_text(path), "old contents\n");
  struct stat st = {};
  ASSERT_EQ(lstat((dir / "fifo").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // Only run.csv and the pipe remain, so no partial file was left beside them.
  EXPECT_EQ(dir.names().size(), 2u);
}

TEST(StartDate, TheWholeAnswerIsReadAndRunsEndBy31December9999) {
  UData *ud = app();
  const bool had_date = ud->has_start_date;
  const int day0 = ud->start_date;
  // The latest day 0: the longest run's last day is 31/12/9999.
  const int latest = days_from_civil(9999, 12, 31) - (MAX_SIM_DAYS - 1);
  char latest_text[32], later_text[32];
  format_date(latest, true, latest_text, sizeof latest_text);
  format_date(latest + 1, true, later_text, sizeof later_text);
  // The first answer is a valid date, 54 spaces and an x as the 65th character, which a reader
  // stopping at 64 would miss. 01/01/9999 is 364 days before the limit, so its refusal relies on
  // MAX_SIM_DAYS being above 365.
  const std::string refused[] = {"17/03/2020" + std::string(54, ' ') + "x", "17/03/2020x",
                                 later_text, "01/01/9999", "31/12/9999"};
  for (const std::string &answer : refused) {
    testing::internal::CaptureStderr();
    DialogAnswer a = pick_answering("&Simulation/Start &date...", answer, 2);
    // The text is dropped: capturing it only keeps the expected refusals out of the test's output.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(a.seen, 2) << answer;
    EXPECT_NE(a.message.find("'" + answer + "' is not a date"), std::string::npos) << a.message;
    EXPECT_EQ(ud->has_start_date, had_date) << answer;
    EXPECT_EQ(ud->start_date, day0) << answer;
  }
  DialogAnswer a = pick_answering("&Simulation/Start &date...", latest_text);
  EXPECT_EQ(a.seen, 1);
  EXPECT_TRUE(ud->has_start_date);
  EXPECT_EQ(ud->start_date, latest);
  char before[32] = "";
  if (had_date)
    format_date(day0, true, before, sizeof before);
  EXPECT_TRUE(set_start_date(ud, before));
}
