// Showing one day of a run, or of the recorded statistics, on the map.
#pragma once

#include "app/heading_texts.h"

struct UData;

/// Names of the states (NB_SERIES) as the heading and the legend show them,
/// indexed like a zone's series.
extern const char *const *const etat_fmt;

/// True while the map shows the recorded statistics.
extern bool real_results;

/// Shows day `day` (0..last_day) of the current run.
void show_results(UData *ud, int day);

/// Shows recorded day `day` (0..117).
void show_real_results(UData *ud, int day);

/// True when the curve window is open on a chosen department or the country.
bool curves_follow(UData *ud);

/// Shows the day on the slider again, after something that changes its display.
void show_again(UData *ud);

/// Common tail of the View commands.
void update(UData *ud);
