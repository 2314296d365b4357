// "Ensemble of 100" in the window: made between events with a progress bar,
// cancelled by Escape, then its medians on the map and its band in the curves.
#include <gtest/gtest.h>

#include <FL/Fl_Progress.H>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/commands.h"
#include "app/csv_export.h"
#include "app/ensemble.h"
#include "app/reference.h"
#include "app/results.h"
#include "app_test_support.h"
#include "file_text.h"
#include "scratch_files.h"
#include "model/ensemble.h"
#include "model/spread.h"
#include "model/territory.h"
#include "views/curve_geometry.h"
#include "views/curve_widget.h"
#include "views/map_widget.h"

namespace {

bool near(unsigned v, unsigned rgb) {
  for (int shift = 0; shift <= 16; shift += 8)
    if (std::abs(static_cast<int>((v >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) >
        3)
      return false;
  return true;
}

std::string heading() { return app()->map->heading; }

// The bar shown in the main window while an ensemble is made, if any.
Fl_Progress *progress_bar() {
  for (int i = 0; i < app()->window->children(); ++i)
    if (auto *p = dynamic_cast<Fl_Progress *>(app()->window->child(i)))
      return p;
  return nullptr;
}

/// Lets the event loop make the ensemble; returns the distinct progress values seen.
int wait_for_ensemble() {
  int steps = 0, last = -1;
  while (ensemble_running()) {
    Fl::wait(0.01);
    if (ensemble_progress() != last) {
      last = ensemble_progress();
      ++steps;
    }
  }
  return steps;
}

std::vector<int> national_deceased_series() {
  std::vector<int> v;
  for (int d = 0; d < SERIES_DAYS; ++d) {
    long long sum = 0;
    for (int i = 0; i < NB_DEPTS; ++i)
      sum += app()->zones[i]->series[4][d];
    v.push_back(static_cast<int>(sum));
  }
  return v;
}

} // namespace

TEST(Ensemble, MadeBetweenEventsThenTheMediansWithTheirRange) {
  UData *ud = app();
  pick("&Simulation/&Restart");
  const std::string before = heading();
  const std::vector<int> series = national_deceased_series();
  const uint64_t state[2] = {rand_state[0], rand_state[1]};
  const unsigned char sens = transit_sens;

  pick("&Simulation/&Ensemble of 100");
  ASSERT_TRUE(ensemble_running());
  Fl_Progress *bar = progress_bar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->visible());
  EXPECT_EQ(bar->y(), ud->map->y() + 6); // where the heading is
  EXPECT_EQ(heading(), before);
  EXPECT_GE(wait_for_ensemble(), 3);
  EXPECT_FALSE(bar->visible());

  // The program's record is as the restart left it.
  EXPECT_EQ(national_deceased_series(), series);
  EXPECT_EQ(rand_state[0], state[0]);
  EXPECT_EQ(rand_state[1], state[1]);
  EXPECT_EQ(transit_sens, sens);
  EXPECT_TRUE(Zone::stoch);

  // The heading against the members made again by the engine on its own.
  ASSERT_NE(ud->ensemble, nullptr);
  Ensemble again;
  again.run(ud->zones, ud->ensemble->settings, {NATIONAL});
  EXPECT_EQ(ud->last_day, again.length() - 1);
  std::vector<int> last(100);
  for (int m = 0; m < 100; ++m)
    last[m] = again.at(m, 0, 4, again.length() - 1);
  const Spread sp = spread_of(last.data(), 100);
  EXPECT_EQ(heading(), "Ensemble of 100, seed 1 (" + std::string(date(0, false)) +
                           "): " + std::to_string(sp.p50) + " deceased, 90 % between " +
                           std::to_string(sp.p5) + " and " + std::to_string(sp.p95));
  EXPECT_LE(sp.p5, sp.p50);
  EXPECT_LT(sp.p5, sp.p95);

  // The slider replays the medians; the View entries switch their state.
  ud->day_slider->value(60);
  ud->day_slider->do_callback();
  const ResultSet &r = ud->ensemble->set;
  EXPECT_EQ(depts[74].valeur, r.series(r.mid, 74, 4)[60]);
  pick("&View/&Ill");
  EXPECT_EQ(depts[74].valeur, r.series(r.mid, 74, 3)[ud->last_day]);
  EXPECT_NE(heading().find("ill people, 90 % between"), std::string::npos) << heading();
  pick("&View/&Deceased");

  // The next ensemble takes the next seed; a restart shows a run again.
  start_ensemble(ud, 5);
  wait_for_ensemble();
  EXPECT_EQ(heading().substr(0, 20), "Ensemble of 5, seed ");
  EXPECT_EQ(ud->ensemble->settings.seed, 2u);
  pick("&Simulation/&Restart");
  EXPECT_EQ(ud->ensemble, nullptr);
  EXPECT_EQ(heading().substr(0, 12), "Simulation (");
}

TEST(Ensemble, EscapeCancelsAndThePreviousResultsStay) {
  UData *ud = app();
  pick("&Simulation/&Restart");
  const std::string before = heading();
  const int last = ud->last_day;
  const unsigned long long seed = ud->next_seed;
  start_ensemble(ud, 100);
  while (ensemble_progress() < 2)
    Fl::wait(0.01);
  Fl::e_keysym = FL_Escape;
  Fl::handle(FL_SHORTCUT, ud->window);
  EXPECT_FALSE(progress_bar()->visible());
  wait_for_ensemble(); // the members already begun end on their own
  EXPECT_TRUE(ud->window->shown());
  EXPECT_EQ(ud->ensemble, nullptr);
  EXPECT_EQ(heading(), before);
  EXPECT_EQ(ud->last_day, last);
  // A cancelled ensemble does not use up its seed.
  EXPECT_EQ(ud->next_seed, seed);
}

TEST(Ensemble, EscapeAfterItEndedLeavesTheWindowAndOnlyCurvesCloseOnIt) {
  UData *ud = app();
  start_ensemble(ud, 5);
  wait_for_ensemble();
  ASSERT_NE(ud->ensemble, nullptr);
  const std::string before = heading();
  Fl::e_keysym = FL_Escape;
  Fl::handle(FL_SHORTCUT, ud->window);
  settle();
  EXPECT_TRUE(ud->window->shown());
  EXPECT_NE(ud->ensemble, nullptr);
  EXPECT_EQ(heading(), before);

  // With a curve window open, Escape in the main window changes nothing; in
  // the curve window it closes that window only.
  curve_cb(ud->map, 74, 1, ud->last_day);
  Fl_Window *curves = ud->curve->window();
  settle();
  ASSERT_TRUE(curves->shown());
  Fl::e_keysym = FL_Escape;
  Fl::handle(FL_SHORTCUT, ud->window);
  settle();
  EXPECT_TRUE(ud->window->shown());
  EXPECT_TRUE(curves->shown());
  Fl::e_keysym = FL_Escape;
  Fl::handle(FL_SHORTCUT, curves);
  settle();
  EXPECT_FALSE(curves->shown());
  EXPECT_TRUE(ud->window->shown());
  EXPECT_EQ(heading(), before);
}

TEST(Ensemble, CurvesFillEachBandBehindItsMedianAndKeepItAsReference) {
  UData *ud = app();
  start_ensemble(ud, 20);
  wait_for_ensemble();
  ASSERT_NE(ud->ensemble, nullptr);
  for (int dept : {-1, 74}) {
    curve_cb(ud->map, dept, 1, ud->last_day);
    CurveWidget *c = ud->curve;
    ASSERT_FALSE(c->layers.lo.empty());
    const ResultSet &r = ud->ensemble->set;
    const int place = dept < 0 ? FRANCE : dept;
    EXPECT_EQ(c->val[2], std::vector<int>(r.series(r.mid, place, 2), r.series(r.mid, place, 2) + c->npt));
    EXPECT_EQ(c->layers.hi[2], std::vector<int>(r.series(r.hi, place, 2), r.series(r.hi, place, 2) + r.days));
    const Pixels p = draw_offscreen(c);
    // The bands' light colours (each state's colour, 30 % over white), inside
    // the plot only; the legend's sample, top left, is left out, and so is the
    // deceased band's light grey, which the labels' smoothed edges also have.
    const unsigned light[] = {0xB3B3FF, 0xFFB3B3, 0xB3D9B3};
    int inside = 0, outside = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        bool band = false;
        for (unsigned colour : light)
          band = band || near(p.at(x, y), colour);
        if (y >= 10 && y <= c->h() - 30 && x > 30)
          inside += band && (x > 250 || y > 120);
        else
          outside += band;
      }
    EXPECT_GT(inside, 50) << dept;
    EXPECT_EQ(outside, 0) << dept;
  }
  ASSERT_TRUE(keep_reference(ud));
  EXPECT_TRUE(ud->reference->band);
  EXPECT_FALSE(ud->curve->layers.ref_lo.empty());
  EXPECT_NE(heading().find(" (reference: "), std::string::npos);
  clear_reference_cb(nullptr, ud);
  ud->curve->window()->hide();
}

