// Simulation > "Fit to recorded deaths...": the window, its fit, Close, Cancel and Apply.
#include <gtest/gtest.h>

#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Progress.H>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "app/ensemble.h"
#include "app/fit_window.h"
#include "app_test_support.h"
#include "dialog_driver.h"
#include "thread_count.h"
#include "fit/fitted_params.h"
#include "model/zone.h"
#include "params/parameters.h"
#include "views/calendar.h"
#include "views/fit_plot.h"
#include "views/map_widget.h"
#include "views/profile_plot.h"

namespace {

// Sets measures and level to their first choice after opening, so a test starts from the same
// settings whatever the window held before. FLTK's value() runs no callback, so the quarantine
// date, length and policy stay as they were and a test that needs particular ones sets them
// itself.
FitWindow *open_fit_window() {
  pick("&Simulation/Fit to recorded deaths...");
  FitWindow *win = fit_window(app());
  settle();
  win->measures->value(0);
  win->level->value(0);
  return win;
}

// Only the contagion factor is fitted: a quick fit, of deterministic runs
// unless told.
void fit_contagion_only(FitWindow *win, int start, FitMethod method = FIT_DETERMINISTIC) {
  // With FIT_START unticked, the fit holds the start at the program's own date, so that date must
  // be set before fit(). This writes to the program and not to the window: a test that compares
  // program state has to put both fields back.
  app()->has_start_date = true;
  app()->start_date = start;
  win->method->value(method == FIT_STOCHASTIC ? 1 : 0);
  win->fit_quantity[FIT_START]->value(0);
  win->fit_quantity[FIT_CONTAGION]->value(1);
  win->fit_quantity[FIT_LETHALITY_76]->value(0);
  // An ASSERT that fails here leaves only this helper; the calling test goes on with its next
  // line.
  ASSERT_TRUE(win->fit());
  ASSERT_TRUE(win->has_result());
}

// A snapshot of what the user would see changed: the parameter fields as text, the start date, the
// quarantine type and its two sliders. It holds copies, so it stays comparable after the program
// moves on.
struct ProgramState {
  std::string texts[NB_PARAM_FIELDS];
  bool has_start_date;
  int start_date, type_conf;
  double q_start, q_length;
  // The quarantine type is static in Zone, so it is read from there while the rest comes from
  // `ud`.
  explicit ProgramState(UData *ud)
      : has_start_date(ud->has_start_date), start_date(ud->start_date), type_conf(Zone::type_conf),
        q_start(ud->q_start->value()), q_length(ud->q_length->value()) {
    for (int i = 0; i < NB_PARAM_FIELDS; ++i)
      texts[i] = ud->params->field(i)->value();
  }
  // The start date counts even when has_start_date is false on both sides, so restoring the flag
  // alone does not make two snapshots equal.
  bool operator==(const ProgramState &o) const {
    for (int i = 0; i < NB_PARAM_FIELDS; ++i)
      if (texts[i] != o.texts[i])
        return false;
    return has_start_date == o.has_start_date && start_date == o.start_date &&
           type_conf == o.type_conf && q_start == o.q_start && q_length == o.q_length;
  }
};

// Counts exact matches only, so pixels blended at the edge of a line or letter are left out. `rgb`
// is 0xRRGGBB, while an FLTK colour constant keeps its RGB in the upper three bytes: callers shift
// it right by 8, as 0x0000ff00 >> 8 gives 0x0000ff.
int count_colour(const Pixels &p, unsigned rgb) {
  int n = 0;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x)
      n += p.at(x, y) == rgb ? 1 : 0;
  return n;
}

} // namespace

TEST(FitWindow, FitsShowsTheCurvesAndCloseChangesNothing) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  FitWindow *win = open_fit_window();
  ASSERT_TRUE(win->shown());
  // Taken before fit_contagion_only(), which overwrites the program's start date.
  const ProgramState before(app());
  const int start = days_from_civil(2020, 2, 19);
  fit_contagion_only(win, start);
  EXPECT_EQ(win->result().best.start, start);
  // Lethality is not fitted here, so the trial must carry the program's value through unchanged,
  // hence the exact comparison.
  EXPECT_EQ(win->result().best.lethality_76, app()->params->leth_rt[3]);
  EXPECT_FALSE(win->result().cancelled);
  EXPECT_EQ(win->progress->value(), 1.0f);
  EXPECT_NE(std::string(win->result_box->label()).find("Start 19/02/2020"), std::string::npos);

  // The fitted run's line and the recorded dots are drawn in the plot.
  const Pixels plot = draw_offscreen(win->plot);
  EXPECT_GT(count_colour(plot, FitPlot::FITTED >> 8), 100);
  // Black is zero and needs no shift. The bound works out at more than 472 black pixels.
  EXPECT_GT(count_colour(plot, 0x000000), 118 * 4);

  // The helper changed the start date, not the window. Without putting it back, the comparison
  // below would fail even though Close had touched nothing.
  app()->has_start_date = before.has_start_date;
  app()->start_date = before.start_date;
  win->close_btn->do_callback();
  EXPECT_FALSE(win->shown());
  EXPECT_TRUE(ProgramState(app()) == before);
}

