// Parameters dialog: layout, buttons, the department counts and submit.
#include "params/parameters.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Int_Input.H>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "i18n/i18n.h"
#include "params/failure_alert.h"
#include "params/param_file.h"
#include "params/param_grids.h"
#include "params/safe_save.h"

// Builds the parameters dialog and moves values between its input fields, the texts in form and
// the numbers inherited from NumericParams. Buttons reach the object through static callbacks that
// get it as their user data. Saving and submitting first copy the fields into form; loading and
// resetting fill form, then the fields. Department counts take another way: they live in
// form.counts and change through the Set button, a load or a reset.
Fl_Menu_Item menu_dep[NB_REGIONS * 2 + NB_DEPTS + 1];
int n_menu_dep = 0;

// Fills the menu once, taking a label in the first entry as the sign that it is done. A region
// uses two entries, its heading and the null one closing its submenu, and a last null entry ends
// the menu, hence the array size NB_REGIONS * 2 + NB_DEPTS + 1. A department's entry carries its
// index from 0 as user data, which chosen_dept reads back.
static void build_menu_dep() {
  if (menu_dep[0].label())
    return;
  int n = 0;
  for (int r = 0; r < NB_REGIONS; ++r) {
    menu_dep[n++] = {provinces[r].nom, 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 14, 0};
    for (int j = 0; j < 16 && provinces[r].liste[j]; ++j) {
      const long i = provinces[r].liste[j] - 1;
      menu_dep[n++] = {depts[i].nom, 0, nullptr, reinterpret_cast<void *>(i), 0, 0, 0, 14, 0};
    }
    menu_dep[n++] = {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0};
  }
  menu_dep[n] = {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0};
  n_menu_dep = n;
}

// The department of the choice's current entry, or -1 for a region heading.
static int chosen_dept(Fl_Choice *c) {
  const Fl_Menu_Item *item = c->mvalue();
  if (!item || item->submenu() || !item->label())
    return -1;
  return static_cast<int>(item->argument());
}

// The box has no width and its label is aligned outside, to the right, so the text starts at x
// whatever its length.
static Fl_Box *section_title(int x, int y, const char *text) {
  Fl_Box *b = new Fl_Box(x, y, 0, 40, text);
  b->labelfont(FL_HELVETICA_BOLD);
  b->labelsize(16);
  b->labelcolor(0x0010b000);
  b->align(FL_ALIGN_RIGHT);
  return b;
}

static Fl_Box *field_label(int x, int y, int w, const char *text) {
  Fl_Box *b = new Fl_Box(x, y, w, 22, text);
  b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  return b;
}

static void defaut_cb(Fl_Widget *, void *p) { static_cast<Parameters *>(p)->charger_valeurs_defaut(); }

static void sauvegarder_cb(Fl_Widget *, void *p) {
  if (const char *path = native_fsel(_("Save Parameters"), "*.{prc,txt}", 4, ""))
    static_cast<Parameters *>(p)->save_file(path);
}

static void charger_cb(Fl_Widget *, void *p) {
  if (const char *path = native_fsel(_("Load Parameters"), "*.{prc,txt}", 0, ""))
    static_cast<Parameters *>(p)->load_file(path);
}

static void abandonner_cb(Fl_Widget *, void *p) {
  Parameters *g = static_cast<Parameters *>(p);
  if (g->cancel_hook)
    g->cancel_hook(g);
}

static void valider_cb(Fl_Widget *, void *p) { static_cast<Parameters *>(p)->submit(); }

static void fc_cb(Fl_Widget *, void *p) {
  Parameters *g = static_cast<Parameters *>(p);
  const int i = chosen_dept(g->dept_choice);
  if (i < 0)
    return;
  // Shows the count stored for the chosen department, dropping whatever was typed without pressing
  // Set.
  char text[32];
  std::snprintf(text, sizeof text, "%lu", g->form.counts[i]);
  g->count_input->value(text);
}

