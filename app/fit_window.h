// Simulation > "Fit to recorded deaths...": the fit in a small window, its
// result beside the recorded deaths, and Apply to make it the program's.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <functional>

#include "fit/fit_search.h"
#include "fit/implied.h"
#include "fit/profiles.h"

class Fl_Box;
class Fl_Button;
class Fl_Check_Button;
class Fl_Choice;
class Fl_Input;
class Fl_Int_Input;
class Fl_Progress;
class FitPlot;
class ProfilePlot;
struct UData;

class FitWindow : public Fl_Double_Window {
public:
  Fl_Input *q_date;
  Fl_Int_Input *q_length;
  Fl_Choice *policy; ///< the policies, in table order
  Fl_Choice *method; ///< 0 deterministic, 1 stochastic
  Fl_Choice *level;  ///< 0 department, 1 national
  Fl_Choice *shape;  ///< LethalityShape: 0 built-in, 1 the parameter set's
  /// 0: the quarantine above, kept by everyone; 1: the measures of France
  /// 2020, each period's compliance fitted.
  Fl_Choice *measures;
  Fl_Check_Button *fit_quantity[NB_FIT_QUANTITIES];
  Fl_Button *fit_btn, *cancel_btn, *apply_btn, *close_btn;
  Fl_Progress *progress;
  Fl_Box *result_box;
  /// What the fitted run implies: the quantities, the run's values, the recorded ones.
  Fl_Box *implied_box[3];
  FitPlot *plot;
  ProfilePlot *profile_plot[NB_FIT_QUANTITIES];
  /// The periods whose compliance the window fits: those of 2020.
  static constexpr int SHOWN_PERIODS = 2;
  /// The profile of each period's compliance, in percent.
  ProfilePlot *compliance_plot[SHOWN_PERIODS];
  Fl_Button *intervals_btn, *forecast_btn;

  static constexpr int FORECAST_MEMBERS = 100;

  explicit FitWindow(UData *ud);
  int handle(int event) override;

  /// Fits with the window's settings, keeping the window alive; false when
  /// the settings are refused (the user is told why).
  bool fit();
  /// Stops a fit under way; the best trial so far is kept as the result.
  void stop() { stop_ = true; }
  bool fitting() const { return fitting_; }
  bool has_result() const { return has_result_; }
  const FitResult &result() const { return result_; }
  /// What the result's run implies (fit/implied.h).
  const Implied &implied() const { return implied_; }
  /// The settings the result was fitted with.
  const FitSettings &settings() const { return settings_; }
  /// Whether the result was applied: Apply waits for a new fit.
  bool applied() const { return applied_; }
  /// Puts the result into the parameters dialog's texts, sets the start date
  /// and the quarantine, and shows the model fitted: a deterministic run
  /// after a deterministic fit, else the ensemble of the fit's members.
  void apply();
  /// The profiles of the result and their 95 % intervals, drawn; false
  /// when stopped.
  bool intervals();
  /// An ensemble of 100 stochastic runs at the result, seeds as the
  /// ensemble command's, its 5-95 % band of national deaths drawn. After
  /// the intervals, each run is at values drawn along the profiles
  /// (fit/forecast_band.h): the band then carries how sure the values are.
  bool forecast();
  /// Takes the main window's method as the one to fit.
  void follow_method();

private:
  bool read_settings(FitSettings &s);
  std::function<bool(double)> progress_callback();
  void write_result();
  void write_implied();
  void show_result(const DeathData &data);
  void set_busy(bool busy);
  void title_compliance_plots(const FitSettings &s);

  UData *ud_;
  FitSettings settings_;
  FitResult result_;
  Implied implied_;
  Profiles profiles_;
  bool has_profiles_ = false; ///< profiles_ are the result's
  bool has_result_ = false;
  bool applied_ = false;
  bool fitting_ = false;
  bool stop_ = false;
  char result_text_[512] = "";
  char intervals_text_[400] = "";
};

/// The window, made on first use.
FitWindow *fit_window(UData *ud);