TEST(FitWindow, CancelAndEscapeStopTheFit) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  FitWindow *win = open_fit_window();
  // Fitting all the quantities makes the search long enough to be still going when the timeout
  // fires.
  for (int q = 0; q < NB_FIT_QUANTITIES; ++q)
    win->fit_quantity[q]->value(1);
  for (bool escape : {false, true}) {
    // fit() does not return until the search ends, so this callback can run only if fit() handles
    // FLTK events meanwhile. The lambda captures nothing, since FLTK takes a plain function
    // pointer, and gets the window through the data argument.
    Fl::add_timeout(0.3, [](void *data) {
      FitWindow *w = static_cast<FitWindow *>(data);
      EXPECT_TRUE(w->fitting());
      EXPECT_TRUE(w->cancel_btn->active());
      EXPECT_FALSE(w->apply_btn->active());
      w->cancel_btn->do_callback();
    }, win);
    if (escape) {
      Fl::remove_timeout(nullptr, win);
      Fl::add_timeout(0.3, [](void *data) {
        // The handler finds out which key was pressed from Fl::e_keysym, so it must be set before
        // the event is sent.
        Fl::e_keysym = FL_Escape;
        static_cast<FitWindow *>(data)->handle(FL_SHORTCUT);
      }, win);
    }
    // A cancelled fit still returns true and leaves a result with its cancelled flag set; false is
    // kept for settings that are refused, as in the tests of bad input below.
    ASSERT_TRUE(win->fit());
    EXPECT_TRUE(win->result().cancelled) << escape;
    EXPECT_LT(win->result().runs, 1000) << escape;
    EXPECT_TRUE(win->shown()) << escape;
    EXPECT_FALSE(win->fitting());
  }
  win->hide();
}

TEST(FitWindow, ApplySetsTheValuesTheStartDateAndTheQuarantine) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  FitWindow *win = open_fit_window();
  win->q_date->value("20/03/2020");
  win->q_length->value("40");
  win->policy->value(1);
  const int start = days_from_civil(2020, 2, 24);
  // Copied by value before Apply, which changes the program's parameters. trial_params() needs the
  // rates from before, or the fitted factor would be counted twice in the expected values.
  const NumericParams base = *app()->params;
  fit_contagion_only(win, start);
  const Trial fitted = win->result().best;
  // The helper set this flag, so it is cleared to let the check below prove that Apply sets it.
  app()->has_start_date = false;
  win->apply_btn->do_callback();
  settle();

  EXPECT_FALSE(win->shown());
  const NumericParams expected = trial_params(base, fitted);
  // Both the text in the field and the stored number are checked, as Apply has to keep the two in
  // step.
  for (int j = 0; j < 3; ++j) {
    EXPECT_EQ(std::string(app()->params->field(F_CTG_RT + j)->value()), float_text(expected.ctg_rt[j]));
    EXPECT_EQ(app()->params->ctg_rt[j], expected.ctg_rt[j]);
  }
  // The form holds the rate in percent and the model a fraction: 4 in the form is 0.04 in the
  // model.
  EXPECT_EQ(Zone::pr_inf[2], expected.ctg_rt[2] / 100);
  EXPECT_TRUE(app()->has_start_date);
  EXPECT_EQ(app()->start_date, start);
  // The slider counts days from the start of the run, not calendar dates: from 24 February to 20
  // March 2020 is 25 days, 29 February included.
  EXPECT_EQ(app()->q_start->value(), days_from_civil(2020, 3, 20) - start);
  EXPECT_EQ(app()->q_length->value(), 40);
  EXPECT_EQ(Zone::type_conf, 1);
  // find_item() compares the label as it was added, so the ampersand and the trailing space are
  // part of the path.
  EXPECT_TRUE(app()->menubar->find_item("&Methods/S&oft Quarantine ")->value());
  EXPECT_FALSE(app()->menubar->find_item("&Methods/&None")->value());
  EXPECT_TRUE(app()->has_run);
  EXPECT_TRUE(app()->q_start->parent()->visible());
}

