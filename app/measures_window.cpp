// The list of the periods and the editor below it, laid out by Fl_Flex and
// Fl_Grid so that the French labels fit.
#include "app/measures_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Flex.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Grid.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/measure_texts.h"
#include "app/plan_window.h"
#include "app/udata.h"
#include "i18n/i18n.h"
#include "model/policies.h"
#include "model/run.h"
#include "model/zone.h"
#include "params/measures_text.h"
#include "views/calendar.h"

namespace {

// Shows the periods of measures in a list and changes them through an editor below it. Add or Edit
// fills the fields and locks the list; OK reads the fields into a copy of the measures and hands
// it to apply, which checks it, stops the background work, stores it and restarts the simulation.
// A refusal leaves the model as it was and the editor open. The first period belongs to the main
// window's sliders and policy, so each reading goes through shown_measures and each change is
// written back to them.
constexpr int ROW_H = 26, TEXT_SIZE = 12;

// Holds only for widgets inside a MeasuresWindow, since the cast is unchecked. window_cb receives
// the window itself and must not use this.
MeasuresWindow *win_of(Fl_Widget *w) { return static_cast<MeasuresWindow *>(w->window()); }

void add_cb(Fl_Widget *w, void *) { win_of(w)->start_add(); }
void edit_cb(Fl_Widget *w, void *) { win_of(w)->start_edit(); }
void remove_cb(Fl_Widget *w, void *) { win_of(w)->remove_selected(); }
void ok_cb(Fl_Widget *w, void *) { win_of(w)->finish_edit(); }
void cancel_cb(Fl_Widget *w, void *) { win_of(w)->cancel_edit(); }
void close_cb(Fl_Widget *w, void *) { w->window()->hide(); }

// A double click on a period opens it in the editor.
void list_cb(Fl_Widget *w, void *) {
  // A click on the heading gives selected() -1, so a double click there opens nothing.
  MeasuresWindow *win = win_of(w);
  if (Fl::event_clicks() > 0 && win->selected() >= 0 && !win->editing())
    win->start_edit();
}

// Escape and the window manager's close: Escape leaves the editor first.
void window_cb(Fl_Widget *w, void *) {
  MeasuresWindow *win = static_cast<MeasuresWindow *>(w);
  const bool escape = Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape;
  // Read before cancel_edit, which ends the editing and would make the test below fail each time.
  const bool was_editing = win->editing();
  win->cancel_edit();
  if (!(escape && was_editing))
    win->hide();
}

// Sizes are left at zero because the enclosing Fl_Flex places and sizes its children.
Fl_Button *button(const char *label) {
  Fl_Button *b = new Fl_Button(0, 0, 0, 0, label);
  b->labelsize(TEXT_SIZE);
  return b;
}

// A button as wide as its label needs, in a row of fixed-width buttons.
void fit_width(Fl_Flex *row, Fl_Widget *w) {
  // The width is measured in the widget's own label font. The 80 is a floor for the text before
  // the 24 of margin: a label 50 wide gives a button of 104, one 100 wide gives 124.
  fl_font(w->labelfont(), w->labelsize());
  row->fixed(w, std::max(80, static_cast<int>(fl_width(w->label())) + 24));
}

// "%d" and "DD/MM/YYYY" of day `day` of the run.
std::string day_text(const UData *ud, int day) {
  char text[32];
  if (ud->has_start_date)
    format_date(ud->start_date + day, true, text, sizeof text);
  else
    std::snprintf(text, sizeof text, "%d", day);
  return text;
}

// The whole text must be one finite number, with trailing spaces allowed: "12 " passes, while "",
// "12x", "inf" and "1e999" fail. v is written even on failure, so it counts only when the result
// is true.
bool read_number(const char *text, double &v) {
  const std::string s = with_decimal_point(text);
  char *end = nullptr;
  // strtod sets errno on overflow but never clears it, so an older error would refuse a good
  // number.
  errno = 0;
  v = std::strtod(s.c_str(), &end);
  while (end && *end == ' ')
    ++end;
  return end != s.c_str() && end && !*end && errno == 0 && std::isfinite(v);
}

// The list's heading texts, in column order.
const char *const HEADINGS[] = {N_("#"), N_("Policy"), N_("From"), N_("To"), N_("Length"),
                                N_("Compliance"), N_("Departments")};

} // namespace

