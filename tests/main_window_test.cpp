/*
 * Drives the application's own window: pick() chooses menu entries, callbacks are run by hand, and
 * the outcome is read back from the UData of app(), from depts and from the static settings of
 * Zone. National figures are added up from the zones' series and must agree with the heading and
 * the curves. The drawing tests render a widget off screen and count pixels by colour. These
 * objects are global, so several tests put back the setting, callback or window they changed
 * before they end.
 */
#include <gtest/gtest.h>

#include <FL/Fl_Pack.H>
#include <FL/Fl_SVG_Image.H>
#include <FL/fl_draw.H>
#include <FL/Fl_Sys_Menu_Bar.H>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/commands.h"
#include "app/results.h"
#include "assets/recorded_stats.h"
#include "app_test_support.h"
#include "model/policies.h"
#include "model/territory.h"
#include "params/parameters.h"
#include "views/curve_widget.h"
#include "views/map_geometry.h"
#include "views/map_widget.h"
#include "views/r_strip.h"

namespace {

// Adds one state's count for one day over every zone. The index 4 is used below for the deceased
// and 3 for the ill; day must lie within the run, as the series is read without a check.
long long national(int state, int day) {
  long long sum = 0;
  for (int i = 0; i < NB_DEPTS; ++i)
    sum += app()->zones[i]->series[state][day];
  return sum;
}

// A path that is not found also gives false, so a label must be written with its exact blanks,
// such as the trailing one in "&Deterministic ".
bool marked(const char *path) {
  const Fl_Menu_Item *item = app()->menubar->find_item(path);
  return item && item->value();
}

std::string heading() { return app()->map->heading; }

// Pixels within `r` of `c` whose colour is `rgb` give or take the surface's rounding.
int count_near(const Pixels &p, MapPoint c, int r, unsigned rgb) {
  // The square includes both borders: r = 5 looks at 11 x 11 = 121 pixels. The caller must keep c
  // at least r pixels away from the edges of the picture.
  int n = 0;
  for (int y = c.y - r; y <= c.y + r; ++y)
    for (int x = c.x - r; x <= c.x + r; ++x) {
      const unsigned v = p.at(x, y);
      bool close = true;
      // Blue, green and red are compared one by one, as signed numbers so that a negative
      // difference does not wrap. 0xbfe1fd counts as 0xc0e0ff: the channels differ by 1, 1 and 2.
      for (int shift = 0; shift <= 16; shift += 8)
        close = close && std::abs(static_cast<int>((v >> shift) & 0xFF) -
                                  static_cast<int>((rgb >> shift) & 0xFF)) <= 2;
      n += close;
    }
  return n;
}

} // namespace

// The state the program starts in, where every test starts (app_test_support.h).
TEST(MainWindow, StartsWithTheDefaultMarksAndNoRun) {
  UData *ud = app();
  settle();
  EXPECT_TRUE(marked("&Simulation/&Stochastic"));
  EXPECT_FALSE(marked("&Simulation/&Deterministic "));
  EXPECT_TRUE(marked("&Methods/&None"));
  EXPECT_TRUE(marked("&View/&Deceased"));
  // The parent is the row that holds the quarantine slider; the row is hidden, not the slider
  // alone.
  EXPECT_FALSE(ud->q_start->parent()->visible());
  EXPECT_FALSE(ud->q_length->parent()->visible());
  EXPECT_EQ(ud->width, 822);
  EXPECT_EQ(ud->height, 825 + 43);
  EXPECT_EQ(ud->window->w(), ud->width);
  EXPECT_EQ(ud->window->h(), ud->height);
  EXPECT_EQ(ud->menubar->y(), 0);
  EXPECT_EQ(ud->menubar->h(), ud->menu_h);
  // Menu bar, slider row and map are stacked from the top, so each y is the sum of the heights
  // above it.
  EXPECT_EQ(ud->day_slider->parent()->y(), ud->menu_h);
  EXPECT_EQ(ud->map->y(), ud->menu_h + ud->slider_h);
  EXPECT_FALSE(ud->has_run);
  EXPECT_EQ(heading(), "");
  EXPECT_EQ(ud->day_slider->maximum(), 0);
  EXPECT_EQ(depts[0].population, 583974);
  EXPECT_EQ(ud->params->sim_length, 720);
  EXPECT_EQ(Zone::duree[3], 14);

  // A View entry before any run marks it and shows nothing.
  pick("&View/&Ill");
  EXPECT_TRUE(marked("&View/&Ill"));
  EXPECT_EQ(heading(), "");
  pick("&View/&Deceased");
}