TEST(FitWindow, ApplyStopsARunningEnsembleBeforeTheModelChanges) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  FitWindow *win = open_fit_window();
  fit_contagion_only(win, days_from_civil(2020, 2, 24));
  const float before = Zone::pr_inf[0];
  // The threads alive when the contagion rate changes: the members read it.
  std::atomic<bool> watching{true}, armed{false};
  // -1 means that the watcher has seen no change yet; a real thread count is at least 1.
  std::atomic<int> at_change{-1};
  std::thread watcher([&] {
    // volatile makes each pass of the loop read the rate from memory instead of reusing an earlier
    // value.
    const volatile float *rate = &Zone::pr_inf[0];
    while (watching)
      if (armed && *rate != before) {
        // Counted at the first change seen, then the watcher ends, so threads that stop later
        // cannot improve the figure.
        at_change = process_threads();
        return;
      }
  });
  // This thread, the watcher, and any a sanitizer's runtime keeps.
  const int idle = process_threads();
  // Started after `idle` was counted: that figure includes the watcher but no ensemble thread, so
  // finding it again at the change means that every member had ended.
  start_ensemble(app(), 100);
  // Waits until the ensemble has made progress, so Apply meets one that is really running.
  while (ensemble_progress() < 1)
    Fl::wait(0.01);
  armed = true;
  win->apply_btn->do_callback();
  // On a busy machine the watcher may not have looked yet: give it the time.
  for (int i = 0; i < 5000 && at_change == -1; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  // Lets the watcher leave its loop if the rate never changed; join() would otherwise wait for
  // ever. Both come before the ASSERT below, because returning with a thread still joinable would
  // end the whole program.
  watching = false;
  watcher.join();
  settle();
  EXPECT_FALSE(ensemble_running());
  // The fit was deterministic, so Apply starts no ensemble of its own and the pointer stays null.
  EXPECT_EQ(app()->ensemble, nullptr);
  // A fitted factor of exactly 1 would leave the rate as it was and the watcher with nothing to
  // see, so the comparison after this would mean nothing.
  ASSERT_NE(at_change, -1) << "the fit should change the contagion rate";
  EXPECT_EQ(at_change, idle) << "no member may run";
}

// Not skipped without NLopt: the date has to be refused before any solver is needed.
TEST(FitWindow, BadQuarantineDateIsTold) {
  FitWindow *win = open_fit_window();
  win->q_date->value("31/02/2020");
  DialogAnswer a;
  // Must be set up before fit(), since the message window would otherwise wait for a user. `a`
  // receives the text shown.
  answer_next_dialog(a);
  EXPECT_FALSE(win->fit());
  EXPECT_NE(a.message.find("not a date"), std::string::npos) << a.message;
  // open_fit_window() does not reset the date, so a valid one is put back by hand.
  win->q_date->value("17/03/2020");
  win->hide();
}

TEST(FitWindow, SettingsTheRunsCannotTakeAreTold) {
  FitWindow *win = open_fit_window();
  const int kept = app()->params->ill_dur[3];
  // Written straight into the stored parameters, past the form. The checks below are EXPECTs, so
  // the line that restores the value is reached even if one fails.
  app()->params->ill_dur[3] = 20;
  DialogAnswer a;
  answer_next_dialog(a);
  EXPECT_FALSE(win->fit());
  EXPECT_NE(a.message.find("illness duration"), std::string::npos) << a.message;
  app()->params->ill_dur[3] = kept;
  win->hide();
}

TEST(FitWindow, TheMethodFollowsTheMainWindow) {
  pick("&Simulation/&Deterministic ");
  FitWindow *win = open_fit_window();
  EXPECT_EQ(win->method->value(), 0);
  win->hide();
  // The window is hidden and opened again because the method is taken from the main menu on
  // opening.
  pick("&Simulation/&Stochastic");
  win = open_fit_window();
  EXPECT_EQ(win->method->value(), 1);
  win->hide();
}

