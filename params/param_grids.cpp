// Layout of the age-bracket and location grids.
#include "params/param_grids.h"
#include "i18n/i18n.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Int_Input.H>

// Lays out two grids of labels and inputs at fixed 24-pixel row steps, for the dialog to read and
// fill through the public pointers. Titles marked N_ are translated by _() when the constructors
// run. The widgets join the FLTK group that is current at that moment, which then owns them, so
// build the grids before that group's end().
const char *const TrancheAge::nom_col[5] = {N_("Age"), N_("Lethality rate (%)"),
                                            N_("Illness duration (days)"), N_("Local travel (%)"),
                                            N_("Remote travel (%)")};
const char *const TrancheAge::nom_ligne[4] = {"0-25", "26-50", "51-75", "76+"};
const char *const Lieux::nom_col[2] = {N_("Location"), N_("Rate (%)")};
const char *const Lieux::nom_ligne[3] = {N_("Home"), N_("Workplace"), N_("Public transportation")};

static const Fl_Color title_blue = 0x0010b000;

static Fl_Box *label_box(int x, int y, int w, const char *text, bool title) {
  Fl_Box *b = new Fl_Box(x, y, w, 22, text);
  b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  if (title)
    b->labelcolor(title_blue);
  return b;
}

// The width left of the row titles is split in four: w = 630 gives c = 140, with titles at 69,
// 185, 333 and 449 and inputs one pixel further right. The offsets in col_x and in the inputs must
// change together.
TrancheAge::TrancheAge(int top, int w) {
  const int c = (w - 70) / 4;
  const int col_x[5] = {5, 69, c + 45, 2 * c + 53, 3 * c + 29};
  for (int j = 0; j < 5; ++j)
    col_titles[j] = label_box(col_x[j], top, j == 0 ? 70 : c, _(nom_col[j]), true);
  for (int k = 0; k < 4; ++k) {
    const int y = top + 24 * (k + 1);
    row_titles[k] = label_box(5, y, 70, nom_ligne[k], false);
    // Wide enough for a fitted value's leading digits.
    leth_in[k] = new Fl_Float_Input(70, y, 80, 22);
    dur_in[k] = new Fl_Int_Input(c + 46, y, 50, 22);
    loc_in[k] = new Fl_Float_Input(2 * c + 54, y, 50, 22);
    rem_in[k] = new Fl_Float_Input(3 * c + 30, y, 50, 22);
  }
}

Lieux::Lieux(int top, int w) {
  const int c = (w - 186) / 2;
  col_titles[0] = label_box(5, top, c, _(nom_col[0]), true);
  col_titles[1] = label_box(186, top, c, _(nom_col[1]), true);
  for (int j = 0; j < 3; ++j) {
    const int y = top + 24 * (j + 1);
    row_titles[j] = label_box(5, y, 186, _(nom_ligne[j]), false);
    rate_in[j] = new Fl_Float_Input(186, y, 64, 22);
  }
}
