// Calendar dates as whole day numbers, for the fit's start dates and data.
#pragma once

#include <string>

/// Day number (days since 1970-01-01) of a Gregorian date; no range check.
int day_number(int year, int month, int day);

/// Reads "YYYY-MM-DD" (a real date, nothing after it) into a day number.
bool parse_iso_date(const char *text, int &day);

/// Reads "DD/MM/YYYY" (a real date, nothing after it) into a day number.
bool parse_dmy_date(const char *text, int &day);

/// "YYYY-MM-DD" of a day number.
std::string iso_date(int day);

/// "DD/MM/YYYY" of a day number.
std::string dmy_date(int day);
