// The curve plot's layers for what the program holds besides the run.
#pragma once

struct UData;

/// Fills the plot's layers for department `dept` (-1: the country): the
/// kept reference, the recorded deaths against a start date, a dated axis;
/// for the country, the difference from the reference when asked for.
void attach_curve_layers(UData *ud, int dept);
