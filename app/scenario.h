// File > "Open scenario..." and "Save scenario...": the window's state as a
// scenario file (params/scenario_file.h), and such a file applied to it.
#pragma once

#include "params/scenario_file.h"

class Fl_Widget;
struct UData;

/// What the window runs now: the submitted parameters, the method, the
/// periods (the first from the Methods menu and the sliders), the start
/// date, and the seed and members of the ensemble shown, if any.
Scenario window_scenario(UData *ud);

/// Puts `s` into the window as if the user had set it (parameters submitted,
/// method and policy chosen, sliders moved) and runs it: a restart, or the
/// ensemble it asks for.
void apply_scenario(UData *ud, const Scenario &s);

/// Opens the scenario file at `path` into the window; a file that does not
/// load is told in a message window and on standard error and changes nothing.
bool open_scenario_file(UData *ud, const char *path);

/// Saves the window's scenario to `path` with the safe save; a failure is told.
bool save_scenario_to(UData *ud, const char *path);

void open_scenario_cb(Fl_Widget *, void *ud);
void save_scenario_cb(Fl_Widget *, void *ud);
