// The sweep runs on one worker thread (which shares its cells out among
// every usable processor); a timer on the event loop's thread follows the
// cells done, so the windows stay alive. The sweep reads nothing of the
// program's model while it runs: its settings were copied when it was made.
#include "app/plan_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Menu_Bar.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Sys_Menu_Bar.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/fl_ask.H>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "app/commands.h"
#include "app/udata.h"
#include "i18n/i18n.h"
#include "model/ensemble.h"
#include "model/policies.h"
#include "model/run.h"
#include "model/run_settings.h"
#include "model/sweep_csv.h"
#include "model/territory.h"
#include "model/zone.h"
#include "params/failure_alert.h"
#include "params/parameters.h"
#include "params/safe_save.h"
#include "views/calendar.h"
#include "views/front_plot.h"
#include "views/heat_map.h"

namespace {

// How often the window looks at the cells done: 30 times a second.
constexpr double POLL_SECONDS = 1.0 / 30;
// N_ only marks the text for translation; the _() at each alert looks it up in the language in
// use.
const char *const STILL_RUNNING =
    N_("Export CSV: the plan is still running; wait for it or stop it with Cancel or Escape.");
// The policy choice lists the table's policies after NO_QUARANTINE.
constexpr int FIRST_PLANNED = NO_QUARANTINE + 1;

// A steady clock, since only differences are used: a change of the system's time during a sweep
// does not distort the seconds shown.
double now_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void plan_poll_cb(void *w) { static_cast<PlanWindow *>(w)->poll(); }
void plan_run_cb(Fl_Widget *w, void *) { static_cast<PlanWindow *>(w->window())->run(); }
void plan_cancel_cb(Fl_Widget *w, void *) { static_cast<PlanWindow *>(w->window())->stop(); }

void plan_export_cb(Fl_Widget *w, void *) {
  PlanWindow *win = static_cast<PlanWindow *>(w->window());
  // may_export() reads sweep_ without testing it, so the case of no sweep has to be settled first.
  if (!win->sweep()) {
    alert_failure(_("Export CSV: no plan has been run yet."));
    return;
  }
  if (!win->may_export())
    return;
  if (const char *path = native_fsel(_("Export CSV"), "CSV\t*.csv\n", 4, ""))
    win->export_csv(path);
}

void plan_close_cb(Fl_Widget *w, void *) { w->window()->hide(); }

void plan_rank_cb(Fl_Widget *w, void *) { static_cast<PlanWindow *>(w->window())->follow_rank(); }

// Escape and the window manager's close: they stop a sweep under way, else close.
void plan_window_cb(Fl_Widget *w, void *) {
  PlanWindow *win = static_cast<PlanWindow *>(w);
  if (win->running())
    win->stop();
  else
    win->hide();
}

void plan_map_cb(Fl_Widget *w, void *) {
  HeatMap *map = static_cast<HeatMap *>(w);
  PlanWindow *win = static_cast<PlanWindow *>(w->window());
  // A click applies the cell. Otherwise the pointer has moved, and hovered() is passed on even
  // when it is -1, which brings back the sweep's state.
  if (map->clicked() >= 0)
    win->apply_cell(map->clicked());
  else
    win->describe(map->hovered());
}

void plan_front_cb(Fl_Widget *w, void *) {
  const int cell = static_cast<FrontPlot *>(w)->clicked();
  if (cell >= 0)
    static_cast<PlanWindow *>(w->window())->apply_cell(cell);
}

Fl_Int_Input *number_input(int x, int y, int w, const char *value) {
  Fl_Int_Input *in = new Fl_Int_Input(x, y, w, 24);
  in->value(value);
  in->textsize(12);
  return in;
}

// FLTK keeps the label's pointer and does not copy the text, so `text` has to outlive the box.
Fl_Box *text_box(int x, int y, int w, const char *text) {
  Fl_Box *b = new Fl_Box(x, y, w, 24, text);
  b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  b->labelsize(12);
  return b;
}

// "<label> [first] to [last] step [step]" from `x`, 262 pixels wide.
void range_inputs(int x, const char *label, const char *first_value, const char *last_value,
                  const char *step_value, Fl_Int_Input *&first, Fl_Int_Input *&last,
                  Fl_Int_Input *&step) {
  text_box(x, 32, 95, label);
  first = number_input(x + 96, 32, 38, first_value);
  text_box(x + 136, 32, 18, _("to"));
  last = number_input(x + 154, 32, 38, last_value);
  text_box(x + 196, 32, 30, _("step"));
  step = number_input(x + 228, 32, 34, step_value);
}

// Accepts a whole number from -100000 to 100000 and leaves `out` alone on failure. An empty field
// fails on end == s, and "5x" on the character left over. A number too long for strtol comes back
// as the largest or smallest long; where long is wider than the limits, as it is on FLTK's
// platforms, the range test refuses it.
bool read_int(Fl_Int_Input *in, int &out) {
  const char *s = in->value();
  char *end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (end == s || *end || v < -100000 || v > 100000)
    return false;
  out = static_cast<int>(v);
  return true;
}

} // namespace