TEST(FitWindow, ApplyShowsTheDeterministicRunOnceAndLongValuesFromTheirStart) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  // Starts from the stochastic model so that the switch Apply makes to the deterministic one can
  // be seen.
  pick("&Simulation/&Stochastic");
  FitWindow *win = open_fit_window();
  fit_contagion_only(win, days_from_civil(2020, 2, 15));
  EXPECT_TRUE(win->apply_btn->active());
  win->apply_btn->do_callback();
  settle();
  EXPECT_TRUE(win->applied());
  EXPECT_FALSE(win->apply_btn->active());
  // rfind() with position 0 can match only at the very start, so 0 means that the text begins with
  // these words.
  EXPECT_EQ(std::string(win->result_box->label()).rfind("Applied. ", 0), 0u);
  EXPECT_FALSE(Zone::stoch);
  EXPECT_TRUE(app()->menubar->find_item("&Simulation/&Deterministic ")->value());
  EXPECT_FALSE(app()->menubar->find_item("&Simulation/&Stochastic")->value());
  EXPECT_EQ(std::string(app()->map->heading).rfind("Simulation (", 0), 0u) << app()->map->heading;
  // The run shown is the run fitted: the same national deaths on the last data date.
  const DeathData data = recorded_deaths_2020();
  // The runner applies the trial's contagion factor itself, so the window's settings must still
  // hold the rates from before Apply for the two runs to agree.
  TrialRunner runner(win->settings(), data);
  const Trial fitted = win->result().best;
  // First and last day are the same, so the result has one element.
  const long long expected = runner.national_deceased(fitted, data.last_date, data.last_date)[0];
  // The zones' series are indexed by day of the run. From 15/02/2020 to data ending on 13/07/2020
  // that is day 149, or the run's last day if it is shorter.
  const int day = std::min(data.last_date - fitted.start, app()->last_day);
  long long shown = 0;
  for (int i = 0; i < NB_DEPTS; ++i)
    shown += app()->zones[i]->series[4][day];
  EXPECT_EQ(shown, expected);

  // A second Apply would multiply the contagion rates again: it does nothing.
  const std::string rate = app()->params->field(F_CTG_RT)->value();
  // Called directly, as the button is already inactive: apply() itself has to refuse the second
  // time.
  win->apply();
  EXPECT_EQ(app()->params->field(F_CTG_RT)->value(), rate);

  // The fitted rate is longer than its field: the field shows its start.
  Fl_Input *field = app()->params->field(F_CTG_RT);
  EXPECT_EQ(field->insert_position(), 0);
  EXPECT_GE(field->w(), 60);
  pick("&Simulation/&Stochastic");
}

TEST(FitWindow, ApplyAfterAStochasticFitShowsTheEnsembleOfItsMembers) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  FitWindow *win = open_fit_window();
  win->fit_quantity[FIT_LETHALITY_76]->value(0);
  fit_contagion_only(win, days_from_civil(2020, 2, 15), FIT_STOCHASTIC);
  win->apply_btn->do_callback();
  ASSERT_TRUE(ensemble_running());
  // Fl::wait() handles events for up to 10 ms a turn, which lets the ensemble finish and the main
  // window take its result.
  while (ensemble_running())
    Fl::wait(0.01);
  EXPECT_TRUE(Zone::stoch);
  EXPECT_TRUE(app()->menubar->find_item("&Simulation/&Stochastic")->value());
  ASSERT_NE(app()->ensemble, nullptr);
  // The same member count and seed as the fit used, so what is shown is the fitted ensemble and
  // not another draw.
  EXPECT_EQ(app()->ensemble->settings.members, 10);
  EXPECT_EQ(app()->ensemble->settings.seed, FIT_SEED);
  EXPECT_FALSE(win->apply_btn->active());
}

TEST(FitWindow, IntervalsDrawTheProfilesAndTheForecastItsBand) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  FitWindow *win = open_fit_window();
  fit_contagion_only(win, days_from_civil(2020, 2, 15));
  EXPECT_TRUE(win->intervals_btn->active());
  EXPECT_TRUE(win->forecast_btn->active());
  ASSERT_TRUE(win->intervals());
  const std::string text = win->result_box->label();
  // The start was held, so both ends of its interval are the same date.
  EXPECT_NE(text.find("95 %: start 15/02/2020 to 15/02/2020, contagion "), std::string::npos) << text;
  // Only the contagion factor was fitted: its profile alone is drawn.
  EXPECT_GT(count_colour(draw_offscreen(win->profile_plot[FIT_CONTAGION]), ProfilePlot::INTERVAL >> 8), 200);
  EXPECT_EQ(count_colour(draw_offscreen(win->profile_plot[FIT_START]), ProfilePlot::CURVE >> 8), 0);

  // No band before forecast(), so the pixels counted after it are the forecast's own.
  EXPECT_EQ(count_colour(draw_offscreen(win->plot), FitPlot::BAND >> 8), 0);
  ASSERT_TRUE(win->forecast());
  EXPECT_GT(count_colour(draw_offscreen(win->plot), FitPlot::BAND >> 8), 500);
  // The forecast ends with the data, its quarantine being over by then.
  EXPECT_EQ(win->plot->last_day(), days_from_civil(2020, 7, 13));
  win->hide();
}

