// Simulation > "Plan quarantine...": every quarantine start and length of a
// grid run on worker threads while the windows stay alive, shown as a heat
// map of deaths and the front of the best trade-offs; a click makes a cell
// the main window's quarantine.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "model/sweep.h"

class Fl_Box;
class Fl_Button;
class Fl_Choice;
class Fl_Int_Input;
class Fl_Menu_Bar;
class Fl_Progress;
class FrontPlot;
class HeatMap;
struct UData;

constexpr int PLAN_MEMBERS_STOCHASTIC = 20; ///< members a plan defaults to in stochastic mode

class PlanWindow : public Fl_Double_Window {
public:
  Fl_Menu_Bar *menu;
  Fl_Choice *policy; ///< the policies after NO_QUARANTINE, in table order
  Fl_Int_Input *start_first, *start_last, *start_step;
  Fl_Int_Input *length_first, *length_last, *length_step;
  Fl_Int_Input *members;
  Fl_Choice *rank; ///< what the map and the front rank by, in SweepRank order
  Fl_Button *run_btn, *cancel_btn;
  Fl_Progress *progress;
  Fl_Box *info;
  HeatMap *map;
  FrontPlot *front;

  explicit PlanWindow(UData *ud);
  ~PlanWindow();
  int handle(int event) override;

  /// Starts a sweep of the window's settings on worker threads and returns;
  /// false (the user told why) when the settings are refused.
  bool run();
  /// Stops the sweep under way and waits for its threads; the cells done stay.
  void stop();
  bool running() const { return worker_.joinable(); }
  /// The last sweep (finished, stopped or under way), or null.
  const Sweep *sweep() const { return sweep_.get(); }
  /// Makes cell `cell` the main window's quarantine: sliders, policy, a restart.
  void apply_cell(int cell);
  /// Whether File > Export CSV may go on: refused (the user told why) while
  /// the plan runs; after a stop, the user is asked first.
  bool may_export();
  /// Writes the rows of the cells done as torvane-sim --sweep prints them
  /// (a stopped plan's file opens with a line saying how many cells of how
  /// many), through the safe save; refused while the plan runs; a failure
  /// is told with its reason.
  bool export_csv(const char *path);
  /// The members the method of the main window suggests, and its dates.
  void follow_main_window();
  /// Shows the figures of `cell` (-1: the sweep's state) below the plots.
  void describe(int cell);
  /// Ranks and colours the cells by the rank chosen.
  void follow_rank();
  /// The timer's step: the plots and the bar brought up to the cells
  /// done, or a finished sweep ended.
  void poll();

private:
  void show_cells();
  bool read_settings(SweepSettings &s);
  void set_busy(bool busy);
  void finish();

  UData *ud_;
  std::unique_ptr<Sweep> sweep_;
  std::vector<int> init_; ///< people infected on day 0 of the sweep's runs
  std::thread worker_;
  std::atomic<int> done_{0};
  std::atomic<bool> stop_{false};
  std::atomic<bool> finished_{false};
  double started_ = 0; ///< when the sweep started, seconds
  double took_ = 0;    ///< seconds from its start to its end, once ended
  char info_[1024] = "";
};

/// The window, made on first use.
PlanWindow *plan_window(UData *ud);

/// Stops a plan under way (a command changing the model's settings calls it first).
void stop_plan(UData *ud);
