// Simulation > "Measures...": the periods added, edited and removed, the
// refusals, the first period kept with the sliders and the Methods menu,
// and what a timeline shows: the shaded curves, the marked map, the heading.
#include <gtest/gtest.h>

#include <FL/Fl_Box.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_SVG_Image.H>

#include <string>

#include "app/commands.h"
#include "app/measure_texts.h"
#include "app/measures_window.h"
#include "app/start_date.h"
#include "app_test_support.h"
#include "views/curve_layers.h"
#include "views/map_geometry.h"

namespace {

// Each test starts and ends without measures (the start the other tests expect).
class Measures_ : public testing::Test {
protected:
  // The periods are static model state, shared by every test in the process, so they are cleared
  // before a test as well as after it.
  void SetUp() override { Zone::measures = Measures(); }
  void TearDown() override {
    Zone::measures = Measures();
    // A failed ASSERT leaves the test body at once, perhaps with the editor still open; TearDown
    // runs all the same and closes it for the next test.
    measures_window(app())->cancel_edit();
  }
};
using MeasuresWindowTest = Measures_;
using MeasuresShown = Measures_;

MeasuresWindow *open_measures() {
  pick("&Simulation/Measures...");
  MeasuresWindow *win = measures_window(app());
  EXPECT_TRUE(win->shown());
  return win;
}

// The editor filled as a user types, then OK.
bool enter_period(MeasuresWindow *win, int policy, const char *first, const char *length,
                  const char *compliance, const char *departments) {
  // The policy constant serves as the index in the choice, so the choice's items must stand in the
  // order of the constants.
  win->policy->value(policy);
  win->first_day->value(first);
  win->length->value(length);
  win->compliance->value(compliance);
  win->departments->value(departments);
  // False means refused: the editor then stays open and the reason is in the window's message,
  // which said() reads.
  return win->finish_edit();
}

std::string line(MeasuresWindow *win, int period) {
  const char *text = win->list->text(period + 2);
  return text ? text : "";
}

// A label may be null, and building a std::string from null is undefined.
std::string said(MeasuresWindow *win) { return win->message->label() ? win->message->label() : ""; }

// Soft quarantine on days 20..29 (the sliders), then a full one, kept by
// 80 %, over the Rhône and the Bouches-du-Rhône on days 30..69.
MeasuresWindow *regional_timeline() {
  // With the stochastic mode off, no random draw decides what the curves and the map show. Both
  // ends of a period count: 20 + 10 - 1 = 29, so the second period, from day 30 to 30 + 40 - 1 =
  // 69, follows without sharing a day.
  UData *ud = app();
  Zone::stoch = false;
  ud->q_start->value(20);
  ud->q_length->value(10);
  choose_policy(ud, SOFT);
  MeasuresWindow *win = open_measures();
  win->start_add();
  EXPECT_TRUE(enter_period(win, FULL, "30", "40", "80", "69+13")) << said(win);
  return win;
}

// Counts the pixels exactly equal to `rgb` in the rectangle, right and bottom edges excluded. The
// rectangle is clipped to the image, so a square around a point near the border is fine. A
// negative x1 or y1 stands for the full width or height, so a computed one must not fall below
// zero.
int pixels_of(const Pixels &p, unsigned rgb, int x0 = 0, int y0 = 0, int x1 = -1, int y1 = -1) {
  if (x1 < 0)
    x1 = p.w;
  if (y1 < 0)
    y1 = p.h;
  int n = 0;
  for (int y = std::max(0, y0); y < std::min(y1, p.h); ++y)
    for (int x = std::max(0, x0); x < std::min(x1, p.w); ++x)
      n += p.at(x, y) == rgb;
  return n;
}

} // namespace

// Spaces and plus signs both separate codes, case is ignored, and a lone digit gains its zero: "
// 2a + 1 " comes back as "01+2A", in the departments' order and not the typed one. Nothing typed
// means everywhere, and "all" wins over codes beside it.
TEST(MeasureTexts, DepartmentsReadAndWritten) {
  app();
  struct Case {
    const char *typed;
    bool ok;
    const char *written; // or the code refused
  } cases[] = {
      {"all", true, "all"},         {"", true, "all"},         {"75+92 93", true, "75+92+93"},
      {" 2a + 1 ", true, "01+2A"}, {"75+99", false, "99"},    {"75 all", true, "all"},
      {"Paris", false, "Paris"},
  };
  for (const Case &c : cases) {
    // Fresh for each row, so that neither departments nor a refused code are carried over from the
    // row before.
    Period p;
    std::string bad;
    EXPECT_EQ(read_departments(c.typed, p, bad), c.ok) << c.typed;
    EXPECT_EQ(c.ok ? departments_text(p) : bad, c.written) << c.typed;
  }
}