// The curves keep what they draw: a run's series rewritten in place, an
// ensemble and its reference freed, leave the window as it was until a
// command hands it new results.
TEST(Ensemble, CurvesDrawTheirOwnCopyOfTheResults) {
  UData *ud = app();
  pick("&Simulation/&Restart");
  curve_cb(ud->map, 76, 1, ud->last_day);
  CurveWidget *c = ud->curve;
  const Pixels run = draw_offscreen(c);
  for (int s = 0; s < NB_SERIES; ++s)
    std::fill(ud->zones[76]->series[s], ud->zones[76]->series[s] + c->npt, 0);
  EXPECT_TRUE(draw_offscreen(c).rgb == run.rgb);
  restart_cb(nullptr, ud);
  EXPECT_EQ(c->val[4], std::vector<int>(ud->zones[76]->series[4], ud->zones[76]->series[4] + c->npt));

  start_ensemble(ud, 10);
  wait_for_ensemble();
  ASSERT_NE(ud->ensemble, nullptr);
  ASSERT_TRUE(keep_reference(ud));
  const Pixels ensemble = draw_offscreen(c);
  EXPECT_FALSE(ensemble.rgb == run.rgb);
  drop_ensemble(ud);
  delete ud->reference;
  ud->reference = nullptr;
  EXPECT_TRUE(draw_offscreen(c).rgb == ensemble.rgb);
  c->window()->hide();
}

