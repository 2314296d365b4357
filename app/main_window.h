// The main window: menu bar, slider rows and map, and the menu table.
#pragma once

#include <FL/Fl_Menu_Item.H>

class Fl_Value_Slider;
struct UData;

/// The main menu; also the live record of the radio marks.
extern Fl_Menu_Item *const menutable;

/// One labelled slider row in the current group; returns its slider.
Fl_Value_Slider *make_slider(int w, int label_w, int h, const char *label);

/// Shows the table's current marks in the menu bar.
void rebuild_menu_bar(UData *ud);

/// Start-up up to the shown window: drawing, windows, parameters, model.
void build_application(UData *ud);
