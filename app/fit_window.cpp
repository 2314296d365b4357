/*
 * Fits the model to the recorded deaths of 2020 from a modal FLTK window and draws what comes out.
 * The buttons' callbacks find the window through their widget and call its methods. fit() turns
 * the fields into settings and keeps them with the result; intervals(), forecast() and apply()
 * then work from that kept pair, so later edits to the fields do not reach them. Searches run on
 * the calling thread and redraw through a progress callback: fitting_ guards against re-entry,
 * stop_ carries Cancel back to the search. Once the intervals are known, the forecast draws its
 * runs along the profiles instead of at the best values.
 */
#include "app/fit_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Sys_Menu_Bar.H>
#include <FL/Fl_Value_Slider.H>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/plan_window.h"
#include "app/udata.h"
#include "fit/fitted_params.h"
#include "fit/forecast_band.h"
#include "fit/france_2020.h"
#include "fit/profiles.h"
#include "i18n/i18n.h"
#include "model/ensemble.h"
#include "model/policies.h"
#include "model/spread.h"
#include "model/zone.h"
#include "params/failure_alert.h"
#include "params/parameters.h"
#include "views/calendar.h"
#include "views/fit_plot.h"
#include "views/profile_plot.h"

namespace {

// N_ only marks a text for translation; the constructor translates it with _(). The order is that
// of the fit's quantities, since the same index picks the label, the check box and the `fixed`
// flag.
const char *const QUANTITY_LABELS[NB_FIT_QUANTITIES] = {N_("Start date"), N_("Contagion factor"),
                                                        N_("76+ lethality")};
const char *const PROFILE_TITLES[NB_FIT_QUANTITIES] = {N_("Profile: start date"),
                                                       N_("Profile: contagion factor"),
                                                       N_("Profile: 76+ lethality (%)")};

// The casts hold because these buttons are direct children of the FitWindow: inside a subwindow,
// w->window() would return that one instead.
void fit_go_cb(Fl_Widget *w, void *) { static_cast<FitWindow *>(w->window())->fit(); }
void fit_cancel_cb(Fl_Widget *w, void *) { static_cast<FitWindow *>(w->window())->stop(); }
void fit_apply_cb(Fl_Widget *w, void *) { static_cast<FitWindow *>(w->window())->apply(); }
void fit_intervals_cb(Fl_Widget *w, void *) { static_cast<FitWindow *>(w->window())->intervals(); }
void fit_forecast_cb(Fl_Widget *w, void *) { static_cast<FitWindow *>(w->window())->forecast(); }
// Hidden, not deleted: fit_window() hands out the same object again, with its last result still in
// it.
void fit_close_cb(Fl_Widget *w, void *) { w->window()->hide(); }

// The measures of 2020 hold the quarantine of 2020: the fields show it; the
// national deaths are compared, as the runner does by default.
void fit_measures_cb(Fl_Widget *w, void *) {
  FitWindow *win = static_cast<FitWindow *>(w->window());
  if (win->measures->value() != 1)
    return;
  // Setting a value from code runs no FLTK callback, so these lines do not trigger
  // fit_quarantine_cb, which would put the measures back to 0. Day 55 after 17/03/2020 is
  // 11/05/2020.
  win->q_date->value("17/03/2020");
  win->q_length->value("55");
  win->policy->value(FULL);
  win->level->value(1);
}

// A quarantine of the user's own: the fit holds it in place of 2020's.
void fit_quarantine_cb(Fl_Widget *w, void *) {
  FitWindow *win = static_cast<FitWindow *>(w->window());
  // The level goes back to the departments only on leaving the measures of 2020. A level chosen
  // after that survives further typing in the quarantine's fields.
  if (win->measures->value() == 1)
    win->level->value(0);
  win->measures->value(0);
}

// Escape and the window manager's close: they stop a fit under way, else close.
void fit_window_cb(Fl_Widget *w, void *) {
  // Here the widget is the window itself, hence no w->window(). stop() only raises a flag: the
  // window stays open until the search returns, and a second close then hides it.
  FitWindow *win = static_cast<FitWindow *>(w);
  if (win->fitting())
    win->stop();
  else
    win->hide();
}

// The box keeps the pointer to `text` and does not copy it, so the text must outlive the box, as
// literals and their translations do. The new widget joins the window under construction, as the
// current group.
Fl_Box *text_box(int x, int y, int w, int h, const char *text) {
  Fl_Box *b = new Fl_Box(x, y, w, h, text);
  b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  b->labelsize(12);
  return b;
}

// The order of the two texts fixes the values read_settings() tests: 0 for the first, 1 for the
// second. FLTK's add() reads '/' as a submenu and '|' as a new item, so the texts, translations
// included, must hold neither.
Fl_Choice *choice(int x, int y, int w, const char *first, const char *second) {
  Fl_Choice *c = new Fl_Choice(x, y, w, 24);
  c->add(first);
  c->add(second);
  c->value(0);
  c->textsize(12);
  return c;
}

// The profiles stand in a column at the right, the quantities' above the
// compliances'.
constexpr int IMPLIED_Y = 276, IMPLIED_H = 150, PLOT_Y = IMPLIED_Y + IMPLIED_H + 4, PLOT_H = 164,
              BOTTOM_Y = PLOT_Y + PLOT_H + 6, PROFILE_X = 560, PROFILE_W = 190, PROFILE_H = 116,
              PROFILE_STEP = PROFILE_H + 6;

// A button of the bottom row, inactive until there is something to do.
Fl_Button *bottom_button(int x, const char *label, Fl_Callback *cb) {
  // Close is activated at the end of the constructor; the others wait for set_busy().
  Fl_Button *b = new Fl_Button(x, BOTTOM_Y, 80, 24, label);
  b->callback(cb);
  b->deactivate();
  return b;
}

} // namespace