static void set_init_cb(Fl_Widget *, void *p) {
  Parameters *g = static_cast<Parameters *>(p);
  const int i = chosen_dept(g->dept_choice);
  if (i < 0)
    return;
  // An empty field reads as 0 and so clears the department's count. The upper limit, 2147483647,
  // is what a 32-bit int can hold.
  const long n = std::strtol(g->count_input->value(), nullptr, 10);
  if (n >= 0 && n <= 0x7fffffff) {
    g->form.counts[i] = static_cast<unsigned long>(n);
    return;
  }
  // A count below zero means nothing: show the one the department keeps.
  std::fprintf(stderr, _("Initial number of infected people: %ld refused\n"), n);
  fc_cb(nullptr, g);
}

Parameters::Parameters(int x, int y, int w, int h) : Fl_Group(x, y, w, h) {
  // Must come before the choice is given menu_dep: FLTK uses the array in place and does not copy
  // it.
  build_menu_dep();
  new Fl_Box(FL_ENGRAVED_BOX, x, y + 36, w - 54, 124, nullptr);
  pop_title = section_title(x + 5, y, _("Population data"));
  ages = new TrancheAge(y + 36, w);

  const int y2 = y + 36 + ages->grid_h;
  new Fl_Box(FL_ENGRAVED_BOX, x, y2 + 36, 254, 102, nullptr);
  ctg_title = section_title(x + 5, y2, _("Contagion rates"));
  lieux = new Lieux(y2 + 40, w);

  new Fl_Box(FL_ENGRAVED_BOX, 354, y2 + 36, 284, 126, nullptr);
  glob_title = section_title(354, y2, _("Global parameters"));
  cont_label = field_label(354, y2 + 40, 181, _("Contagious patients (%)"));
  cont_input = new Fl_Float_Input(544, y2 + 40, 50, 22);
  sev_label = field_label(354, y2 + 64, 181, _("Severe form (%)"));
  sev_input = new Fl_Float_Input(544, y2 + 64, 50, 22);
  init_label = field_label(354, y2 + 88, 181, _("Initial number of infected people"));
  dept_choice = new Fl_Choice(356, y2 + 112, 155, 22);
  dept_choice->menu(menu_dep);
  dept_choice->callback(fc_cb, this);
  count_input = new Fl_Int_Input(544, y2 + 112, 50, 22);
  Fl_Button *set_btn = new Fl_Button(602, y2 + 112, 30, 22, _("Set"));
  set_btn->callback(set_init_cb, this);
  len_label = new Fl_Box(354, y2 + 136, 0, 22, _("Simulation length (days)"));
  len_label->align(FL_ALIGN_RIGHT);
  len_input = new Fl_Int_Input(544, y2 + 136, 50, 22);

  const int b = y2 + 184;
  reset_btn = new Fl_Button(5, b, 54, 22, _("Reset"));
  save_btn = new Fl_Button(64, b, 44, 22, _("Save"));
  load_btn = new Fl_Button(113, b, 44, 22, _("Load"));
  cancel_btn = new Fl_Button(w - 141, b, 64, 22, _("Cancel"));
  new Fl_Box(FL_DOWN_FRAME, w - 73, b - 4, 72, 29, nullptr);
  submit_btn = new Fl_Button(w - 69, b, 64, 22, _("Submit"));
  reset_btn->callback(defaut_cb, this);
  save_btn->callback(sauvegarder_cb, this);
  load_btn->callback(charger_cb, this);
  cancel_btn->callback(abandonner_cb, this);
  submit_btn->callback(valider_cb, this);
  // Closes the group that the Fl_Group constructor opened; widgets made after this would not
  // become its children.
  end();

  // Ties the inputs to the file order, so that F_LOC_TRAVEL + 2, field 10, is the local travel of
  // bracket 51-75. All 22 entries must be set before the defaults are loaded below, since that
  // writes through them.
  for (int k = 0; k < 4; ++k) {
    fields_[F_LETH_RT + k] = ages->leth_in[k];
    fields_[F_ILL_DUR + k] = ages->dur_in[k];
    fields_[F_LOC_TRAVEL + k] = ages->loc_in[k];
    fields_[F_REM_TRAVEL + k] = ages->rem_in[k];
  }
  for (int j = 0; j < 3; ++j)
    fields_[F_CTG_RT + j] = lieux->rate_in[j];
  fields_[F_ILL_CONT_RT] = cont_input;
  fields_[F_SEV_FRM_RT] = sev_input;
  fields_[F_SIM_LENGTH] = len_input;
  charger_valeurs_defaut();
}