TEST(Ensemble, ExportIsWhatTheHeadlessRunnerPrints) {
  UData *ud = app();
  pick("&Simulation/&Ensemble of 100");
  wait_for_ensemble();
  ASSERT_NE(ud->ensemble, nullptr);
  char dir[] = "/tmp/torvane-ens-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/ensemble.csv", out = std::string(dir) + "/sim.csv";
  ASSERT_TRUE(export_csv(ud, path.c_str()));
  const std::string seed = std::to_string(ud->ensemble->settings.seed);
  ASSERT_EQ(std::system((std::string(TORVANE_SIM) + " --ensemble 100 --seed " + seed +
                         " --dept all > " + out)
                            .c_str()),
            0);
  const std::string written = read_file_text(path), expected = read_file_text(out);
  EXPECT_EQ(written.substr(0, 31), "code,day,state,mean,p5,p50,p95\n");
  EXPECT_GT(expected.size(), 1000000u);
  EXPECT_TRUE(written == expected);
  std::remove(path.c_str());
  std::remove(out.c_str());
  EXPECT_EQ(rmdir(dir), 0);
}

TEST(Ensemble, ExportWritesWhatIsKeptWithoutMakingTheMembersAgain) {
  UData *ud = app();
  start_ensemble(ud, 20);
  wait_for_ensemble();
  ASSERT_NE(ud->ensemble, nullptr);
  const std::string seed = std::to_string(ud->ensemble->settings.seed);
  // Members made again from these settings would have no one infected.
  std::fill(ud->ensemble->init.begin(), ud->ensemble->init.end(), 0);
  ScratchDir dir;
  const std::string path = dir / "ensemble.csv", out = dir / "sim.csv";
  ASSERT_TRUE(export_csv(ud, path.c_str()));
  ASSERT_EQ(std::system((std::string(TORVANE_SIM) + " --ensemble 20 --seed " + seed +
                         " --dept all > " + out)
                            .c_str()),
            0);
  const std::string written = read_text(path), expected = read_text(out);
  EXPECT_GT(expected.size(), 1000000u);
  EXPECT_TRUE(written == expected) << written.substr(0, 300);
}
