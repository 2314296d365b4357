// Simulation > "Plan quarantine...": the sweep made while the windows stay
// alive, its heat map and front, hover and click, Escape, the export.
#include <gtest/gtest.h>

#include <FL/Fl_Box.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Progress.H>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "app/commands.h"
#include "app/plan_window.h"
#include "app_test_support.h"
#include "model/sweep.h"
#include "model/sweep_csv.h"
#include "scratch_files.h"
#include "views/front_plot.h"
#include "views/heat_map.h"
#include "views/plan_geometry.h"

namespace {

PlanWindow *open_plan() {
  pick("&Simulation/Plan quarantine...");
  PlanWindow *win = plan_window(app());
  EXPECT_TRUE(win->shown());
  return win;
}

void set_grid(PlanWindow *win, const char *starts[3], const char *lengths[3], const char *members) {
  Fl_Int_Input *in[] = {win->start_first,  win->start_last,  win->start_step,
                        win->length_first, win->length_last, win->length_step};
  for (int i = 0; i < 3; ++i) {
    in[i]->value(starts[i]);
    in[3 + i]->value(lengths[i]);
  }
  win->members->value(members);
}

void wait_for_plan(PlanWindow *win) {
  while (win->running())
    Fl::wait(0.01);
}

// Sends `event` to `w` with the pointer at (x, y), as the toolkit would.
int send(Fl_Widget *w, int event, int x, int y) {
  Fl::e_x = x;
  Fl::e_y = y;
  return w->handle(event);
}

// The middle of the heat map's cell of start index `si` and length index `li`.
void cell_middle(HeatMap *map, int si, int li, int &x, int &y) {
  int w, h;
  heat_cell_rect(map->layout(), si, li, x, y, w, h);
  x += w / 2;
  y += h / 2;
}

// Answers the toolkit's question window (its icon box shows "?") with the
// button labelled `answer`, as the user would.
namespace question {
std::string text;
const char *answer = "";
void reply(void *) {
  for (Fl_Window *w = Fl::first_window(); w; w = Fl::next_window(w)) {
    bool asking = false;
    Fl_Widget *button = nullptr;
    std::string shown;
    for (int i = 0; i < w->children(); ++i) {
      const char *label = w->child(i)->label();
      if (!label)
        continue;
      asking = asking || std::string(label) == "?";
      if (std::string(label) == answer)
        button = w->child(i);
      shown += std::string(label) + "|";
    }
    if (asking && button && w->shown()) {
      text = shown;
      button->do_callback();
      return;
    }
  }
  Fl::repeat_timeout(0.02, reply);
}
} // namespace question

template <typename Action> std::string question_answered_by(const char *answer, Action action) {
  question::text.clear();
  question::answer = answer;
  Fl::add_timeout(0.02, question::reply);
  action();
  Fl::remove_timeout(question::reply);
  return question::text;
}

bool near(unsigned v, unsigned rgb) {
  for (int shift = 0; shift <= 16; shift += 8)
    if (std::abs(static_cast<int>((v >> shift) & 0xFF) - static_cast<int>((rgb >> shift) & 0xFF)) > 3)
      return false;
  return true;
}

} // namespace

TEST(PlanWindow, MembersFollowTheMethodAndBadGridsAreRefused) {
  UData *ud = app();
  pick("&Simulation/&Stochastic");
  PlanWindow *win = open_plan();
  EXPECT_STREQ(win->members->value(), "20");
  win->hide();
  pick("&Simulation/&Deterministic ");
  win = open_plan();
  EXPECT_STREQ(win->members->value(), "0");
  const char *starts[] = {"10", "0", "5"}, *lengths[] = {"5", "90", "5"};
  set_grid(win, starts, lengths, "0");
  EXPECT_NE(alert_shown_by([&] { EXPECT_FALSE(win->run()); }).find("first value"), std::string::npos);
  const char *zero_step[] = {"0", "10", "0"};
  set_grid(win, zero_step, lengths, "0");
  EXPECT_NE(alert_shown_by([&] { EXPECT_FALSE(win->run()); }).find("step"), std::string::npos);
  EXPECT_FALSE(win->running());
  win->hide();
  (void)ud;
}