// The groups own the widgets made while they are current, so each end() must come after the last
// child meant for that group. The window's callback, the first set_editing and the first refresh
// come last, since they need every field to exist.
MeasuresWindow::MeasuresWindow(UData *ud) : Fl_Double_Window(640, 470, _("Measures")), ud_(ud) {
  Fl_Flex *column = new Fl_Flex(0, 0, w(), h(), Fl_Flex::COLUMN);
  column->margin(10);
  column->gap(6);
  list = new Fl_Hold_Browser(0, 0, 0, 0);
  list->textsize(TEXT_SIZE);
  list->column_char('\t');
  // The browser keeps this pointer and does not copy the array, so widths_ must live as long as
  // the list, and refresh can change the widths in place.
  list->column_widths(widths_);
  list->callback(list_cb);

  Fl_Flex *buttons = new Fl_Flex(Fl_Flex::ROW);
  buttons->gap(6);
  add_btn = button(_("Add"));
  add_btn->callback(add_cb);
  edit_btn = button(_("Edit"));
  edit_btn->callback(edit_cb);
  remove_btn = button(_("Remove"));
  remove_btn->callback(remove_cb);
  // An empty box without a fixed width takes the spare room and pushes Close to the right edge.
  // The confirm row uses the same means.
  new Fl_Box(0, 0, 0, 0);
  close_btn = button(_("Close"));
  close_btn->callback(close_cb);
  for (Fl_Widget *b : {static_cast<Fl_Widget *>(add_btn), static_cast<Fl_Widget *>(edit_btn),
                       static_cast<Fl_Widget *>(remove_btn), static_cast<Fl_Widget *>(close_btn)})
    fit_width(buttons, b);
  buttons->end();
  column->fixed(buttons, ROW_H);

  // The editor: a label and a field a row.
  const char *labels[] = {_("Policy"), _("First day (number, or date with a start date)"),
                          _("Length (days)"), _("Compliance (%)"),
                          _("Departments (all, or codes: 75+92 or 75 92)")};
  // The labels above and the fields below must keep this number and the same order, as the row
  // index pairs them.
  constexpr int ROWS = 5;
  Fl_Grid *grid = new Fl_Grid(0, 0, 0, 0);
  grid->layout(ROWS, 2, 0, 4);
  fl_font(FL_HELVETICA, TEXT_SIZE);
  int label_w = 0;
  for (const char *l : labels)
    label_w = std::max(label_w, static_cast<int>(fl_width(l)) + 10);
  for (int r = 0; r < ROWS; ++r) {
    Fl_Box *b = new Fl_Box(0, 0, 0, 0, labels[r]);
    b->labelsize(TEXT_SIZE);
    b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    grid->widget(b, r, 0);
    grid->row_height(r, ROW_H);
  }
  policy = new Fl_Choice(0, 0, 0, 0);
  // Entries follow the policy table, so the index chosen is the policy number that read_editor
  // stores and start_edit sets.
  for (const PolicyInfo &p : POLICY_TABLE)
    policy->add(_(p.shown_name));
  first_day = new Fl_Input(0, 0, 0, 0);
  length = new Fl_Int_Input(0, 0, 0, 0);
  compliance = new Fl_Float_Input(0, 0, 0, 0);
  departments = new Fl_Input(0, 0, 0, 0);
  Fl_Widget *fields[ROWS] = {policy, first_day, length, compliance, departments};
  for (int r = 0; r < ROWS; ++r) {
    fields[r]->labelsize(TEXT_SIZE);
    grid->widget(fields[r], r, 1);
  }
  policy->textsize(TEXT_SIZE);
  for (Fl_Input *in : {first_day, static_cast<Fl_Input *>(length),
                       static_cast<Fl_Input *>(compliance), departments})
    in->textsize(TEXT_SIZE);
  // The label column keeps the width of its longest text; the field column takes all the growth.
  grid->col_width(0, label_w);
  grid->col_weight(0, 0);
  grid->col_weight(1, 1);
  grid->end();
  // Five rows of 26 and four gaps of 4 give 146 pixels.
  column->fixed(grid, ROWS * ROW_H + (ROWS - 1) * 4);

  Fl_Flex *confirm = new Fl_Flex(Fl_Flex::ROW);
  confirm->gap(6);
  new Fl_Box(0, 0, 0, 0);
  // Enter presses this button, but only during editing: set_editing deactivates it otherwise.
  ok_btn = new Fl_Return_Button(0, 0, 0, 0, _("OK"));
  ok_btn->labelsize(TEXT_SIZE);
  ok_btn->callback(ok_cb);
  cancel_btn = button(_("Cancel"));
  cancel_btn->callback(cancel_cb);
  fit_width(confirm, ok_btn);
  fit_width(confirm, cancel_btn);
  confirm->end();
  column->fixed(confirm, ROW_H);

  message = new Fl_Box(0, 0, 0, 0);
  message->labelsize(TEXT_SIZE);
  message->align(FL_ALIGN_LEFT | FL_ALIGN_TOP | FL_ALIGN_INSIDE | FL_ALIGN_WRAP);
  column->fixed(message, 48);
  column->end();
  resizable(column);
  end();
  size_range(480, 400);
  callback(window_cb);
  set_editing(NOT_EDITING);
  refresh();
}

