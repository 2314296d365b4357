// What the window says of the measures: the timeline as the main window
// holds it, a period's departments read and written, the measures in force
// on a day.
#pragma once

#include <bitset>
#include <string>

#include "model/measures.h"

struct UData;

/// Zone::measures with its first period as the sliders and the Methods menu
/// set it now.
Measures shown_measures(const UData *ud);

/// Reads a list of departments typed in the window into `p`, as a file's
/// list (read_department_list) but "all" may be the translated word too;
/// false, with the code refused in `bad`.
bool read_departments(const char *text, Period &p, std::string &bad);

/// "all" (translated), or the period's codes joined by '+'.
std::string departments_text(const Period &p);

/// The departments under a measure on day `d` of `m`.
std::bitset<NB_DEPTS> departments_under_measure(const Measures &m, int d);

/// "full quarantine, 80 %, 12 departments" for each period in force on day
/// `d` (joined by " + "), or "no measure in force".
std::string measures_in_force_text(const Measures &m, int d);