PlanWindow::PlanWindow(UData *ud) : Fl_Double_Window(980, 580, _("Plan quarantine")), ud_(ud) {
  menu = new Fl_Menu_Bar(0, 0, w(), 25);
  menu->add((std::string(_("&File")) + "/" + _("Export CSV...")).c_str(), 0, plan_export_cb);
  menu->add((std::string(_("&File")) + "/" + _("Close")).c_str(), 0, plan_close_cb);
  text_box(10, 32, 45, _("Policy"));
  policy = new Fl_Choice(55, 32, 60, 24);
  for (int p = FIRST_PLANNED; p < NB_POLICIES; ++p)
    policy->add(_(POLICY_TABLE[p].shown_name));
  // Item 0 of the choice is policy FIRST_PLANNED, so a policy's number is shifted down here and
  // read_settings() shifts it back up.
  policy->value(FULL - FIRST_PLANNED);
  range_inputs(130, _("Starts: from"), "0", "180", "5", start_first, start_last, start_step);
  range_inputs(400, _("Lengths: from"), "5", "90", "5", length_first, length_last, length_step);
  text_box(680, 32, 110, _("Members (0: one"));
  text_box(680, 50, 110, _("deterministic run)"));
  members = number_input(790, 32, 50, "0");
  run_btn = new Fl_Button(850, 32, 55, 24, _("Run"));
  run_btn->callback(plan_run_cb);
  cancel_btn = new Fl_Button(912, 32, 60, 24, _("Cancel"));
  cancel_btn->callback(plan_cancel_cb);
  cancel_btn->deactivate();
  progress = new Fl_Progress(10, 74, 690, 16);
  progress->minimum(0);
  progress->maximum(1);
  progress->selection_color(0x4a90d900);
  progress->labelsize(11);
  text_box(710, 70, 80, _("Rank by"));
  rank = new Fl_Choice(790, 70, 180, 24);
  // The items follow SWEEP_RANKS, because follow_rank() uses the chosen item's index both as a
  // SweepRank and as an index into that table.
  for (const SweepRankRow &r : SWEEP_RANKS)
    rank->add(_(r.choice));
  rank->value(0);
  rank->callback(plan_rank_cb);
  map = new HeatMap(10, 96, 600, 400);
  map->callback(plan_map_cb);
  front = new FrontPlot(616, 96, 354, 400);
  front->callback(plan_front_cb);
  info = new Fl_Box(10, 502, 960, 72);
  info->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  info->labelsize(12);
  info->label(_("Choose the grid, then Run. A click on a cell or on a point of the front "
                "makes it the main window's quarantine."));
  end();
  callback(plan_window_cb);
}

// Destroying a std::thread that is still joinable ends the program, and the timer holds a pointer
// to this window; stop() joins the one and removes the other.
PlanWindow::~PlanWindow() { stop(); }

int PlanWindow::handle(int event) {
  // Returning 1 marks Escape as used. Otherwise FLTK would go on to the window's callback, which
  // would find the sweep already stopped and hide the window.
  if (running() && event == FL_SHORTCUT && Fl::event_key() == FL_Escape) {
    stop();
    return 1;
  }
  return Fl_Double_Window::handle(event);
}

// Does nothing during a sweep, so that the members and dates shown stay those it was started with.
// At other times a member count typed by the user is replaced by the method's default.
void PlanWindow::follow_main_window() {
  if (running())
    return;
  members->value(Zone::stoch ? std::to_string(PLAN_MEMBERS_STOCHASTIC).c_str() : "0");
  map->set_dates(ud_->has_start_date, ud_->start_date);
}

