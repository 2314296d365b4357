// ISO dates (YYYY-MM-DD) of the fit's data files and results, as day numbers
// of views/calendar.h (days since 01/01/1970).
#pragma once

#include <string>

/// Reads "YYYY-MM-DD" (a real date, nothing after it) into a day number.
bool parse_iso_date(const char *text, int &day);

/// "YYYY-MM-DD" of a day number.
std::string iso_date(int day);