// The base constructor makes the window the current group, so each widget created before end()
// becomes its child and is deleted with it. The constants give a window of 760 by 634: the plot
// starts at 430, the bottom row at 600, and the five profile plots, 122 apart, end at 614.
FitWindow::FitWindow(UData *ud)
    : Fl_Double_Window(PROFILE_X + PROFILE_W + 10, BOTTOM_Y + 34, _("Fit to recorded deaths")), ud_(ud) {
  text_box(10, 10, 110, 24, _("Quarantine from"));
  q_date = new Fl_Input(120, 10, 90, 24);
  q_date->value("17/03/2020");
  text_box(215, 10, 30, 24, _("for"));
  q_length = new Fl_Int_Input(245, 10, 40, 24);
  q_length->value("55");
  text_box(290, 10, 40, 24, _("days,"));
  policy = new Fl_Choice(335, 10, 80, 24);
  // Added in table order, so that an entry's index is the policy's number: FULL is set as an index
  // below, and read_settings() stores the index as the policy.
  for (const PolicyInfo &p : POLICY_TABLE)
    policy->add(_(p.shown_name));
  policy->value(FULL);
  text_box(10, 42, 40, 24, _("Fit:"));
  for (int q = 0; q < NB_FIT_QUANTITIES; ++q) {
    fit_quantity[q] = new Fl_Check_Button(50 + 140 * q, 42, 135, 24, _(QUANTITY_LABELS[q]));
    fit_quantity[q]->labelsize(12);
    fit_quantity[q]->value(1);
  }
  text_box(10, 72, 40, 24, _("Model:"));
  method = choice(60, 72, 230, _("deterministic run"), _("mean of 10 stochastic members"));
  text_box(300, 72, 30, 24, _("on"));
  level = choice(330, 72, 220, _("every department's deaths"), _("the national deaths"));
  text_box(10, 102, 170, 24, _("Lethality across ages:"));
  shape = choice(180, 102, 370, _("published shape, France 2020 (scaled)"),
                 _("the parameter set's shape (scaled)"));
  text_box(10, 132, 170, 24, _("Measures:"));
  measures = choice(180, 132, 370, _("the quarantine above, kept by everyone"),
                    _("France 2020: full lockdown, then soft (compliance fitted)"));
  measures->callback(fit_measures_cb);
  // The built-in deaths are those of 2020: by default fitted with its
  // measures, on the national deaths, as the runner does.
  measures->value(1);
  level->value(1);
  // FLTK inputs call back by default only once editing ends. Called on each change, the measures
  // menu leaves 2020 at the first character typed.
  q_date->when(FL_WHEN_CHANGED);
  q_length->when(FL_WHEN_CHANGED);
  for (Fl_Widget *quarantine :
       {static_cast<Fl_Widget *>(q_date), static_cast<Fl_Widget *>(q_length),
        static_cast<Fl_Widget *>(policy)})
    quarantine->callback(fit_quarantine_cb);
  fit_btn = new Fl_Button(10, 166, 70, 24, _("Fit"));
  fit_btn->callback(fit_go_cb);
  progress = new Fl_Progress(90, 168, 460, 20);
  progress->minimum(0);
  progress->maximum(1);
  // An FLTK colour is written 0xRRGGBB00; with a low byte other than zero it would be read as a
  // palette index.
  progress->selection_color(0x4a90d900);
  result_box = new Fl_Box(10, 194, 540, 80);
  result_box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  result_box->labelsize(12);
  // Four edges for three boxes: the widths come out as 210, 220 and 110.
  const int column_x[4] = {10, 220, 440, 550};
  for (int c = 0; c < 3; ++c) {
    implied_box[c] = new Fl_Box(column_x[c], IMPLIED_Y, column_x[c + 1] - column_x[c], IMPLIED_H);
    implied_box[c]->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE);
    implied_box[c]->labelsize(12);
    implied_box[c]->box(FL_THIN_DOWN_BOX);
  }
  plot = new FitPlot(10, PLOT_Y, 540, PLOT_H);
  for (int q = 0; q < NB_FIT_QUANTITIES; ++q)
    profile_plot[q] = new ProfilePlot(PROFILE_X, 10 + PROFILE_STEP * q, PROFILE_W, PROFILE_H, _(PROFILE_TITLES[q]));
  for (int k = 0; k < SHOWN_PERIODS; ++k)
    compliance_plot[k] = new ProfilePlot(PROFILE_X, 10 + PROFILE_STEP * (NB_FIT_QUANTITIES + k), PROFILE_W,
                                         PROFILE_H, nullptr);
  intervals_btn = bottom_button(10, _("Intervals"), fit_intervals_cb);
  forecast_btn = bottom_button(95, _("Forecast"), fit_forecast_cb);
  apply_btn = bottom_button(300, _("Apply"), fit_apply_cb);
  cancel_btn = bottom_button(385, _("Cancel"), fit_cancel_cb);
  close_btn = bottom_button(470, _("Close"), fit_close_cb);
  close_btn->activate();
  end();
  // Settings made only to name the periods, so that the compliance plots bear their dates before a
  // first fit.
  FitSettings measures_2020;
  use_measures_2020(measures_2020, recorded_deaths_2020());
  title_compliance_plots(measures_2020);
  callback(fit_window_cb);
  // A modal window keeps mouse and keyboard events from the program's other windows, also while a
  // search handles events through Fl::check().
  set_modal();
  if (!fit_available()) {
    fit_btn->deactivate();
    result_box->label(_("This build has no fitting (it was built without NLopt)."));
  }
}