Parameters::~Parameters() {
  // Frees just the grid objects, which hold plain pointers; the widgets are children of the group,
  // whose own destructor deletes them.
  delete ages;
  delete lieux;
}

int Parameters::handle(int event) {
  // FLTK sends a shortcut event when the focused widget did not use the key, and returning 1 marks
  // it as used.
  if (event == FL_SHORTCUT && (Fl::event_key() == FL_Enter || Fl::event_key() == FL_KP_Enter)) {
    submit();
    return 1;
  }
  return Fl_Group::handle(event);
}

// Float fields go through with_decimal_point, whole ones are copied as typed. The count field is
// kept as text alone: form.counts does not change here.
void Parameters::fields_to_form() {
  for (int i = 0; i < NB_PARAM_FIELDS; ++i)
    form.fields[i] = fields_[i]->input_type() == FL_FLOAT_INPUT
                         ? with_decimal_point(fields_[i]->value())
                         : std::string(fields_[i]->value());
  form.count_field = count_input->value();
}

void Parameters::show_text(int i, const char *text) {
  fields_[i]->value(text);
  fields_[i]->insert_position(0);
}

void Parameters::form_to_fields() {
  for (int i = 0; i < NB_PARAM_FIELDS; ++i)
    show_text(i, form.fields[i].c_str());
  // A load clears count_field, so the count shows blank until a department is chosen again.
  count_input->value(form.count_field.c_str());
}

bool Parameters::save(FILE *f) {
  fields_to_form();
  return form.save(f);
}

int Parameters::load(FILE *f) {
  // Reads into a copy, so a bad line leaves both form and fields untouched. The copy starts from
  // form, and departments the file does not name keep their counts.
  ParamForm read = form;
  const int bad_line = read.load(f);
  if (bad_line == 0)
    loaded(read);
  return bad_line;
}

bool Parameters::save_file(const char *path) {
  fields_to_form();
  // An empty string means success. When form.save fails, the errno text it returns makes
  // save_safely drop its temporary file and leave the target alone.
  const std::string why =
      save_safely(path, [&](FILE *f) { return form.save(f) ? "" : std::strerror(errno); });
  if (!why.empty())
    alert_failure(why);
  return why.empty();
}

bool Parameters::load_file(const char *path) {
  ParamForm read = form;
  const std::string why = load_param_file(path, read);
  if (!why.empty()) {
    alert_failure(why + _("\nThe parameters are as they were."));
    return false;
  }
  loaded(read);
  return true;
}

void Parameters::loaded(const ParamForm &read) {
  form = read;
  form_to_fields();
}

void Parameters::charger_valeurs_defaut() {
  form.charger_valeurs_defaut();
  form_to_fields();
}

// The order matters: the typed texts go into form, are converted into this object's own numbers,
// and are corrected before being shown. A lethality of 150 is stored as 100 and its field then
// reads "100".
void Parameters::stockage_valeurs() {
  fields_to_form();
  form.stockage_valeurs(*this);
  // Values brought into their sense show as they are used.
  form.show_used(*this);
  form_to_fields();
}

// The hook runs last, so it finds the numbers already stored and within their limits.
void Parameters::submit() {
  stockage_valeurs();
  if (submit_hook)
    submit_hook(this);
}