// Fills `s` step by step and tells the user of the first thing refused. On false `s` may be partly
// filled, so the caller must drop it, as run() does.
bool PlanWindow::read_settings(SweepSettings &s) {
  bool ok = read_int(start_first, s.starts.first) && read_int(start_last, s.starts.last) &&
            read_int(start_step, s.starts.step) && read_int(length_first, s.lengths.first) &&
            read_int(length_last, s.lengths.last) && read_int(length_step, s.lengths.step);
  if (!ok) {
    alert_failure(_("Plan quarantine: the starts, lengths and steps are whole numbers of days."));
    return false;
  }
  if (const char *why = sweep_grid_error(s.starts, s.lengths)) {
    alert_failure(std::string(_("Plan quarantine: ")) + _(why) + ".");
    return false;
  }
  if (!read_int(members, s.members) || s.members < 0 || s.members > ENSEMBLE_MAX_MEMBERS) {
    alert_failure(_("Plan quarantine: the members are a whole number from 0 to 10000."));
    return false;
  }
  s.policy = FIRST_PLANNED + policy->value();
  return true;
}

// The rank choice is left out on purpose: it changes only how finished cells are drawn and can be
// used during a sweep.
void PlanWindow::set_busy(bool busy) {
  Fl_Widget *inputs[] = {policy,       start_first, start_last,  start_step, length_first,
                         length_last, length_step, members,     run_btn};
  for (Fl_Widget *in : inputs) {
    if (busy)
      in->deactivate();
    else
      in->activate();
  }
  if (busy)
    cancel_btn->activate();
  else
    cancel_btn->deactivate();
}

bool PlanWindow::run() {
  SweepSettings s;
  if (running() || !read_settings(s))
    return false;
  // The settings carry a pointer to these counts, not the counts themselves. The copy is a member
  // so that it outlives run() and does not change when the parameters do. Replacing it is possible
  // only because no worker is running at this point.
  init_.assign(ud_->params->init_ctg_z, ud_->params->init_ctg_z + NB_DEPTS);
  s.init_ctg_z = init_.data();
  s.days = duree_sim;
  // Read here: the cells run on a thread of their own while the window may
  // change the settings.
  s.model = zone_settings();
  s.area = NATIONAL;
  s.done = &done_;
  s.stop = &stop_;
  // The flags are reset before the thread starts: stop_ is still true after an earlier stop(), and
  // a finished_ left true would make the first poll() end the new sweep.
  done_ = 0;
  stop_ = false;
  finished_ = false;
  // The map holds a plain pointer to the sweep, so it lets go of the old one before reset()
  // destroys it.
  map->set_sweep(nullptr);
  sweep_.reset(new Sweep(s));
  map->set_sweep(sweep_.get());
  map->set_dates(ud_->has_start_date, ud_->start_date);
  front->set({}, false, 0);
  progress->maximum(static_cast<float>(sweep_->cells()));
  progress->value(0);
  progress->label("");
  set_busy(true);
  started_ = now_seconds();
  Sweep *sweep = sweep_.get();
  try {
    // finished_ is set as the thread's last act, so when poll() sees it the join in finish() has
    // next to nothing to wait for.
    worker_ = std::thread([this, sweep] {
      sweep->run();
      finished_ = true;
    });
  } catch (const std::system_error &) {
    // worker_ was never started here, so running() stays false and no timer is added; finish() is
    // called directly to restore the buttons and show the result.
    sweep->run(); // no thread to spare: the window waits for the cells
    finished_ = true;
    finish();
    return true;
  }
  describe(-1);
  Fl::add_timeout(POLL_SECONDS, plan_poll_cb, this);
  return true;
}

// An FLTK timeout fires once, so each step asks for the next while the worker is unjoined. The
// step that sees finished_ joins it through finish() and asks for no more.
void PlanWindow::poll() {
  if (finished_ && running()) {
    finish();
    return;
  }
  show_cells();
  if (running())
    Fl::repeat_timeout(POLL_SECONDS, plan_poll_cb, this);
}

// Works before the first run too: the map and the axis take the rank, and show_cells() returns at
// once without a sweep.
void PlanWindow::follow_rank() {
  const SweepRank r = static_cast<SweepRank>(rank->value());
  map->set_rank(r);
  front->axis_label(SWEEP_RANKS[static_cast<int>(r)].axis);
  show_cells();
}