int FitWindow::handle(int event) {
  // Takes Escape ahead of the base class while a search runs. Returning 1 tells FLTK that the
  // event is used, so no other handling of the key follows.
  if (fitting_ && event == FL_SHORTCUT && Fl::event_key() == FL_Escape) {
    stop();
    return 1;
  }
  return Fl_Double_Window::handle(event);
}

// Builds the settings in layers: defaults from the parameters, then the fields, then the measures
// of 2020 if chosen, and the check after these. On false `s` may be half filled, which is why
// fit() passes a local one and copies it to settings_ later.
bool FitWindow::read_settings(FitSettings &s) {
  const DeathData data = recorded_deaths_2020();
  s = default_fit_settings(*ud_->params, data);
  if (!parse_date(q_date->value(), s.q_date)) {
    alert_failure(std::string(_("Fit: '")) + q_date->value() + _("' is not a date of the form DD/MM/YYYY."));
    return false;
  }
  // atoi gives 0 for an empty text, which the lower bound then refuses.
  const int length = std::atoi(q_length->value());
  if (length < 1 || length > 90) {
    alert_failure(_("Fit: the quarantine length must lie from 1 to 90 days."));
    return false;
  }
  s.q_length = length;
  s.policy = policy->value();
  s.method = method->value() == 1 ? FIT_STOCHASTIC : FIT_DETERMINISTIC;
  s.level = level->value() == 1 ? FIT_NATIONAL : FIT_DEPARTMENT;
  s.shape = shape->value() == 1 ? SHAPE_PARAMS : SHAPE_BUILTIN;
  // The boxes say what to fit, the settings what to hold: an unticked box gives true.
  for (int q = 0; q < NB_FIT_QUANTITIES; ++q)
    s.fixed[q] = !fit_quantity[q]->value();
  if (measures->value() == 1)
    use_measures_2020(s, data);
  // A null pointer means that the settings can run; otherwise the text says why not and ends the
  // alert.
  if (const char *fault = fit_settings_fault(s)) {
    alert_failure(std::string(_("Fit: cannot run these settings: ")) + fault + ".");
    return false;
  }
  // A start date held fixed is the program's own, when it lies in the range searched.
  const int lo = data.first_date - START_SEARCH_DAYS;
  // Dates are day numbers, compared as integers with both bounds included. A start outside the
  // range leaves the default one in place, and the box for the start date makes no difference
  // here.
  if (ud_->has_start_date && ud_->start_date >= lo && ud_->start_date <= data.first_date)
    s.initial.start = ud_->start_date;
  return true;
}

