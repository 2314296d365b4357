// A kept reference: what was shown when the user chose to keep it.
#pragma once

struct UData;

/// Keeps what is shown now (a run, a mean or an ensemble's medians and band)
/// as the reference; false when
/// nothing simulated is shown.
bool keep_reference(UData *ud);

/// " (reference: M)" with the reference's national figure of the shown state
/// on `day`, or "" without a reference; when the shown results and the
/// reference are ensembles of the same size and seed, " (reference: M;
/// difference D, 90 % between A and B)": the median and 5-95 % range of the
/// members' paired differences. Overwritten by each call.
const char *reference_suffix(const UData *ud, int day);
