// Simulation > "Measures...": the periods of measures listed, added, edited
// and removed. The first period is the sliders' and the Methods menu's
// quarantine; a change is checked against the run's length before it
// becomes the model's timeline, then a new run starts.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <string>

#include "model/measures.h"

class Fl_Box;
class Fl_Button;
class Fl_Choice;
class Fl_Float_Input;
class Fl_Hold_Browser;
class Fl_Input;
class Fl_Int_Input;
struct UData;

class MeasuresWindow : public Fl_Double_Window {
public:
  Fl_Hold_Browser *list; ///< a heading line, then one line per period
  Fl_Button *add_btn, *edit_btn, *remove_btn, *close_btn;
  Fl_Choice *policy;       ///< every policy, in table order
  Fl_Input *first_day;     ///< a day number, or a date with a start date
  Fl_Int_Input *length;    ///< days
  Fl_Float_Input *compliance; ///< percent
  Fl_Input *departments;   ///< "all" or codes separated by '+' or spaces
  Fl_Button *ok_btn, *cancel_btn;
  Fl_Box *message;         ///< why the last change was refused, or a hint

  explicit MeasuresWindow(UData *ud);

  /// The list brought up to the timeline and the sliders.
  void refresh();
  /// The period selected in the list, or -1.
  int selected() const;
  /// Selects period `j` in the list (-1: none).
  void select(int j);
  /// Opens the editor on a new period after the last one.
  void start_add();
  /// Opens the editor on the selected period; false when none is.
  bool start_edit();
  /// The editor's period added or put in place; false (told in the window
  /// and on standard error) when refused, and then nothing changes.
  bool finish_edit();
  /// Closes the editor, changing nothing.
  void cancel_edit();
  /// Removes the selected period; false when none is or the rest is refused.
  bool remove_selected();
  /// Makes `m` the timeline (its first period the sliders' and the policy's),
  /// having stopped the work under way, and starts a run; false (told) when
  /// `m` is refused.
  bool apply(const Measures &m);
  bool editing() const { return editing_ != NOT_EDITING; }

private:
  static constexpr int NOT_EDITING = -2, ADDING = -1;
  void set_editing(int what);
  bool read_editor(Period &p);
  void tell(const std::string &text, bool refused);
  void tell_too_many();

  UData *ud_;
  int editing_ = NOT_EDITING; ///< ADDING, or the period edited
  int widths_[7] = {};        ///< the list's columns, pixels
  std::string message_;
};

/// The window, made on first use.
MeasuresWindow *measures_window(UData *ud);

/// Brings the window's list up to the sliders and the timeline when it is shown.
void follow_measures(UData *ud);
