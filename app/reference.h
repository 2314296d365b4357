// A kept reference: what was shown when the user chose to keep it.
#pragma once

struct UData;

/// Keeps what is shown now (a run, a mean or an ensemble's medians and band)
/// as the reference, an ensemble's seed becoming the next ensemble's; false
/// when nothing simulated is shown.
bool keep_reference(UData *ud);