TEST(MainWindow, QuitIsTheFileMenusLastEntryAfterADivider) {
  const Fl_Menu_Item *file = app()->menubar->find_item("&File");
  ASSERT_NE(file, nullptr);
  const Fl_Menu_Item *before = nullptr, *last = nullptr;
  // The first entry follows the submenu's title in the array, and an item with a null label ends
  // the menu. next() steps over the contents of nested submenus, so only direct entries of File
  // are seen.
  for (const Fl_Menu_Item *m = file + 1; m->label(); m = m->next())
    if (m->visible()) {
      before = last;
      last = m;
    }
  ASSERT_NE(before, nullptr);
  EXPECT_STREQ(last->label(), "&Quit");
  // FLTK draws a divider below the item that carries the flag, so it belongs to the entry before
  // Quit.
  EXPECT_TRUE(before->flags & FL_MENU_DIVIDER) << before->label();
}

// A simulated run ends today: its last day has date offset 0, and day d has offset d - last.
TEST(MainWindow, RestartShowsTheLastDayDatedToday) {
  UData *ud = app();
  pick("&Simulation/&Restart");
  ASSERT_TRUE(ud->has_run);
  const int last = ud->last_day;
  EXPECT_GT(last, 100);
  EXPECT_EQ(ud->day_slider->maximum(), last);
  EXPECT_EQ(ud->day_slider->value(), last);
  EXPECT_EQ(heading(), "Simulation (" + std::string(date(0, false)) + "): " +
                           std::to_string(national(4, last)) + " deceased");
  EXPECT_EQ(depts[74].valeur, ud->zones[74]->series[4][last]);

  // Replay an earlier day: the date moves back with it.
  ud->day_slider->value(40);
  // Setting a slider's value in code does not run its callback, so the test runs it as a drag
  // would.
  ud->day_slider->do_callback();
  EXPECT_EQ(heading(), "Simulation (" + std::string(date(40 - last, false)) + "): " +
                           std::to_string(national(4, 40)) + " deceased");
  ud->day_slider->value(last + 5); // beyond the run: ignored
  // value() does not clamp to the maximum, so a day outside the run does reach the callback. The
  // departments must still show day 40 from the step before.
  replay_cb(ud->day_slider, ud);
  EXPECT_EQ(depts[74].valeur, ud->zones[74]->series[4][40]);
}

// With true, offsets count from 13/07/2020. Going back 117 days takes 13 in July, 30 in June, 31
// in May, 30 in April and 13 in March, which leads to 18/03. Four years hold 365 * 4 + 1 days
// because of 29 February 2020.
TEST(MainWindow, DatesCountCalendarDays) {
  EXPECT_STREQ(date(0, true), "13/07/2020");
  EXPECT_STREQ(date(-117, true), "18/03/2020");
  EXPECT_STREQ(date(-35, true), "08/06/2020");
  const std::string today = date(0, false);
  // Today's date changes from run to run, so only the length of dd/mm/yyyy is checked.
  EXPECT_EQ(today.size(), 10u);
  EXPECT_STREQ(date(-365 * 4 - 1, true), "13/07/2016");
}

// The records cover days 0 to 117, that is 118 days from 18/03 to 13/07/2020, and choosing them
// opens the last one. Choosing a simulated state leaves the records and moves the slider back to
// the end of the run.
TEST(MainWindow, RealStatsAndBack) {
  UData *ud = app();
  pick("&Simulation/&Restart");
  pick("&View/&Real stats");
  EXPECT_TRUE(real_results);
  EXPECT_EQ(heading(), "Real statistics (13/07/2020): 19443 Deceased");
  EXPECT_EQ(ud->day_slider->value(), 117);
  EXPECT_EQ(ud->day_slider->maximum(), 117);
  ud->day_slider->value(0);
  ud->day_slider->do_callback();
  EXPECT_EQ(heading(), "Real statistics (18/03/2020): 217 Deceased");
  EXPECT_EQ(depts[0].valeur, 0);
  EXPECT_EQ(depts[74].valeur, 14);

  pick("&View/&Ill");
  EXPECT_FALSE(real_results);
  EXPECT_EQ(ud->etat, 3);
  EXPECT_EQ(ud->day_slider->value(), ud->last_day);
  const std::string h = heading();
  // The date and the count depend on the run, so only the fixed beginning and end of the heading
  // are compared.
  EXPECT_EQ(h.substr(0, 12), "Simulation (");
  EXPECT_EQ(h.substr(h.size() - 10), "ill people");
  pick("&View/&Deceased");
}