// Follows the list from the sliders' quarantine alone to two periods and back to none. The steps
// build on each other, hence the ASSERTs wherever a later step needs the period or the open
// editor.
TEST_F(MeasuresWindowTest, PeriodsAreAddedEditedAndRemoved) {
  UData *ud = app();
  choose_policy(ud, FULL);
  MeasuresWindow *win = open_measures();
  // The last day shown is included: 66 + 55 - 1 = 120.
  EXPECT_EQ(line(win, 0), "1\tfull\t66\t120\t55 days\t100 %\tall");

  win->start_add();
  EXPECT_TRUE(win->editing());
  // The editor proposes the day after the last period ends, here 120 + 1.
  EXPECT_STREQ(win->first_day->value(), "121");
  ASSERT_TRUE(enter_period(win, SOFT, "121", "30", "75", "75 92")) << said(win);
  EXPECT_FALSE(win->editing());
  ASSERT_EQ(Zone::measures.count, 2);
  const Period &p = Zone::measures.period[1];
  EXPECT_EQ(p.policy, SOFT);
  EXPECT_EQ(p.start, 121);
  EXPECT_EQ(p.length, 30);
  // Typed as a percentage, stored as a fraction: 75 becomes 0.75.
  EXPECT_FLOAT_EQ(p.compliance, 0.75f);
  EXPECT_FALSE(p.everywhere);
  EXPECT_EQ(p.depts.count(), 2u);
  EXPECT_EQ(line(win, 1), "2\tsoft\t121\t150\t30 days\t75 %\t75+92");

  win->select(1);
  ASSERT_TRUE(win->start_edit());
  EXPECT_STREQ(win->compliance->value(), "75");
  // The editor is filled from the stored period, so the "75 92" typed earlier returns in its
  // written form.
  EXPECT_STREQ(win->departments->value(), "75+92");
  win->compliance->value("50");
  ASSERT_TRUE(win->finish_edit()) << said(win);
  EXPECT_FLOAT_EQ(Zone::measures.period[1].compliance, 0.5f);

  // Cancel changes nothing.
  win->select(1);
  ASSERT_TRUE(win->start_edit());
  win->length->value("5");
  win->cancel_edit();
  EXPECT_EQ(Zone::measures.period[1].length, 30);

  win->select(1);
  // The count goes from 2 straight to 0, not to 1: a full quarantine everywhere at 100 % is wholly
  // described by the sliders and the policy. A count of 0 therefore does not mean that there is no
  // quarantine; Zone::type_conf tells.
  ASSERT_TRUE(win->remove_selected());
  // The quarantine left is the single one: no measures.
  EXPECT_EQ(Zone::measures.count, 0);
  EXPECT_EQ(line(win, 1), "");
  EXPECT_EQ(Zone::type_conf, FULL);

  // The last period removed, the quarantine is none again.
  win->select(0);
  // Period 0 can be removed even with a count of 0, since its line stands for the sliders'
  // quarantine. Removing it resets the policy and hides the sliders' group.
  ASSERT_TRUE(win->remove_selected());
  EXPECT_EQ(Zone::type_conf, NO_QUARANTINE);
  EXPECT_FALSE(ud->q_start->parent()->visible());
}

// Each row is refused for one field, against a full quarantine everywhere on days 66..120. Day 100
// falls inside it, and 30 days from day 700 would end on day 729.
TEST_F(MeasuresWindowTest, BadPeriodsAreRefusedWithTheirReasonAndChangeNothing) {
  UData *ud = app();
  choose_policy(ud, FULL);
  MeasuresWindow *win = open_measures();
  struct Case {
    const char *first, *length, *compliance, *departments, *said;
  } cases[] = {
      {"100", "30", "100", "13", "Refused: periods 1 and 2 both cover department 13 on day 100."},
      {"700", "30", "100", "all", "Refused: period 2: its length runs past the end of the run."},
      {"200", "30", "120", "all", "Refused: the compliance is a percentage from 0 to 100."},
      {"200", "30", "100", "13+98", "Refused: no department has the code '98'."},
      {"01/04/2020", "30", "100", "all",
       "Refused: a first day given as a date needs a start date (Simulation > Start date...)."},
  };
  for (const Case &c : cases) {
    win->start_add();
    EXPECT_FALSE(enter_period(win, SOFT, c.first, c.length, c.compliance, c.departments));
    EXPECT_EQ(said(win), c.said);
    // A refusal keeps the editor open for correction, so the row has to cancel before the next
    // start_add().
    EXPECT_TRUE(win->editing());
    EXPECT_EQ(Zone::measures.count, 0);
    win->cancel_edit();
  }
  // Period 1 keeps to the sliders' ranges.
  win->select(0);
  ASSERT_TRUE(win->start_edit());
  win->first_day->value("300");
  EXPECT_FALSE(win->finish_edit());
  EXPECT_NE(said(win).find("period 1 is the sliders' quarantine"), std::string::npos) << said(win);
  // The slider still at its old day shows that the refusal comes before anything is written to it.
  EXPECT_EQ(ud->q_start->value(), 66);
}

