// Pieces of the map's heading: the date of a day and the kept reference's
// figure. Apart from the display, so that the commands which change them
// can show the day again without the display calling back into them.
#pragma once

struct UData;

/// "%d/%m/%Y" of the reference day moved by `offset` days: today, or
/// 13/07/2020 for recorded days. Calendar days only.
const char *date(int offset, bool recorded);

/// "%d/%m/%Y" of day `day` of the run: day 0's date plus `day`, or without a
/// start date the last day dated today. Overwritten by each call.
const char *run_date(const UData *ud, int day);

/// " (reference: M)" with the reference's national figure of the shown state
/// on `day`, or "" without a reference; when the shown results and the
/// reference are ensembles of the same size and seed, " (reference: M;
/// difference D, 90 % between A and B)": the median and 5-95 % range of the
/// members' paired differences. Overwritten by each call.
const char *reference_suffix(const UData *ud, int day);

/// " (full quarantine, 80 %, 12 departments)": the measures in force on
/// `day` (measure_texts.h), or "" when the measures are the single
/// quarantine. Overwritten by each call.
const char *measures_suffix(const UData *ud, int day);