// The built-in deaths are fitted with the measures of 2020 unless the
// quarantine is made one's own.
TEST(FitWindow, TheMeasuresOf2020AreTheDefaultTillTheQuarantineIsEdited) {
  struct Edit {
    Fl_Widget *field;
    const char *text; // null: a choice
  };
  // One window for each edit: after the first edit has turned the measures off, the same window
  // could not show that another does so too. They are built directly, so settings left in the
  // program's own window cannot hide the default.
  FitWindow *wins[3];
  for (FitWindow *&w : wins) {
    w = new FitWindow(app());
    EXPECT_EQ(w->measures->value(), 1);
  }
  const Edit edits[] = {
      {wins[0]->q_date, "20/03/2020"}, {wins[1]->q_length, "30"}, {wins[2]->policy, nullptr}};
  for (int i = 0; i < 3; ++i) {
    if (edits[i].text)
      static_cast<Fl_Input *>(edits[i].field)->value(edits[i].text);
    else
      wins[i]->policy->value(SOFT);
    // value() alone runs no callback; this call stands for the user's edit, and it is what turns
    // the measures off.
    edits[i].field->do_callback();
    EXPECT_EQ(wins[i]->measures->value(), 0) << i;
    delete wins[i];
  }
}

// The measures of 2020: the quarantine fields show its first period, the
// compliances are fitted and told, and the table gives R in each period.
TEST(FitWindow, TheMeasuresOf2020FitTheirCompliances) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  FitWindow *win = open_fit_window();
  // A date other than the measures' own, so the check below shows that choosing them replaced it.
  win->q_date->value("20/03/2020");
  win->measures->value(1);
  win->measures->do_callback();
  EXPECT_STREQ(win->q_date->value(), "17/03/2020");
  EXPECT_EQ(win->policy->value(), FULL);
  fit_contagion_only(win, days_from_civil(2020, 2, 15));
  EXPECT_EQ(win->settings().measures.count, 2);
  const std::string text = win->result_box->label();
  EXPECT_NE(text.find(", compliance "), std::string::npos) << text;
  const std::string names = win->implied_box[0]->label();
  EXPECT_NE(names.find("R from 17/03/2020 (full)"), std::string::npos) << names;
  EXPECT_NE(names.find("R from 11/05/2020 (soft)"), std::string::npos) << names;
  // 10/05 is the eve of the soft period, the last day of the full one.
  EXPECT_NE(names.find("Ever infected on 10/05/2020"), std::string::npos) << names;

  // Each compliance has its profile beside the quantities'. With the start
  // held, the data cannot tell the soft regime's: its profile is flat and
  // both its ends open, as the result text says.
  ASSERT_TRUE(win->intervals());
  const std::string intervals = win->result_box->label();
  // The \x escapes spell the UTF-8 bytes of the "less than or equal" sign. The literal is split
  // after them because a hex escape takes every hex digit that follows, and would swallow the 0.
  EXPECT_NE(intervals.find(" / \xe2\x89\xa4" "0-100+\u00a0%"), std::string::npos) << intervals;
  EXPECT_EQ(win->compliance_plot[1]->range_text(), "95 %: \xe2\x89\xa4" "0 to 100+");
  const char *const titles[] = {"Profile: compliance from 17/03 (%)", "Profile: compliance from 11/05 (%)"};
  for (int k = 0; k < FitWindow::SHOWN_PERIODS; ++k) {
    EXPECT_STREQ(win->compliance_plot[k]->label(), titles[k]);
    EXPECT_GT(count_colour(draw_offscreen(win->compliance_plot[k]), ProfilePlot::CURVE >> 8), 20) << k;
  }
  win->measures->value(0);
  win->level->value(0);
  win->hide();
}
