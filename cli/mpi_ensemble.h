// torvane-sim-mpi --ensemble: the members dealt to the ranks by index.
#pragma once

#include <cstdio>

#include "cli/mpi_world.h"

struct SimOptions;
struct NumericParams;

/// Runs this rank's members of the ensemble `o` asks for, on the model set
/// up, pass by pass as torvane-sim makes its CSV; rank 0 gathers each
/// pass's series from the ranks (one pass's at a time, so no more than
/// torvane-sim holds) and writes torvane-sim's CSV to `out`, a failure to
/// `err`. Returns the exit status (rank 0's is the run's).
int spread_ensemble(const World &w, const SimOptions &o, const NumericParams &numbers, FILE *out,
                    FILE *err);
