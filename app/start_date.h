// The calendar date of day 0, chosen by the user, or none.
#pragma once

struct UData;

/// Sets day 0 from "DD/MM/YYYY", or drops the date for an empty text; shows
/// the day again. False (nothing changed) for text that is not a date.
bool set_start_date(UData *ud, const char *text);