// Rebuilds the list from the measures as they stand, sliders included. The selection is kept by
// position, not by content, and is dropped when that position no longer exists.
void MeasuresWindow::refresh() {
  const int keep = selected();
  const Measures m = shown_measures(ud_);
  std::vector<std::string> rows;
  std::string heading;
  // The browser reads formats column by column, so each heading cell needs its own "@b" to be
  // bold.
  for (const char *h : HEADINGS)
    heading += std::string(heading.empty() ? "@b" : "\t@b") + _(h);
  rows.push_back(heading);
  for (int j = 0; j < m.count; ++j) {
    const Period &p = m.period[j];
    char days[64], kept[32], line[512];
    std::snprintf(days, sizeof days, ngettext("%d day", "%d days", p.length), p.length);
    std::snprintf(kept, sizeof kept, _("%d %%"), static_cast<int>(std::lround(p.compliance * 100)));
    // end() is the first day after the period, so the "To" column shows the day before it. Periods
    // are numbered from 1 here, from 0 in the code.
    std::snprintf(line, sizeof line, "%d\t%s\t%s\t%s\t%s\t%s\t%s", j + 1,
                  _(POLICY_TABLE[p.policy].shown_name), day_text(ud_, p.start).c_str(),
                  day_text(ud_, p.end() - 1).c_str(), days, kept, departments_text(p).c_str());
    rows.push_back(line);
  }
  // Each column as wide as its widest text, the last takes the rest.
  fl_font(list->textfont(), list->textsize());
  std::fill(std::begin(widths_), std::end(widths_), 0);
  for (const std::string &r : rows) {
    size_t from = 0;
    for (int c = 0; c < 6; ++c) {
      const size_t tab = r.find('\t', from);
      std::string cell = r.substr(from, tab == std::string::npos ? tab : tab - from);
      // The "@b" is a format code and is not drawn, so it must not count in the width.
      if (cell.compare(0, 2, "@b") == 0)
        cell.erase(0, 2);
      widths_[c] = std::max(widths_[c], static_cast<int>(fl_width(cell.c_str())) + 14);
      if (tab == std::string::npos)
        break;
      from = tab + 1;
    }
  }
  // The zero ends the array for the browser, and the seventh column runs on to the edge.
  widths_[6] = 0;
  list->clear();
  for (const std::string &r : rows)
    list->add(r.c_str());
  select(keep < m.count ? keep : -1);
}

int MeasuresWindow::selected() const { return list->value() >= 2 ? list->value() - 2 : -1; }

void MeasuresWindow::select(int j) { list->value(j >= 0 ? j + 2 : 0); }

// editing_ holds NOT_EDITING, ADDING or the index of the period being changed. The list and its
// buttons are off while the editor is on, so that index cannot be made stale by a removal in this
// window.
void MeasuresWindow::set_editing(int what) {
  editing_ = what;
  Fl_Widget *editor[] = {policy, first_day, length, compliance, departments, ok_btn, cancel_btn};
  Fl_Widget *browsing[] = {list, add_btn, edit_btn, remove_btn};
  for (Fl_Widget *w : editor)
    editing() ? w->activate() : w->deactivate();
  for (Fl_Widget *w : browsing)
    editing() ? w->deactivate() : w->activate();
}

// Only fills the fields: no period is added to the measures until finish_edit succeeds.
void MeasuresWindow::start_add() {
  const Measures m = shown_measures(ud_);
  if (m.count >= MAX_PERIODS) {
    tell_too_many();
    return;
  }
  // After the last period; in place of a first period without quarantine.
  const Period &last = m.period[m.count - 1];
  // After a period whose end() is 121 the new one is proposed from day 121. When the only period
  // is one without quarantine starting on day 66, day 66 is proposed.
  const int start = m.count == 1 && last.policy == NO_QUARANTINE ? last.start : last.end();
  policy->value(FULL);
  first_day->value(day_text(ud_, start).c_str());
  length->value("30");
  compliance->value("100");
  departments->value(_("all"));
  set_editing(ADDING);
  tell(_("A new period: set it, then OK."), false);
  policy->take_focus();
}