TEST_F(MeasuresWindowTest, TheFirstPeriodFollowsTheSlidersAndTheMethodsMenu) {
  UData *ud = app();
  MeasuresWindow *win = open_measures();
  EXPECT_EQ(line(win, 0), "1\tnone\t66\t120\t55 days\t100 %\tall");

  // Slider and Methods to the list.
  choose_policy(ud, SOFT);
  ud->q_start->value(30);
  // Setting an FLTK value runs no callback, so the test calls it as a drag of the slider would.
  // The new last day is 30 + 55 - 1 = 84.
  ud->q_start->do_callback();
  EXPECT_EQ(line(win, 0), "1\tsoft\t30\t84\t55 days\t100 %\tall");

  // The list to the sliders and the menu.
  win->select(0);
  ASSERT_TRUE(win->start_edit());
  ASSERT_TRUE(enter_period(win, FULL, "40", "20", "90", "all")) << said(win);
  EXPECT_EQ(ud->q_start->value(), 40);
  EXPECT_EQ(ud->q_length->value(), 20);
  EXPECT_EQ(Zone::type_conf, FULL);
  EXPECT_TRUE(ud->menubar->find_item("&Methods/&Full Quarantine")->value());
  // The trailing space belongs to the menu label; find_item() needs the exact path and returns
  // null otherwise.
  EXPECT_FALSE(ud->menubar->find_item("&Methods/S&oft Quarantine ")->value());
  EXPECT_FLOAT_EQ(Zone::measures.period[0].compliance, 0.9f);

  win->select(0);
  ASSERT_TRUE(win->start_edit());
  // Choosing no quarantine in the editor has the same effect as removing the period: policy reset,
  // sliders hidden.
  ASSERT_TRUE(enter_period(win, NO_QUARANTINE, "40", "20", "100", "all")) << said(win);
  EXPECT_EQ(Zone::type_conf, NO_QUARANTINE);
  EXPECT_FALSE(ud->q_start->parent()->visible());

  // Without quarantine, a new period is the first: the sliders' and the policy's.
  win->start_add();
  ASSERT_TRUE(enter_period(win, SOFT, "50", "10", "100", "all")) << said(win);
  EXPECT_EQ(Zone::type_conf, SOFT);
  EXPECT_TRUE(ud->q_start->parent()->visible());
  EXPECT_EQ(ud->q_start->value(), 50);
  EXPECT_EQ(line(win, 1), "");

  // Days are dates once day 0 has one.
  ASSERT_TRUE(set_start_date(ud, "01/03/2020"));
  EXPECT_EQ(line(win, 0), "1\tsoft\t20/04/2020\t29/04/2020\t10 days\t100 %\tall");
  win->select(0);
  ASSERT_TRUE(win->start_edit());
  EXPECT_STREQ(win->first_day->value(), "20/04/2020");
  // Dates typed are turned back into days: 25 April is day 55. With a length of 1 the first and
  // last days are the same.
  ASSERT_TRUE(enter_period(win, SOFT, "25/04/2020", "1", "100", "all")) << said(win);
  EXPECT_EQ(ud->q_start->value(), 55);
  EXPECT_EQ(line(win, 0), "1\tsoft\t25/04/2020\t25/04/2020\t1 day\t100 %\tall");
}

TEST_F(MeasuresWindowTest, EscapeLeavesTheEditorThenClosesTheWindowAlone) {
  UData *ud = app();
  MeasuresWindow *win = open_measures();
  win->start_add();
  // FLTK reports Escape to a window's callback as a shortcut event. The two event fields are set
  // by hand, so the same callback can be called twice: first it leaves the editor, then it hides
  // the window.
  Fl::e_number = FL_SHORTCUT;
  Fl::e_keysym = FL_Escape;
  win->do_callback();
  EXPECT_FALSE(win->editing());
  EXPECT_TRUE(win->shown());
  win->do_callback();
  EXPECT_FALSE(win->shown());
  EXPECT_TRUE(ud->window->shown());
}

