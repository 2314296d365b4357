// The parameters dialog: the texts of the parameter set, edited in a window,
// saved and loaded as files, and submitted to the model.
#pragma once

#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_Item.H>

#include "params/numeric_params.h"
#include "params/param_form.h"

class Fl_Box;
class Fl_Button;
class Fl_Choice;
class Fl_Float_Input;
class Fl_Input;
class Fl_Int_Input;
class Lieux;
class TrancheAge;
struct UData;

/// Departments grouped by region, one submenu per region.
extern Fl_Menu_Item menu_dep[];
extern int n_menu_dep;

class Parameters : public Fl_Group, public NumericParams {
public:
  Fl_Box *pop_title;
  TrancheAge *ages;
  Fl_Box *ctg_title;
  Lieux *lieux;
  Fl_Box *glob_title;
  Fl_Box *sev_label;
  Fl_Float_Input *sev_input;
  Fl_Box *cont_label;
  Fl_Float_Input *cont_input;
  Fl_Box *init_label;
  Fl_Box *len_label;
  Fl_Int_Input *len_input;
  Fl_Button *reset_btn, *save_btn, *load_btn, *cancel_btn, *submit_btn;
  UData *user_data = nullptr;
  Fl_Int_Input *count_input;
  Fl_Choice *dept_choice;
  void (*cancel_hook)(Parameters *) = nullptr;
  void (*submit_hook)(Parameters *) = nullptr;

  /// The texts behind the fields, and the department counts.
  ParamForm form;

  Parameters(int x, int y, int w, int h);
  ~Parameters() override;
  int handle(int event) override;

  /// Writes the texts as a parameter file; false when a write failed.
  bool save(FILE *f);
  /// Reads a parameter file into the dialog, which a file with a format
  /// error leaves as it was. Returns 0, or the first key line not read.
  int load(FILE *f);
  /// Saves to `path` without ever destroying what was there; a failure is
  /// told in a message window and on standard error.
  bool save_file(const char *path);
  /// Loads the parameter file at `path`; a file that fails is told in a
  /// message window and on standard error, and changes nothing.
  bool load_file(const char *path);
  void charger_valeurs_defaut();
  void stockage_valeurs();
  /// Submit: stores the values, then the submit hook.
  void submit();

  /// The input field of each value text, in file order.
  Fl_Input *field(int i) const { return fields_[i]; }
  /// Shows `text` in field `i` from its first character: a long value
  /// shows its leading digits, not its end.
  void show_text(int i, const char *text);

  /// Shows `read`'s texts and counts in the dialog, as a load does.
  void loaded(const ParamForm &read);

private:
  void fields_to_form();
  void form_to_fields();
  Fl_Input *fields_[NB_PARAM_FIELDS];
};

/// Runs the native file chooser; the chosen path, or null.
const char *native_fsel(const char *title, const char *filter, int type, const char *preset);