bool MeasuresWindow::start_edit() {
  const int j = selected();
  if (j < 0) {
    tell(_("Choose a period in the list first."), false);
    return false;
  }
  const Period &p = shown_measures(ud_).period[j];
  policy->value(p.policy);
  first_day->value(day_text(ud_, p.start).c_str());
  length->value(std::to_string(p.length).c_str());
  // Rounded to a tenth of a percent, which hides the float's inexact digits: 0.8 gives "80"
  // without decimals, 0.335 gives 33.5 with one.
  const double percent = std::round(p.compliance * 1000) / 10;
  compliance->value(grouped_decimals(percent, percent == std::floor(percent) ? 0 : 1).c_str());
  departments->value(departments_text(p).c_str());
  set_editing(j);
  char text[96];
  std::snprintf(text, sizeof text, _("Period %d: change it, then OK."), j + 1);
  tell(text, false);
  policy->take_focus();
  return true;
}

void MeasuresWindow::cancel_edit() {
  if (!editing())
    return;
  // Must come before the refresh: the list is active again and the message cleared by the time the
  // rows are rebuilt.
  set_editing(NOT_EDITING);
  tell("", false);
  // The sliders may have moved meanwhile.
  refresh();
}

// Checks the form of each field and stops at the first fault with a message. p may then be half
// filled, so the caller must drop it. Whether the days suit the run and the sliders is left to
// apply.
bool MeasuresWindow::read_editor(Period &p) {
  p.policy = policy->value();
  const char *day = first_day->value();
  // A slash is what tells a date from a day number. A date ten days after the start date becomes
  // day 10; one before it becomes a negative day.
  if (std::strchr(day, '/')) {
    int days = 0;
    if (!ud_->has_start_date) {
      tell(_("a first day given as a date needs a start date (Simulation > Start date...)"), true);
      return false;
    }
    if (!parse_date(day, days)) {
      tell(std::string(_("the first day is not a date of the form DD/MM/YYYY: ")) + day, true);
      return false;
    }
    p.start = days - ud_->start_date;
  } else {
    double v = 0;
    // The bound keeps the cast to int below in range, and the comparison with floor refuses
    // fractions such as 12.5.
    if (!read_number(day, v) || v != std::floor(v) || std::fabs(v) > 100000) {
      tell(_("the first day is a whole number of days from day 0"), true);
      return false;
    }
    p.start = static_cast<int>(v);
  }
  double v = 0;
  if (!read_number(length->value(), v) || v != std::floor(v) || std::fabs(v) > 100000) {
    tell(_("the length is a whole number of days"), true);
    return false;
  }
  p.length = static_cast<int>(v);
  if (!read_number(compliance->value(), v) || v < 0 || v > 100) {
    tell(_("the compliance is a percentage from 0 to 100"), true);
    return false;
  }
  p.compliance = static_cast<float>(v / 100);
  std::string bad;
  if (!read_departments(departments->value(), p, bad)) {
    tell(department_list_fault(bad), true);
    return false;
  }
  return true;
}

// Works on a copy, so a refused field or period changes nothing and the typed texts stay in place
// to be corrected.
bool MeasuresWindow::finish_edit() {
  if (!editing())
    return false;
  Measures m = shown_measures(ud_);
  Period p;
  if (!read_editor(p))
    return false;
  // A first period without quarantine is none at all: a new one takes its place.
  const bool replaces_none = editing_ == ADDING && m.period[0].policy == NO_QUARANTINE;
  // Adding to two periods gives j 2, and the count then grows to 3. Adding in place of a first
  // period without quarantine gives j 0 and leaves the count alone. Editing uses the index kept in
  // editing_.
  const int j = editing_ == ADDING && !replaces_none ? m.count : replaces_none ? 0 : editing_;
  // Checked before the write below, which would otherwise run past the array when it is full.
  if (j >= MAX_PERIODS) {
    tell_too_many();
    return false;
  }
  m.period[j] = p;
  if (j == m.count)
    ++m.count;
  if (!apply(m))
    return false;
  set_editing(NOT_EDITING);
  // apply has already refilled the list, so the line of period j is there to be selected.
  select(j);
  tell("", false);
  return true;
}