// Cancel is active exactly when the other inputs are not. On the way back all are activated first,
// then those with nothing to work on are switched off again: Apply needs a result not yet applied,
// Intervals and Forecast need just a result. So has_result_ and applied_ must be up to date before
// the call.
void FitWindow::set_busy(bool busy) {
  Fl_Widget *inputs[] = {q_date,          q_length,        policy,  method,        level,  shape, measures,
                         fit_quantity[0], fit_quantity[1], fit_quantity[2], fit_btn,
                         intervals_btn,   forecast_btn,    apply_btn,       close_btn};
  for (Fl_Widget *w : inputs) {
    if (busy)
      w->deactivate();
    else
      w->activate();
  }
  if (busy) {
    cancel_btn->activate();
  } else {
    cancel_btn->deactivate();
    if (!has_result_ || applied_)
      apply_btn->deactivate();
    if (!has_result_) {
      intervals_btn->deactivate();
      forecast_btn->deactivate();
    }
  }
}

// Each plot is titled by its period's start, or says that no period's
// compliance is fitted there.
void FitWindow::title_compliance_plots(const FitSettings &s) {
  for (int k = 0; k < SHOWN_PERIODS; ++k) {
    if (!s.fits_compliance(k)) {
      compliance_plot[k]->copy_label(_("Profile: compliance (not fitted)"));
      continue;
    }
    char from[32], title[128];
    format_date(s.measures.period[k].start, false, from, sizeof from);
    std::snprintf(title, sizeof title, _("Profile: compliance from %s (%%)"), from);
    // Copied, since `title` is gone after this pass of the loop and label() would keep a pointer
    // to it.
    compliance_plot[k]->copy_label(title);
  }
}

// Makes the function a search calls with the share done; false tells it to stop. The time of the
// last redraw is shared through a pointer because std::function may be copied, and the copies must
// keep to one rhythm.
std::function<bool(double)> FitWindow::progress_callback() {
  auto shown = std::make_shared<std::chrono::steady_clock::time_point>(std::chrono::steady_clock::now());
  return [this, shown](double done) {
    // Ten redraws a second keep the window alive without slowing the work.
    const auto now = std::chrono::steady_clock::now();
    // Fl::check() handles pending events, a click on Cancel among them, whose callback sets stop_:
    // the return below sees it in the same call. `now` is read before the redraw, so drawing time
    // counts towards the next 100 ms.
    if (now - *shown > std::chrono::milliseconds(100)) {
      progress->value(static_cast<float>(done));
      Fl::check();
      *shown = now;
    }
    return !stop_;
  };
}

