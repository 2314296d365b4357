// A kept reference: what was shown when the user chose to keep it.
#pragma once

struct UData;

/// Keeps what is shown now (a run or a mean) as the reference; false when
/// nothing simulated is shown.
bool keep_reference(UData *ud);

/// " (reference: M)" with the reference's national figure of the shown state
/// on `day`, or "" without a reference. Overwritten by each call.
const char *reference_suffix(const UData *ud, int day);
