// torvane-sim-mpi --sweep: the cells dealt to the ranks by index.
#pragma once

#include <cstdio>

#include "cli/mpi_world.h"

struct SimOptions;
struct NumericParams;

/// Runs this rank's cells of the sweep `o` asks for, on the model set up;
/// rank 0 gathers every cell's figures and writes torvane-sim's CSV to
/// `out`, a failure to `err`. Returns the exit status (rank 0's is the
/// run's).
int spread_sweep(const World &w, const SimOptions &o, const NumericParams &numbers, FILE *out,
                 FILE *err);