TEST(MainWindow, MethodsEntriesAreThePolicyTable) {
  UData *ud = app();
  // Counting down makes policy 0, the one behind None, the last one chosen, so the test ends on
  // the default method.
  for (int p = NB_POLICIES - 1; p >= 0; --p) {
    const std::string path = std::string("&Methods/") + POLICY_TABLE[p].menu_label;
    const Fl_Menu_Item *item = ud->menubar->find_item(path.c_str());
    ASSERT_NE(item, nullptr) << path;
    EXPECT_EQ(item->shortcut(), FL_COMMAND + POLICY_TABLE[p].menu_key);
    // As the fit and the planner do: the entry is marked, the policy chosen.
    choose_policy(ud, p);
    EXPECT_EQ(Zone::type_conf, p);
    EXPECT_TRUE(marked(path.c_str())) << path;
  }
}

// A quarantine policy shows two more slider rows, so the window grows by 2 * slider_h while
// ud->height keeps the base height. Going from one quarantine to the other must not add the rows a
// second time.
TEST(MainWindow, QuarantineRowsAndWindowHeight) {
  UData *ud = app();
  pick("&Methods/S&oft Quarantine ");
  EXPECT_EQ(Zone::type_conf, 1);
  EXPECT_TRUE(ud->q_start->parent()->visible());
  EXPECT_EQ(ud->window->h(), ud->height + 2 * ud->slider_h);
  EXPECT_EQ(ud->pack->h(), ud->window->h());
  pick("&Methods/&Full Quarantine");
  EXPECT_EQ(Zone::type_conf, 2);
  EXPECT_TRUE(marked("&Methods/&Full Quarantine"));
  EXPECT_FALSE(marked("&Methods/S&oft Quarantine "));
  EXPECT_EQ(ud->window->h(), ud->height + 2 * ud->slider_h);
  // A quarantine slider reruns at once.
  ud->q_start->value(10);
  ud->q_start->do_callback();
  // The zones take the slider's value as the first day of quarantine during that rerun.
  EXPECT_EQ(ud->zones[0]->debut_conf, 10);
  pick("&Methods/&None");
  EXPECT_EQ(Zone::type_conf, 0);
  EXPECT_FALSE(ud->q_start->parent()->visible());
  EXPECT_EQ(ud->window->h(), ud->height);
  // Puts the slider at 66 without its callback, so no further run is made.
  ud->q_start->value(66);
}

// A deterministic run that dies out makes as many travel passes as days: with
// an odd count the next run starts the other way, and the third is the first.
TEST(MainWindow, DeterministicRestartsAlternateWithTheTravelDirection) {
  UData *ud = app();
  pick("&Simulation/&Deterministic ");
  EXPECT_FALSE(Zone::stoch);
  const int last = ud->last_day;
  // The length of a run and one count in its middle stand for the whole run: two runs that went
  // different ways could still end on the same day.
  const long long first = national(2, last / 2);
  pick("&Simulation/&Deterministic ");
  pick("&Simulation/&Deterministic ");
  EXPECT_EQ(ud->last_day, last);
  EXPECT_EQ(national(2, last / 2), first);
  // Zone::stoch is shared by all runs, so the stochastic mode is chosen again before going on.
  pick("&Simulation/&Stochastic");
  EXPECT_TRUE(Zone::stoch);
  pick("&Simulation/&Mean of 10");
  EXPECT_EQ(ud->day_slider->maximum(), ud->last_day);
}