// Removing the only period keeps its start and length with no quarantine, so the sliders stay
// where they were.
bool MeasuresWindow::remove_selected() {
  const int j = selected();
  if (j < 0) {
    tell(_("Choose a period in the list first."), false);
    return false;
  }
  Measures m = shown_measures(ud_);
  // The last period gone, the sliders' quarantine is none again.
  if (m.count == 1)
    return apply(with_first_period(Measures(), NO_QUARANTINE, m.period[0].start, m.period[0].length));
  // Closes the gap: removing period 1 of three moves period 2 into its place, then the count falls
  // to 2 and the freed slot is reset.
  for (int k = j; k + 1 < m.count; ++k)
    m.period[k] = m.period[k + 1];
  m.period[--m.count] = Period();
  return apply(m);
}

// Every check comes before the first change, so false means that the model, the sliders and the
// running work are untouched. On success the simulation starts again and the list is rebuilt.
bool MeasuresWindow::apply(const Measures &m) {
  char why[256];
  if (const char *fault = measures_fault(m, duree_sim, why, sizeof why)) {
    tell(fault, true);
    return false;
  }
  // The first period is the sliders': it keeps to their ranges.
  const Period &first = m.period[0];
  // A first period without quarantine skips this test, since its days have no effect; the clamps
  // further down then bring them into the sliders' ranges.
  if (m.count > 0 && first.policy != NO_QUARANTINE &&
      (first.start < ud_->q_start->minimum() || first.start > ud_->q_start->maximum() ||
       first.length < ud_->q_length->minimum() || first.length > ud_->q_length->maximum())) {
    std::snprintf(why, sizeof why,
                  _("period 1 is the sliders' quarantine: its first day is from %d to %d and its "
                    "length from %d to %d days"),
                  static_cast<int>(ud_->q_start->minimum()), static_cast<int>(ud_->q_start->maximum()),
                  static_cast<int>(ud_->q_length->minimum()), static_cast<int>(ud_->q_length->maximum()));
    tell(why, true);
    return false;
  }
  // The members and the plan read the model's settings: they stop before any changes.
  cancel_ensemble(ud_);
  stop_plan(ud_);
  // The single quarantine is the sliders' and the policy's alone: no measures.
  Zone::measures = single_quarantine(m) ? Measures() : m;
  if (m.count > 0) {
    // Setting a slider from code does not run its callback, so moving both causes no restart of
    // its own; the one request comes below, once start and length are both in place.
    ud_->q_start->value(ud_->q_start->clamp(first.start));
    ud_->q_length->value(ud_->q_length->clamp(first.length));
  }
  const int policy_now = m.count > 0 ? first.policy : NO_QUARANTINE;
  // The policy goes through choose_policy only when it changes; otherwise a restart is asked for
  // directly, with no widget as its source.
  if (policy_now != Zone::type_conf)
    choose_policy(ud_, policy_now);
  else
    restart_cb(nullptr, ud_);
  refresh();
  return true;
}

void MeasuresWindow::tell_too_many() {
  char text[96];
  std::snprintf(text, sizeof text, _("at most %d periods of measures"), MAX_PERIODS);
  tell(text, true);
}

// A refused text comes without its final stop, because the prefix and the stop are added here; it
// is also written to standard error without them. copy_label gives the box its own copy of the
// text.
void MeasuresWindow::tell(const std::string &text, bool refused) {
  message_ = text;
  if (refused) {
    message_ = std::string(_("Refused: ")) + text + ".";
    std::fprintf(stderr, "Measures: %s\n", text.c_str());
  }
  message->copy_label(message_.c_str());
  message->labelcolor(refused ? FL_DARK_RED : FL_FOREGROUND_COLOR);
  message->redraw();
}

namespace {

MeasuresWindow *made = nullptr; ///< the window once made

} // namespace

// Made at the first request and kept from then on; the ud of later calls is not looked at.
MeasuresWindow *measures_window(UData *ud) {
  if (!made)
    made = new MeasuresWindow(ud);
  return made;
}

// Makes no window, and leaves one being edited alone: cancel_edit and a successful apply refresh
// the list themselves.
void follow_measures(UData *) {
  if (made && made->visible() && !made->editing())
    made->refresh();
}

void measures_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  MeasuresWindow *win = measures_window(ud);
  win->refresh();
  // Placed only when not already shown, so that a second call does not move a window the user has
  // put elsewhere.
  if (!win->shown()) {
    const int right = ud->window->x() + ud->window->w() + 10;
    // To the right of the main window if it fits, else over it. With the main window at x 100 and
    // 825 wide, right is 935: a width of 640 needs a screen of at least 1575, otherwise x is 120.
    win->position(right + win->w() <= Fl::w() ? right : ud->window->x() + 20, ud->window->y());
  }
  win->show();
}
