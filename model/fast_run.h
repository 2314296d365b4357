// Whole runs on the zones' arrays: what `simulation` does, much faster.
#pragma once

class Zone;

/// Runs the zones for `days` (1 or more) days as `simulation` does and sets
/// `last` to the last recorded day. Returns false, changing nothing, when the
/// zones or settings hold values this path does not take.
bool fast_simulation(Zone **zones, int days, int &last);