TEST(PlanWindow, HeatMapHoverClickFrontAndExport) {
  UData *ud = app();
  pick("&Methods/&None");
  PlanWindow *win = open_plan();
  const char *starts[] = {"40", "80", "20"}, *lengths[] = {"10", "50", "20"};
  set_grid(win, starts, lengths, "3");
  win->policy->value(0); // soft
  ASSERT_TRUE(win->run());
  EXPECT_TRUE(win->running());
  wait_for_plan(win);
  const Sweep *sweep = win->sweep();
  ASSERT_EQ(sweep->cells(), 10);
  for (int i = 0; i < sweep->cells(); ++i)
    EXPECT_TRUE(sweep->finished(i));
  EXPECT_EQ(win->progress->value(), 10);

  // the lowest deaths drawn at the dark end of the scale, the highest at the light end
  long long lo, hi;
  ASSERT_TRUE(win->map->scale(lo, hi));
  ASSERT_LT(lo, hi);
  settle();
  const Pixels px = draw_offscreen(win->map);
  for (int si = 0; si < 3; ++si)
    for (int li = 0; li < 3; ++li) {
      const SweepCell &c = sweep->cell(sweep->index(si, li));
      int x, y;
      cell_middle(win->map, si, li, x, y);
      const unsigned want = viridis(scale_position(c.deceased.p50, lo, hi));
      EXPECT_TRUE(near(px.at(x - win->map->x(), y - win->map->y()), want)) << si << "," << li;
    }

  // the pointer over a cell shows its figures
  int x, y;
  cell_middle(win->map, 1, 2, x, y);
  send(win->map, FL_MOVE, x, y);
  EXPECT_EQ(win->map->hovered(), sweep->index(1, 2));
  const std::string info = win->info->label();
  const SweepCell &hovered = sweep->cell(sweep->index(1, 2));
  EXPECT_NE(info.find("Start day 60, length 50: 50 days of soft quarantine"), std::string::npos) << info;
  EXPECT_NE(info.find("Deaths p50 " + std::to_string(hovered.deceased.p50)), std::string::npos) << info;
  send(win->map, FL_LEAVE, x, y);
  EXPECT_EQ(win->map->hovered(), -1);

  // a click makes that cell the main window's quarantine, and runs it
  ud->has_run = false;
  EXPECT_EQ(send(win->map, FL_PUSH, x, y), 1);
  EXPECT_EQ(ud->q_start->value(), 60);
  EXPECT_EQ(ud->q_length->value(), 50);
  EXPECT_EQ(Zone::type_conf, 1);
  EXPECT_TRUE(ud->has_run);
  EXPECT_TRUE(ud->q_start->parent()->visible());

  // the front: its points are cells no other beats; a click on one does the same
  const std::vector<FrontPlot::Point> &points = win->front->points();
  ASSERT_FALSE(points.empty());
  for (const FrontPlot::Point &p : points)
    for (int i = 1; i < sweep->cells(); ++i) {
      const SweepCell &c = sweep->cell(i);
      EXPECT_FALSE(c.quarantine_days <= p.days && c.deceased.p50 <= p.p50 &&
                   (c.quarantine_days < p.days || c.deceased.p50 < p.p50));
    }
  const FrontPlot::Point &last = points.back();
  const SweepCell &chosen = sweep->cell(last.cell);
  EXPECT_EQ(send(win->front, FL_PUSH, win->front->x_of(last.days), win->front->y_of(last.p50)), 1);
  EXPECT_EQ(ud->q_start->value(), chosen.q_start);
  EXPECT_EQ(ud->q_length->value(), chosen.q_length);

  // the export is what torvane-sim prints for the same grid
  ScratchDir dir;
  const std::string path = dir.path() + "/plan.csv", out = dir.path() + "/sim.csv";
  ASSERT_TRUE(win->export_csv(path.c_str()));
  ASSERT_EQ(std::system((std::string(TORVANE_SIM) + " --sweep --quarantine soft --q-starts 40:80:20" +
                         " --q-lengths 10:50:20 --ensemble 3 > " + out)
                            .c_str()),
            0);
  const std::string written = read_file_text(path);
  EXPECT_EQ(written.substr(0, 16), "q_start,q_length");
  EXPECT_EQ(written, read_file_text(out));
  // a failed save says why and leaves what was there
  EXPECT_NE(alert_shown_by([&] { EXPECT_FALSE(win->export_csv(dir.path().c_str())); }), "");
  win->hide();
}