// Returns when the search is over, stopped or not; true therefore does not promise a result, which
// has_result() tells. The old result's flags, plots and texts are dropped before the search, but
// after the settings are accepted: refused settings leave the old result as it was.
bool FitWindow::fit() {
  FitSettings s;
  if (fitting_ || !read_settings(s))
    return false;
  const DeathData data = recorded_deaths_2020();
  fitting_ = true;
  stop_ = false;
  has_result_ = false;
  has_profiles_ = false;
  applied_ = false;
  plot->clear();
  for (ProfilePlot *p : profile_plot)
    p->clear();
  for (ProfilePlot *p : compliance_plot)
    p->clear();
  title_compliance_plots(s);
  // write_result() adds this text whenever it is not empty: left in place, the old intervals would
  // stand under the new values.
  intervals_text_[0] = '\0';
  for (Fl_Box *b : implied_box)
    b->copy_label("");
  result_box->label(_("Fitting..."));
  progress->value(0);
  set_busy(true);
  const FitResult r = fit_deaths(s, data, progress_callback());
  fitting_ = false;
  settings_ = s;
  result_ = r;
  // An objective still at HUGE_VAL means that no trial finished. A stopped fit with at least one
  // finished trial counts as a result. Set before set_busy(), which reads it.
  has_result_ = r.objective < HUGE_VAL;
  // A stopped fit leaves the bar where it was. A finished one fills it here, as the last steps may
  // have fallen within the 100 ms without a redraw.
  progress->value(r.cancelled ? progress->value() : 1);
  set_busy(false);
  if (has_result_)
    show_result(data);
  else
    result_box->label(_("Fit stopped before its first run."));
  return true;
}

// Rebuilds the whole text from the members, so intervals() and apply() call it again after
// changing theirs. The text is a member because label() keeps the pointer; snprintf cuts what
// exceeds the buffer.
void FitWindow::write_result() {
  char start[32];
  format_date(result_.best.start, true, start, sizeof start);
  std::string compliance;
  // Compliances are fractions shown in percent: 0.8 and 0.6 give 80 and 60, parted by a slash.
  // Without periods the string stays empty and adds nothing.
  for (int k = 0; k < settings_.measures.count && k < MAX_FIT_PERIODS; ++k)
    compliance += (k ? " / " : _(", compliance ")) + grouped_decimals(100 * result_.best.compliance[k], 1) +
                  "\u00a0%";
  std::snprintf(result_text_, sizeof result_text_,
                _("%s%sStart %s, contagion factor %s, 76+ lethality %s %%%s\n"
                  "Objective %s (mean squared log error), %s runs%s%s"),
                applied_ ? _("Applied. ") : "", result_.cancelled ? _("Stopped: best so far. ") : "",
                start, grouped_decimals(result_.best.contagion, 4).c_str(),
                grouped_decimals(result_.best.lethality_76, 2).c_str(), compliance.c_str(),
                grouped_decimals(result_.objective, 6).c_str(), grouped(result_.runs).c_str(),
                intervals_text_[0] ? "\n" : "", intervals_text_);
  result_box->label(result_text_);
}

namespace {

// A number for the table, "-" when undefined.
std::string number(double v, int decimals) { return std::isnan(v) ? "-" : grouped_decimals(v, decimals); }

std::string percent(double v, int decimals) {
  return std::isnan(v) ? "-" : number(v, decimals) + "\u00a0%";
}

} // namespace

