// Whole simulation runs over the 96 zones and their daily series.
#pragma once

#include "model/rules.h"

class Zone;

/// Simulation length in days, set by the parameter copy.
extern int duree_sim;

/// Resets every zone, seeds `init_ctg_z` (people per department, bracket
/// 26-50) and gives every zone the quarantine start and length (days).
void prepare_run(Zone **zones, const int *init_ctg_z, int q_start, int q_length);

/// Runs the zones for at most `days` days; returns the last recorded day index.
int simulation(Zone **&zones, int days);

/// `simulation` one Zone::iteration, Zone::stats and Zone::transit call at a
/// time: the reference the fast path matches, and what `simulation` falls
/// back to for settings the fast path does not take.
int simulation_by_zone(Zone **&zones, int days);

/// Ten prepared runs in a row; the series up to the returned day (the
/// shortest run's last day) are replaced by their mean.
int mean_of_10(Zone **zones, const int *init_ctg_z, int q_start, int q_length, int days);