TEST_F(MeasuresShown, CurvesShadeThePeriodsOverTheirDepartments) {
  UData *ud = app();
  regional_timeline();
  // FLTK colours are 0xRRGGBB00, while Pixels::at() gives 0xRRGGBB.
  const unsigned band = MEASURE_BAND >> 8, regional = MEASURE_BAND_REGIONAL >> 8;
  curve_cb(ud->map, dept_index("69"), 1, -1);
  Pixels covered = draw_offscreen(ud->curve);
  EXPECT_GT(pixels_of(covered, band), 1000);
  curve_cb(ud->map, dept_index("33"), 1, -1);
  Pixels soft_only = draw_offscreen(ud->curve);
  const int soft_days = pixels_of(soft_only, band);
  EXPECT_GT(soft_days, 0);
  // Department 33 has only the 10 soft days, 69 has days 20..69, which makes 50; a fifth of the
  // width stays well under half.
  EXPECT_LT(soft_days, pixels_of(covered, band) / 2);
  curve_cb(ud->map, NATIONAL, 1, -1);
  Pixels national = draw_offscreen(ud->curve);
  // The national curves have a colour of their own for a period that covers only some departments.
  EXPECT_GT(pixels_of(national, regional), 1000);

  // The single quarantine: nothing shaded, as before.
  Zone::measures = Measures();
  // The run is computed again without periods before the curves are drawn.
  restart_cb(nullptr, ud);
  curve_cb(ud->map, dept_index("69"), 1, -1);
  Pixels single = draw_offscreen(ud->curve);
  EXPECT_EQ(pixels_of(single, band) + pixels_of(single, regional), 0);
}

TEST_F(MeasuresShown, MapMarksCoveredDepartmentsAndTheHeadingNamesTheMeasure) {
  UData *ud = app();
  regional_timeline();
  ASSERT_GE(ud->last_day, 35);
  ud->day_slider->value(35);
  ud->day_slider->do_callback();
  EXPECT_NE(std::string(ud->map->heading).find(" (full quarantine, 80 %, 2 departments)"),
            std::string::npos)
      << ud->map->heading;
  EXPECT_TRUE(ud->map->marked.test(static_cast<size_t>(dept_index("69"))));
  EXPECT_EQ(ud->map->marked.count(), 2u);

  const unsigned mark = MEASURE_MARK_COLOUR >> 8;
  const int sw = ud->svg->w(), sh = ud->svg->h();
  // Centres are computed with the origin at 0, 0 and the image's own size, to match the offscreen
  // drawing. Department 33, outside the period, is the control.
  const MapPoint rhone = disc_centre(depts[dept_index("69")], 0, 0, sw, sh);
  const MapPoint gironde = disc_centre(depts[dept_index("33")], 0, 0, sw, sh);
  Pixels marked = draw_offscreen(ud->map);
  EXPECT_GT(pixels_of(marked, mark, rhone.x - 40, rhone.y - 40, rhone.x + 40, rhone.y + 40), 10);
  EXPECT_EQ(pixels_of(marked, mark, gironde.x - 40, gironde.y - 40, gironde.x + 40, gironde.y + 40), 0);

  // Day 25, under the soft quarantine everywhere.
  ud->day_slider->value(25);
  ud->day_slider->do_callback();
  EXPECT_NE(std::string(ud->map->heading).find(" (soft quarantine, 100 %, all departments)"),
            std::string::npos)
      << ud->map->heading;
  EXPECT_EQ(ud->map->marked.count(), static_cast<size_t>(NB_DEPTS));

  // The single quarantine: the heading as specified, no mark.
  Zone::measures = Measures();
  // No restart here: the slider's callback alone rebuilds the heading and the marks from
  // Zone::measures.
  ud->day_slider->do_callback();
  EXPECT_EQ(std::string(ud->map->heading).find("quarantine"), std::string::npos) << ud->map->heading;
  EXPECT_EQ(std::string(ud->map->heading).back(), 'd') << ud->map->heading; // "... deceased"
  EXPECT_TRUE(ud->map->marked.none());
  Pixels plain = draw_offscreen(ud->map);
  EXPECT_EQ(pixels_of(plain, mark), 0);
}