void PlanWindow::show_cells() {
  if (!sweep_)
    return;
  progress->value(static_cast<float>(done_.load()));
  map->redraw();
  const SweepRank r = map->rank();
  std::vector<FrontPlot::Point> points;
  // The front is worked out again at each step from the cells done so far, so its points can come
  // and go until the sweep ends. Each point carries its cell's index, which a click hands to
  // apply_cell().
  for (int i : sweep_front(*sweep_, r)) {
    const SweepCell &c = sweep_->cell(i);
    points.push_back(
        {i, c.quarantine_days, c.deceased.p5, c.deceased.p50, c.deceased.p95, ranked_deaths(c.deceased, r)});
  }
  // Cell 0 is the run without quarantine, the reference level of the plot; its figure counts only
  // once finished(0) is true.
  front->set(points, sweep_->finished(0), ranked_deaths(sweep_->cell(0).deceased, r));
  // With the pointer on a cell its figures stay put; otherwise the state line is renewed, which
  // keeps the count and the seconds moving.
  if (map->hovered() < 0)
    describe(-1);
}

void PlanWindow::finish() {
  Fl::remove_timeout(plan_poll_cb, this);
  // The worker is already joined when stop() calls this, and was never started when run() had no
  // thread, hence the test. After it running() is false, which describe() below relies on to say
  // "Done" or "Stopped" with the final time.
  if (worker_.joinable())
    worker_.join();
  took_ = now_seconds() - started_;
  set_busy(false);
  show_cells();
  describe(map->hovered());
}

void PlanWindow::stop() {
  if (!running())
    return;
  // The flag goes up before the join, or the wait would last for the whole grid. Once this returns
  // the worker has ended, so callers can change the model's settings.
  stop_ = true;
  worker_.join();
  finish();
}

void PlanWindow::describe(int cell) {
  if (!sweep_)
    return;
  const SweepSettings &s = sweep_->settings();
  if (cell < 0) {
    // done_ is read once, so that the count printed and the choice between "Stopped" and "Done"
    // agree. With 3 starts and 4 lengths the total is 13: 12 quarantines and the baseline.
    const int n = sweep_->cells(), done = done_;
    const char *state = running() ? _("Running") : done < n ? _("Stopped") : _("Done");
    std::snprintf(info_, sizeof info_,
                  _("%s: %d of %d cells (the baseline and %d × %d quarantines), %s, %s s. "
                    "Pointer on a cell: its figures; click: the main window's quarantine."),
                  state, done, n, s.starts.count(), s.lengths.count(),
                  s.members > 0 ? (std::to_string(s.members) + _(" paired members each, seed 1")).c_str()
                                : _("one deterministic run each"),
                  grouped_tenths(running() ? now_seconds() - started_ : took_).c_str());
  } else if (!sweep_->finished(cell)) {
    const SweepCell &c = sweep_->cell(cell);
    std::snprintf(info_, sizeof info_, _("Start day %d, length %d: not run yet."), c.q_start, c.q_length);
  } else {
    const SweepCell &c = sweep_->cell(cell);
    char date[32] = "";
    if (ud_->has_start_date) {
      std::snprintf(date, sizeof date, " (");
      // The date is written after the two characters " (" and given 29 of the 32 bytes: at most 28
      // characters and a terminator, which leaves one byte for the ")" added next.
      format_date(ud_->start_date + c.q_start, true, date + 2, sizeof date - 3);
      std::strcat(date, ")");
    }
    const Spread a = sweep_->finished(0) ? averted_deaths(sweep_->cell(0), c) : Spread{0, 0, 0, 0};
    std::snprintf(info_, sizeof info_,
                  _("Start day %d%s, length %d: %d days of %s quarantine.\n"
                    "Deaths p50 %s (5-95 %%: %s to %s; mean %s). Averted against no quarantine: "
                    "p50 %s (5-95 %%: %s to %s; mean %s). Peak hospitalised p50 %s."),
                  c.q_start, date, c.q_length, c.quarantine_days, _(POLICY_TABLE[s.policy].shown_name),
                  grouped(c.deceased.p50).c_str(), grouped(c.deceased.p5).c_str(),
                  grouped(c.deceased.p95).c_str(), grouped_tenths(c.deceased.mean).c_str(),
                  grouped(a.p50).c_str(), grouped(a.p5).c_str(), grouped(a.p95).c_str(),
                  grouped_tenths(a.mean).c_str(), grouped(c.hospitalised_peak_p50).c_str());
    if (sweep_->finished(0)) {
      const SweepCell &base = sweep_->cell(0);
      const double share = escape_share(base, c);
      const int n = static_cast<int>(c.member_deaths.size());
      // The sentence is added behind the text already in info_, within the space left. The share
      // is turned back into a count by rounding: 0.3 of 20 members gives 6 even if the product
      // falls just below it.
      const size_t used = std::strlen(info_);
      std::snprintf(info_ + used, sizeof info_ - used,
                    _("\nThe epidemic escapes the quarantine in %d of %d members (%.0f %%%s): their deaths "
                      "exceed half of the median without quarantine, %s."),
                    static_cast<int>(std::lround(share * n)), n, share * 100,
                    share > ESCAPE_MARK_SHARE ? _(", marked on the map") : "",
                    grouped(base.deceased.p50).c_str());
    }
  }
  // The box keeps this pointer, which is why the text is built in a member and not in a local
  // buffer.
  info->label(info_);
  info->redraw();
}