// The table is three boxes side by side whose lines match by position alone. A line added to
// `names` needs one in `fitted`, and one in `rows` if it comes before the deaths.
void FitWindow::write_implied() {
  const Implied &m = implied_;
  char q_end[32], last[32], peak[32], recorded_peak[32];
  format_date(m.quarantine_end, true, q_end, sizeof q_end);
  format_date(m.last_day, true, last, sizeof last);
  format_date(m.peak_date, true, peak, sizeof peak);
  format_date(m.recorded_peak_date, true, recorded_peak, sizeof recorded_peak);
  std::string names = std::string(_("Implied by the fit")) + "\n" + _("R before measures") + "\n";
  std::string fitted = std::string(_("fitted run")) + "\n" + number(m.r_before, 2) + "\n";
  int rows = 0; // rows before those the recorded column fills
  if (m.periods == 0) {
    names += std::string(_("R under the quarantine")) + "\n" + _("Ever infected on ") + q_end + "\n";
    fitted += number(m.r_quarantine, 2) + "\n" + percent(m.infected_quarantine_end, 1) + "\n";
    rows = 2;
  }
  // With periods of measures: R in each, and the share infected at each one's end.
  for (int k = 0; k < m.periods; ++k) {
    char from[32];
    format_date(settings_.measures.period[k].start, true, from, sizeof from);
    names += std::string(_("R from ")) + from + " (" + _(POLICY_TABLE[settings_.measures.period[k].policy].shown_name) + ")\n";
    fitted += number(m.r_period[k], 2) + "\n";
    ++rows;
  }
  for (int k = 0; k < m.periods; ++k) {
    // A period that reaches the last day gets no row, as the row for the last day below stands for
    // it; `rows` is not raised, so the columns stay level.
    if (m.period_end[k] >= m.last_day)
      continue;
    char end[32];
    format_date(m.period_end[k], true, end, sizeof end);
    names += std::string(_("Ever infected on ")) + end + "\n";
    fitted += percent(m.infected_period_end[k], 1) + "\n";
    ++rows;
  }
  names += std::string(_("Ever infected on ")) + last + "\n" + _("Infection fatality (by age)") + "\n" +
           _("Deaths on ") + last + "\n" + _("Largest daily deaths");
  fitted += percent(m.infected_last_day, 1) + "\n" + percent(m.fatality, 2) + " (";
  for (int b = 0; b < 4; ++b)
    fitted += (b ? " / " : "") + number(m.fatality_by_bracket[b], 2);
  fitted += ")\n" + grouped(m.deaths_last_day) + "\n" + grouped(m.peak_daily) + " (" + peak + ")";
  const std::string recorded = std::string(_("recorded")) + std::string(static_cast<size_t>(rows + 4), '\n') +
                               grouped(m.recorded_last_day) + "\n" + grouped(m.recorded_peak_daily) + " (" +
                               recorded_peak + ")";
  implied_box[0]->copy_label(names.c_str());
  implied_box[1]->copy_label(fitted.c_str());
  implied_box[2]->copy_label(recorded.c_str());
}

// Needs settings_ and result_ from the same fit: the best values are run again under those
// settings to get the curve and the implied figures.
void FitWindow::show_result(const DeathData &data) {
  write_result();
  // One entry per day, both ends included: dates 100 to 102 give 3 entries. Rows of the same date
  // add up to the national figure, and days without a row stay 0. Each row's date must lie between
  // first_date and last_date, as it serves as an index.
  std::vector<long long> recorded(static_cast<size_t>(data.last_date - data.first_date + 1));
  for (const DeathRow &row : data.rows)
    recorded[static_cast<size_t>(row.date - data.first_date)] += row.deceased;
  TrialRunner runner(settings_, data);
  implied_ = runner.implied(result_.best);
  write_implied();
  // The two series start on different days, so each is passed with its own first day.
  plot->set(result_.best.start,
            runner.national_deceased(result_.best, result_.best.start, data.last_date),
            data.first_date, recorded);
  redraw();
}

namespace {

// A profile in its plot, values times `scale`; a quantity held is no plot.
void draw_profile(ProfilePlot *plot, const Profile &of, double scale, double optimum, double limit,
                  bool dates) {
  if (!of.fitted) {
    plot->clear();
    return;
  }
  std::vector<double> values, objectives;
  for (const ProfilePoint &pt : of.points) {
    values.push_back(scale * pt.value);
    objectives.push_back(pt.objective);
  }
  // Values, optimum and interval ends share the scale; the objectives and the limit belong to the
  // other axis and stay as they are.
  plot->set(values, objectives, scale * optimum, limit, scale * of.low, scale * of.high, dates);
  plot->open_ends(of.open_low, of.open_high);
}

} // namespace

