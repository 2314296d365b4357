// The dialog's two grids: values per age bracket and contagion per location.
#pragma once

class Fl_Box;
class Fl_Float_Input;
class Fl_Int_Input;

/// Lethality, illness duration and travel for the four age brackets.
class TrancheAge {
public:
  Fl_Box *row_titles[4];
  Fl_Box *col_titles[5];
  Fl_Float_Input *leth_in[4]; ///< lethality rate, percent
  Fl_Int_Input *dur_in[4];    ///< illness duration, days
  Fl_Float_Input *loc_in[4];  ///< local travel, percent
  Fl_Float_Input *rem_in[4];  ///< remote travel, percent
  int grid_h = 120;

  static const char *const nom_col[5];
  static const char *const nom_ligne[4];

  /// Builds the grid's widgets in the current group, from row `top`.
  TrancheAge(int top, int w);
};

/// Hourly contagion rate at home, at work and in public transportation.
class Lieux {
public:
  Fl_Box *row_titles[3];
  Fl_Box *col_titles[2];
  Fl_Float_Input *rate_in[3]; ///< percent per hour
  int grid_h = 96;

  static const char *const nom_col[2];
  static const char *const nom_ligne[3];

  Lieux(int top, int w);
};
