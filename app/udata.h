// The application record that every callback receives.
#pragma once

#include "model/rules.h"

class Fl_Double_Window;
class Fl_Pack;
class Fl_Value_Slider;
class Fl_Sys_Menu_Bar;
class Fl_SVG_Image;
class CurveWidget;
class MapWidget;
class Parameters;
class Zone;
struct ResultSet;
struct ShownEnsemble;
struct MemberTotals;

struct UData {
  Fl_Double_Window *window = nullptr; ///< the main window
  Fl_Pack *pack = nullptr;            ///< menu bar, slider rows, map, top to bottom
  CurveWidget *curve = nullptr;       ///< plot of the curve window
  Zone **zones = nullptr;             ///< the 96 zones, by department index
  Fl_Value_Slider *q_start = nullptr;    ///< "Quarantine start", days
  Fl_Value_Slider *q_length = nullptr;   ///< "Quarantine length", days
  Fl_Value_Slider *day_slider = nullptr; ///< "Day number": the day shown
  Parameters *params = nullptr;       ///< the parameters dialog
  MapWidget *map = nullptr;           ///< the map view
  Fl_Sys_Menu_Bar *menubar = nullptr; ///< the menu bar
  Fl_SVG_Image *svg = nullptr;        ///< the map drawing
  int map_size = 825;                 ///< side of the square the drawing fits, pixels
  int width = 0;                      ///< main window width
  int height = 0;                     ///< main window height without the quarantine rows
  int menu_h = 23;                    ///< menu bar height
  int slider_h = 15;                  ///< slider row height
  int etat = DECEASED;                ///< state shown (Series): index into etat_fmt
  int dept = -2;                      ///< curves shown: 0..95, NATIONAL, -2 none yet
  int last_day = 0;                   ///< last simulated day of the current run
  bool has_run = false;               ///< a run has completed
  bool has_start_date = false;        ///< day 0 has a date chosen by the user
  int start_date = 0;                 ///< with has_start_date: day 0, days since 01/01/1970
  ResultSet *reference = nullptr;     ///< results kept to compare against, or null
  MemberTotals *reference_members = nullptr; ///< with an ensemble kept as reference: its members
  bool show_difference = false;       ///< View > "Difference from reference" checked
  ShownEnsemble *ensemble = nullptr;  ///< the ensemble shown (its medians), or null: a run
  unsigned long long next_seed = 1;   ///< seed of the next ensemble
};