// Sets fitting_ as a fit does, so that Cancel, Escape and the guards of the other methods work
// here too. A stopped run returns before profiles_ is touched: profiles from an earlier run of the
// same result stay in use.
bool FitWindow::intervals() {
  if (!has_result_ || fitting_)
    return false;
  const DeathData data = recorded_deaths_2020();
  fitting_ = true;
  stop_ = false;
  progress->value(0);
  set_busy(true);
  const Profiles p = profile_fit(settings_, data, result_.best, result_.objective, progress_callback());
  fitting_ = false;
  set_busy(false);
  if (p.cancelled)
    return false;
  profiles_ = p;
  has_profiles_ = true;
  char start_low[32], start_high[32];
  const Profile &days = p.of[FIT_START];
  int first_day, last_day;
  // The interval's ends become two whole days for the text. A start held fixed passes its own
  // value for both.
  covering_days(days.fitted ? days.low : result_.best.start,
                days.fitted ? days.high : result_.best.start, first_day, last_day);
  format_date(first_day, true, start_low, sizeof start_low);
  format_date(last_day, true, start_high, sizeof start_high);
  const Profile &c = p.of[FIT_CONTAGION], &l = p.of[FIT_LETHALITY_76];
  // An end cut by the quantity's range: the data rule out nothing beyond it.
  const auto end = [](const Profile &of, bool high, double value, int decimals) {
    // A quantity held has no interval: its value stands for both ends.
    return interval_end(grouped_decimals(of.fitted ? (high ? of.high : of.low) : value, decimals), high,
                        high ? of.open_high : of.open_low);
  };
  std::snprintf(intervals_text_, sizeof intervals_text_,
                _("95 %%: start %s to %s, contagion %s to %s, 76+ lethality %s to %s %%"),
                interval_end(start_low, false, days.open_low).c_str(),
                interval_end(start_high, true, days.open_high).c_str(),
                end(c, false, result_.best.contagion, 3).c_str(), end(c, true, result_.best.contagion, 3).c_str(),
                end(l, false, result_.best.lethality_76, 2).c_str(),
                end(l, true, result_.best.lethality_76, 2).c_str());
  std::string compliance;
  for (int k = 0; k < settings_.measures.count && k < MAX_FIT_PERIODS; ++k) {
    const Profile &of = p.compliance[k];
    const double kept = result_.best.compliance[k];
    // A copy is scaled to percent for the text. The profile itself must stay a fraction, because
    // draw_profile() multiplies it by 100 again.
    Profile percent_of = of;
    percent_of.low *= 100;
    percent_of.high *= 100;
    compliance += (k ? " / " : _(", compliance ")) + end(percent_of, false, 100 * kept, 0) + "-" +
                  end(percent_of, true, 100 * kept, 0);
  }
  if (!compliance.empty()) {
    compliance += "\u00a0%";
    // Writes over the terminating zero of the text so far; the size passed is the room left, so a
    // long list is cut at the buffer's end.
    const size_t used = std::strlen(intervals_text_);
    std::snprintf(intervals_text_ + used, sizeof intervals_text_ - used, "%s", compliance.c_str());
  }
  const double optimum[NB_FIT_QUANTITIES] = {static_cast<double>(result_.best.start),
                                             result_.best.contagion, result_.best.lethality_76};
  // The objective at which the profiles are cut: the best one plus the threshold, so 0.020 and
  // 0.003 would give 0.023.
  const double limit = result_.objective + p.threshold;
  for (int q = 0; q < NB_FIT_QUANTITIES; ++q)
    draw_profile(profile_plot[q], p.of[q], 1, optimum[q], limit, q == FIT_START);
  for (int k = 0; k < SHOWN_PERIODS; ++k)
    draw_profile(compliance_plot[k], p.compliance[k], 100, result_.best.compliance[k], limit, false);
  progress->value(1);
  write_result();
  redraw();
  return true;
}

// Takes one of two ways: with profiles, the runs use values drawn along them; without, all members
// run at the best values. It sets no busy state and passes no progress callback, so it is not
// stopped by Cancel.
bool FitWindow::forecast() {
  if (!has_result_ || fitting_)
    return false;
  // The ensemble runs with the fitted values as the model's settings.
  cancel_ensemble(ud_);
  const DeathData data = recorded_deaths_2020();
  if (has_profiles_) {
    const ForecastBand band =
        forecast_band(settings_, data,
                      trials_along_profiles(settings_, data, profiles_, result_.best,
                                            result_.objective, FORECAST_MEMBERS, settings_.seed),
                      result_.best.start, forecast_end(settings_, data, result_.best));
    plot->set_band(band.from, band.p5, band.p50, band.p95);
    return true;
  }
  Ensemble e;
  if (!TrialRunner(settings_, data).forecast(result_.best, FORECAST_MEMBERS, e)) {
    alert_failure(_("Forecast: the fitted values are outside those an ensemble can run."));
    return false;
  }
  // Sized to the whole ensemble before spreads() fills it through a plain pointer, and cut only
  // afterwards. The cut keeps the days from the start to the forecast's end, both included: 1000
  // to 1100 keeps 101 days, or fewer if the ensemble is shorter, but at least one.
  std::vector<Spread> spreads(static_cast<size_t>(e.length()));
  DaySpreads by_day(e.members());
  e.spreads(0, 4, by_day, spreads.data());
  std::vector<long long> p5, p50, p95;
  // Up to the forecast's end, as the band at drawn values.
  spreads.resize(static_cast<size_t>(
      std::max(1, std::min(e.length(),
                           forecast_end(settings_, data, result_.best) - result_.best.start + 1))));
  for (const Spread &sp : spreads) {
    p5.push_back(sp.p5);
    p50.push_back(sp.p50);
    p95.push_back(sp.p95);
  }
  plot->set_band(result_.best.start, p5, p50, p95);
  return true;
}