TEST(MapView, NamesTurnWhiteAndDiscsTakeTheirBand) {
  UData *ud = app();
  for (Dept &d : depts)
    d.valeur = 0;
  // With every value at 0 this picture has the names but no coloured discs; it is the reference
  // for the changes below.
  const Pixels before = draw_offscreen(ud->map);
  depts[0].valeur = 9;     // Ain
  depts[36].valeur = 950;  // Indre-et-Loire
  depts[89].valeur = 7;    // Territoire de Belfort keeps a black name
  const Pixels after = draw_offscreen(ud->map);
  const int sw = ud->svg->w(), sh = ud->svg->h();
  const MapPoint ain = disc_centre(depts[0], 0, 0, sw, sh);
  // Only part of the square has to match, since the department's name may cover some of the disc.
  EXPECT_GT(count_near(after, ain, 5, 0xc0e0ff), 10);
  EXPECT_EQ(count_near(before, ain, 5, 0xc0e0ff), 0);
  const MapPoint indre = disc_centre(depts[36], 0, 0, sw, sh);
  EXPECT_GT(count_near(after, indre, 8, 0xff6000), 20);
  // Ain's name: some pixels that were black are now white.
  const MapPoint label = label_anchor(depts[0], 0, 0, sw, sh);
  int black_before = 0, white_after = 0;
  for (int y = label.y - 8; y < label.y + 12; ++y)
    for (int x = label.x - 12; x < label.x + 12; ++x) {
      black_before += before.at(x, y) == 0;
      // Only pixels that were black count, which leaves out the white background and keeps those
      // of the letters.
      white_after += before.at(x, y) == 0 && after.at(x, y) == 0xffffff;
    }
  EXPECT_GT(black_before, 5);
  // Half is enough, because the label's rectangle may hold black pixels that are not part of the
  // name.
  EXPECT_GT(white_after, black_before / 2);
  const MapPoint belfort = label_anchor(depts[89], 0, 0, sw, sh);
  int belfort_white = 0;
  for (int y = belfort.y - 8; y < belfort.y + 12; ++y)
    for (int x = belfort.x - 30; x < belfort.x + 30; ++x)
      belfort_white += before.at(x, y) == 0 && after.at(x, y) == 0xffffff;
  EXPECT_EQ(belfort_white, 0);
}

TEST(MapView, AHeadingOnTwoLinesIsDrawnOverTheDiscs) {
  UData *ud = app();
  // One department alone has a disc, so every pixel of that colour found later belongs to it.
  for (Dept &d : depts)
    d.valeur = std::string(d.code) == "62" ? 7930 : 0; // Pas-de-Calais, near the top
  std::snprintf(ud->map->heading, sizeof ud->map->heading, "%s",
                "Ensemble of 100, seed 1 (17/12/2026): 379757 deceased, 90 % between 379336 and "
                "380065 (reference: 379757; difference 0, 90 % between 0 and 0)");
  const Pixels drawn = draw_offscreen(ud->map);
  // fl_height() measures the current font, so the heading's font must be set before the lower edge
  // of its two lines is worked out.
  fl_font(FL_HELVETICA_BOLD, ud->map->fontsize);
  const int bottom = 8 + 2 * fl_height() + 4;
  // An FLTK colour holds RGB in its upper 24 bits; the shift brings it to the 0xRRGGBB form that
  // Pixels returns.
  const unsigned disc = disc_colour(7930) >> 8;
  int covered = 0, pas_de_calais = 0;
  for (int y = 0; y < drawn.h; ++y)
    for (int x = 0; x < drawn.w; ++x)
      if (drawn.at(x, y) == disc)
        ++(y < bottom && x < drawn.w - 20 ? covered : pas_de_calais);
  EXPECT_GT(pas_de_calais, 100) << "the disc is drawn below the heading";
  EXPECT_EQ(covered, 0) << "pixels of the disc over the heading";
  ud->map->heading[0] = '\0';
  for (Dept &d : depts)
    d.valeur = 0;
}

TEST(MapView, PressesReportDepartmentsAndTheEdgesNeverReadOutside) {
  UData *ud = app();
  settle();
  // Static variables can be used in a lambda without a capture, which lets it convert to the plain
  // function pointer that click_cb holds.
  static int got_dept, got_button, got_day, calls;
  MapClickCb saved = ud->map->click_cb;
  ud->map->click_cb = [](MapWidget *, int d, int b, int day) {
    got_dept = d;
    got_button = b;
    got_day = day;
    ++calls;
  };
  const MapPoint paris = disc_centre(depts[74], 0, 0, ud->svg->w(), ud->svg->h());
  ud->map->button_pressed(3, paris.x, paris.y);
  EXPECT_EQ(got_dept, 74);
  EXPECT_EQ(got_button, 3);
  EXPECT_EQ(got_day, -1);
  const int W = ud->map->w(), H = ud->map->h();
  // The points lie just inside the borders, on the last pixel, beyond the widget and at its
  // origin; each must report -1, no department.
  const int edges[][2] = {{2, 2}, {W - 2, 100}, {100, H - 2}, {W - 1, H - 1}, {W + 40, H + 40}, {0, 0}};
  for (const auto &e : edges) {
    // 99 is neither a department nor -1, so a press that never reached the callback would be
    // noticed.
    got_dept = 99;
    ud->map->button_pressed(1, e[0], e[1]);
    EXPECT_EQ(got_dept, -1) << e[0] << "," << e[1];
  }
  // Without a callback a press must do nothing; calls is set to 0 first because the presses above
  // counted too.
  ud->map->click_cb = nullptr;
  calls = 0;
  ud->map->button_pressed(1, paris.x, paris.y);
  EXPECT_EQ(calls, 0);
  // The map outlives this test, so its own callback is put back.
  ud->map->click_cb = saved;
}