// The grid of start 30 whose 30-day cell stamps the epidemic out in 11 of 20
// members only: ranked by p95 the map and the front change, the cell is marked.
TEST(PlanWindow, RankChoiceAndTheCellsThatEscapeAreMarked) {
  PlanWindow *win = open_plan();
  const char *starts[] = {"30", "30", "1"}, *lengths[] = {"20", "40", "5"};
  set_grid(win, starts, lengths, "20");
  win->policy->value(1);
  ASSERT_TRUE(win->run());
  wait_for_plan(win);
  const Sweep *sweep = win->sweep();
  ASSERT_EQ(sweep->cells(), 6);
  const int two_outcomes = sweep->index(0, 2), stamped_out = sweep->index(0, 4);
  EXPECT_NEAR(escape_share(sweep->cell(0), sweep->cell(two_outcomes)), 0.45, 1e-9);

  for (int r = 0; r < static_cast<int>(SweepRank::count); ++r) {
    const SweepRank rank = static_cast<SweepRank>(r);
    win->rank->value(r);
    win->rank->do_callback();
    // the front is the rank's, drawn at the rank's figure
    std::vector<int> want = sweep_front(*sweep, rank), got;
    for (const FrontPlot::Point &p : win->front->points()) {
      got.push_back(p.cell);
      EXPECT_EQ(p.shown, ranked_deaths(sweep->cell(p.cell).deceased, rank));
    }
    EXPECT_EQ(got, want) << r;
    EXPECT_EQ(std::find(got.begin(), got.end(), two_outcomes) != got.end(), rank != SweepRank::p95);
    // the colours are the rank's; the marks stay whatever the rank
    long long lo, hi;
    ASSERT_TRUE(win->map->scale(lo, hi));
    settle();
    const Pixels px = draw_offscreen(win->map);
    for (int li = 0; li < 5; ++li) {
      const int i = sweep->index(0, li);
      int x, y, w, h;
      heat_cell_rect(win->map->layout(), 0, li, x, y, w, h);
      const unsigned want_rgb = viridis(scale_position(ranked_deaths(sweep->cell(i).deceased, rank), lo, hi));
      EXPECT_TRUE(near(px.at(x + 2 - win->map->x(), y + h - 3 - win->map->y()), want_rgb)) << r << "," << li;
      int mx, my, mw, mh;
      HeatMap::mark_rect(x, y, w, h, mx, my, mw, mh);
      const bool mark = near(px.at(mx + mw / 2 - win->map->x(), my + mh / 2 - win->map->y()), HeatMap::ESCAPE >> 8);
      EXPECT_EQ(mark, win->map->marked(i)) << li;
    }
    EXPECT_TRUE(win->map->marked(two_outcomes));
    EXPECT_FALSE(win->map->marked(stamped_out));
  }
  // the pointer on the cell tells its escape share
  int x, y;
  cell_middle(win->map, 0, 2, x, y);
  send(win->map, FL_MOVE, x, y);
  const std::string info = win->info->label();
  EXPECT_NE(info.find("escapes the quarantine in 9 of 20 members (45 %, marked on the map)"), std::string::npos)
      << info;
  send(win->map, FL_LEAVE, x, y);
  win->rank->value(0);
  win->rank->do_callback();
  win->hide();
}