// Ignores the baseline (cell 0), which has no start or length to apply, and cells not yet run. The
// policy is the one the sweep ran with, not the one now in the window's choice, which may have
// changed since.
void PlanWindow::apply_cell(int cell) {
  if (!sweep_ || cell <= 0 || cell >= sweep_->cells() || !sweep_->finished(cell))
    return;
  const SweepCell &c = sweep_->cell(cell);
  const int policy_now = sweep_->settings().policy;
  ud_->q_start->value(ud_->q_start->clamp(c.q_start));
  ud_->q_length->value(ud_->q_length->clamp(c.q_length));
  // With the policy unchanged only the sliders move, so a restart is enough and a sweep under way
  // goes on with its own copied settings.
  if (Zone::type_conf == policy_now) {
    restart_cb(nullptr, ud_);
    return;
  }
  // A change of policy changes the model's settings: it stops a sweep under way.
  choose_policy(ud_, policy_now);
}

bool PlanWindow::may_export() {
  if (running()) {
    alert_failure(_(STILL_RUNNING));
    return false;
  }
  const int done = sweep_->finished_cells();
  if (done == sweep_->cells())
    return true;
  // fl_choice() returns the button's index, so 1 is "Export"; "Cancel" and Escape both give 0 and
  // refuse.
  return fl_choice(_("The plan was stopped: %d of %d cells are done. Export them? The file's first line "
                     "will say how many cells it holds."),
                   _("Cancel"), _("Export"), nullptr, done, sweep_->cells()) == 1;
}

bool PlanWindow::export_csv(const char *path) {
  // Tested again here because this method is public and can be called without may_export().
  if (running()) {
    alert_failure(_(STILL_RUNNING));
    return false;
  }
  const Sweep *sweep = sweep_.get();
  const std::string error = save_safely(path, [sweep](FILE *f) -> std::string {
    // errno is cleared so that an older error is not reported as this one. If the stream failed
    // without setting it, EIO stands in, so a failure never returns the empty string that means
    // success.
    errno = 0;
    write_sweep_csv(f, *sweep, false);
    return std::ferror(f) ? std::strerror(errno ? errno : EIO) : "";
  });
  if (!error.empty()) {
    alert_failure(_("Export CSV: ") + error);
    return false;
  }
  return true;
}

namespace {

PlanWindow *made = nullptr; ///< the window once made

} // namespace

PlanWindow *plan_window(UData *ud) {
  if (!made)
    made = new PlanWindow(ud);
  return made;
}

// Tests the pointer instead of calling plan_window(), so that a settings change does not create
// the window just to stop nothing.
void stop_plan(UData *) {
  if (made)
    made->stop();
}

void plan_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  PlanWindow *win = plan_window(ud);
  win->follow_main_window();
  // Beside the main window where the screen has room, so that both stay in sight.
  if (!win->shown()) {
    // A main window at x 100 and 900 wide gives 1010; the plan's 980 pixels then need a screen of
    // 1990. On one of 1920 it opens at x 120, over the main window. A window already shown keeps
    // the place the user gave it.
    const int right = ud->window->x() + ud->window->w() + 10;
    win->position(right + win->w() <= Fl::w() ? right : ud->window->x() + 20, ud->window->y());
  }
  win->show();
}