TEST(Curves, NationalTotalsAndDepartments) {
  UData *ud = app();
  pick("&Simulation/&Restart");
  const int day = ud->last_day / 2;
  ud->day_slider->value(day);
  // Department -1 asks for the national totals, 1 is the left button.
  curve_cb(ud->map, -1, 1, day);
  CurveWidget *c = ud->curve;
  EXPECT_TRUE(c->window()->visible());
  EXPECT_STREQ(c->name, "FRANCE");
  EXPECT_EQ(ud->dept, -1);
  // Day 0 is a point as well, so a curve up to a given day has one point more than that day's
  // number.
  EXPECT_EQ(c->npt, day + 1);
  for (int s = 0; s < 6; ++s)
    EXPECT_EQ(c->val[s][day], national(s, day));
  curve_cb(ud->map, 76, 3, -1); // right button: nothing
  EXPECT_STREQ(c->name, "FRANCE");
  curve_cb(ud->map, 76, 1, -1);
  EXPECT_STREQ(c->name, "Seine-et-Marne");
  // The series runs on beyond the slider's day, so only its first npt values are compared.
  EXPECT_EQ(c->val[4], std::vector<int>(ud->zones[76]->series[4], ud->zones[76]->series[4] + c->npt));

  // The curves follow the slider while their window is open.
  ud->day_slider->value(10);
  ud->day_slider->do_callback();
  EXPECT_EQ(c->npt, 11);
  pick("&View/&Real stats");
  EXPECT_EQ(c->npt, 118);
  // _stats is one flat array with NB_RECORDED_DAYS values for each department, so department 76
  // starts at 76 * NB_RECORDED_DAYS.
  EXPECT_EQ(c->val[4], std::vector<int>(&_stats[76 * NB_RECORDED_DAYS],
                                        &_stats[76 * NB_RECORDED_DAYS] + c->npt));
  EXPECT_EQ(c->col, std::vector<Fl_Color>(colours_rs, colours_rs + NB_SERIES));
  // An open curve window follows later slider moves, so it is closed before the test goes on.
  c->window()->hide();
  pick("&View/&Deceased");
}

// The recorded statistics count deaths only: with the R toggle on, the strip
// says so in words instead of an empty scale.
TEST(Curves, UnderRealStatsTheRStripSaysWhyItHasNoLine) {
  UData *ud = app();
  pick("&View/&Real stats");
  curve_cb(ud->map, -1, 1, static_cast<int>(ud->day_slider->value()));
  CurveWidget *c = ud->curve;
  c->show_r = true;
  ASSERT_TRUE(c->r_eff.empty());
  const Pixels p = draw_offscreen(c);
  // The strip takes the lowest part of the widget, so only rows from here down are examined.
  const int strip_top = c->h() - r_strip_height(c->h());
  int purple = 0, ink = 0;
  for (int y = strip_top; y < c->h(); ++y)
    for (int x = 0; x < c->w(); ++x) {
      purple += p.at(x, y) == 0x800080;
      const unsigned v = p.at(x, y);
      // Letters have smoothed edges, so any pixel with all three channels below 0x60 counts as
      // ink, not pure black alone.
      ink += (v >> 16) < 0x60 && ((v >> 8) & 0xff) < 0x60 && (v & 0xff) < 0x60;
    }
  EXPECT_EQ(purple, 0) << "the R strip's empty scale";
  EXPECT_GT(ink, 300) << "the reason, in words";
  c->show_r = false;
  c->window()->hide();
  pick("&Simulation/&Restart");
}