TEST(PlanWindow, EscapeStopsKeepingTheCellsDoneAndTheWindowsStayAlive) {
  UData *ud = app();
  PlanWindow *win = open_plan();
  const char *starts[] = {"0", "180", "5"}, *lengths[] = {"5", "90", "5"};
  set_grid(win, starts, lengths, "20");
  ASSERT_TRUE(win->run());
  // the main window answers while the cells run
  const int day = static_cast<int>(ud->day_slider->value());
  int polls = 0;
  while (win->running() && (!win->sweep()->finished(0) || win->sweep()->finished(5))) {
    Fl::wait(0.01);
    ++polls;
  }
  ASSERT_TRUE(win->running()) << "the grid ran out before Escape";
  EXPECT_GT(polls, 0);
  ud->day_slider->value(day);
  Fl::e_keysym = FL_Escape;
  EXPECT_EQ(win->handle(FL_SHORTCUT), 1);
  EXPECT_FALSE(win->running());
  EXPECT_TRUE(win->shown());
  const Sweep *sweep = win->sweep();
  int done = 0;
  for (int i = 0; i < sweep->cells(); ++i)
    done += sweep->finished(i);
  EXPECT_GT(done, 0);
  EXPECT_LT(done, sweep->cells());
  EXPECT_NE(std::string(win->info->label()).find("Stopped"), std::string::npos);
  // the cells done stay in the map
  long long lo, hi;
  EXPECT_TRUE(win->map->scale(lo, hi) || done == 1);
  // with nothing running, Escape (the window's callback) closes the window
  win->do_callback();
  EXPECT_FALSE(win->shown());
}

TEST(PlanWindow, AnUnfinishedPlanIsRefusedWhileItRunsAndMarkedAfterAStop) {
  PlanWindow *win = open_plan();
  const char *starts[] = {"0", "180", "5"}, *lengths[] = {"5", "90", "5"};
  set_grid(win, starts, lengths, "20");
  ASSERT_TRUE(win->run());
  while (win->running() && !win->sweep()->finished(0))
    Fl::wait(0.01);
  ASSERT_TRUE(win->running()) << "the grid ran out";
  ScratchDir dir;
  const std::string path = dir.path() + "/plan.csv";
  EXPECT_NE(alert_shown_by([&] { EXPECT_FALSE(win->may_export()); }).find("still running"), std::string::npos);
  EXPECT_NE(alert_shown_by([&] { EXPECT_FALSE(win->export_csv(path.c_str())); }).find("still running"),
            std::string::npos);
  EXPECT_EQ(read_file_text(path), "");
  win->stop();
  const int done = win->sweep()->finished_cells(), all = win->sweep()->cells();
  ASSERT_LT(done, all);
  const std::string count = std::to_string(done) + " of " + std::to_string(all) + " cells";

  // asked first: Cancel goes no further, Export does
  EXPECT_NE(question_answered_by("Cancel", [&] { EXPECT_FALSE(win->may_export()); }).find(count),
            std::string::npos);
  EXPECT_NE(question_answered_by("Export", [&] { EXPECT_TRUE(win->may_export()); }), "");
  ASSERT_TRUE(win->export_csv(path.c_str()));
  const std::string written = read_file_text(path);
  EXPECT_EQ(written.substr(0, written.find('\n') + 1), "# partial plan: " + count + "\n");
  EXPECT_EQ(static_cast<int>(std::count(written.begin(), written.end(), '\n')), done + 2);

  // a failed save gives the system's reason
  const std::string full = dir.path() + "/full.csv";
  std::string shown;
  {
    WriteLimit limit(64);
    shown = alert_shown_by([&] { EXPECT_FALSE(win->export_csv(full.c_str())); });
  }
  EXPECT_NE(shown.find("Export CSV: Could not save " + full + ": File too large"), std::string::npos) << shown;
  win->hide();
}

TEST(PlanWindow, ChangingTheMethodStopsTheRunningPlanFirst) {
  PlanWindow *win = open_plan();
  const char *starts[] = {"0", "180", "5"}, *lengths[] = {"5", "90", "5"};
  set_grid(win, starts, lengths, "20");
  ASSERT_TRUE(win->run());
  Fl::wait(0.05);
  pick("&Simulation/&Stochastic");
  EXPECT_FALSE(win->running());
  win->hide();
}

TEST(PlanWindow, TheTimeTakenStaysFixedOnceTheSweepIsDone) {
  pick("&Simulation/&Deterministic ");
  PlanWindow *win = open_plan();
  const char *starts[] = {"40", "60", "20"}, *lengths[] = {"10", "10", "5"};
  set_grid(win, starts, lengths, "0");
  ASSERT_TRUE(win->run());
  wait_for_plan(win);
  win->describe(-1);
  const std::string done = win->info->label();
  ASSERT_EQ(done.substr(0, 5), "Done:") << done;
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  // The pointer leaving a cell writes the state again, as a click's run does.
  win->describe(-1);
  EXPECT_EQ(std::string(win->info->label()), done);
  win->hide();
}