// Works once per fit, as applied_ blocks a second call. The order matters: running work stops,
// then the parameters, start date and quarantine are set, then the shared model state, and only
// then is the policy chosen and an ensemble started.
void FitWindow::apply() {
  if (!has_result_ || fitting_ || applied_)
    return;
  // The members read the model's settings: they stop before any changes.
  cancel_ensemble(ud_);
  stop_plan(ud_);
  Parameters *p = ud_->params;
  // The fit goes into the form's texts first; the loops then show the three fields from F_CTG_RT
  // and the four from F_LETH_RT in the dialog, before the model gets its copy.
  put_fit_in_form(p->form, *p, result_.best, settings_.shape);
  for (int j = 0; j < 3; ++j)
    p->show_text(F_CTG_RT + j, p->form.fields[F_CTG_RT + j].c_str());
  for (int k = 0; k < 4; ++k)
    p->show_text(F_LETH_RT + k, p->form.fields[F_LETH_RT + k].c_str());
  p->stockage_valeurs();
  copy_to_model(*p);

  ud_->has_start_date = true;
  // The quarantine slider below counts from this day: a start on 01/02/2020 and a quarantine from
  // 17/03/2020 give 45. clamp() moves a value beyond the slider's range to the nearest bound.
  ud_->start_date = result_.best.start;
  // The sliders hold the quarantine in days after day 0, within their bounds.
  ud_->q_start->value(ud_->q_start->clamp(settings_.q_date - result_.best.start));
  ud_->q_length->value(ud_->q_length->clamp(settings_.q_length));
  // The menu's marks follow the method and the quarantine fitted.
  const bool stochastic = settings_.method == FIT_STOCHASTIC;
  // find_item() returns a const item, or null if no entry has this callback. setonly() marks the
  // entry and clears the others of its radio group.
  Fl_Menu_Item *method_item =
      const_cast<Fl_Menu_Item *>(ud_->menubar->find_item(stochastic ? stoch_cb : determ_cb));
  if (method_item)
    method_item->setonly();
  // Set before write_result(), which then opens the text with "Applied."
  applied_ = true;
  apply_btn->deactivate();
  write_result();
  hide();
  cancel_ensemble(ud_);
  Zone::stoch = stochastic;
  // The fit's runs start their travel the way a program starts: so does
  // the run shown, which is then the very run fitted.
  transit_sens = 0;
  // The periods after the quarantine and every period's compliance, fitted.
  if (settings_.measures.count > 0)
    Zone::measures = trial_measures(settings_, result_.best);
  // Comes after the method, travel direction and measures are set, so that what it starts finds
  // the fitted ones.
  choose_policy(ud_, settings_.policy);
  if (stochastic) {
    // The fit's own members: the ensemble command's first ones.
    ud_->next_seed = settings_.seed;
    start_ensemble(ud_, settings_.members);
  }
}

// Called at each opening of the window; during a search the field keeps showing the method being
// fitted.
void FitWindow::follow_method() {
  if (!fitting_)
    method->value(Zone::stoch ? 1 : 0);
}

FitWindow *fit_window(UData *ud) {
  // Built by the first call, with that call's `ud`; later calls ignore their argument, and the
  // window keeps the pointer for the rest of the program.
  static FitWindow *win = new FitWindow(ud);
  return win;
}

void fit_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  FitWindow *win = fit_window(ud);
  // Centres the window on the main one: at x 100 and 1000 wide, it puts a window of 760 at 220.
  win->position(ud->window->x() + (ud->window->w() - win->w()) / 2,
                ud->window->y() + (ud->window->h() - win->h()) / 2);
  win->follow_method();
  win->show();
}
