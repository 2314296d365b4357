// Calendar days as plain numbers: days since 01/01/1970, for dated headings
// and a time axis labelled with dates.
#pragma once

#include <cstddef>

/// Days since 01/01/1970 of a proleptic Gregorian date (month 1..12).
int days_from_civil(int year, int month, int day);

/// The date of `days` since 01/01/1970.
void civil_from_days(int days, int &year, int &month, int &day);

/// Reads "DD/MM/YYYY" (one or two digits for day and month, years 1000..9999)
/// into days since 01/01/1970; false for anything else or a day the month lacks.
bool parse_date(const char *text, int &days);

/// "DD/MM/YYYY" of `days`, or "DD/MM" without the year.
void format_date(int days, bool with_year, char *out, std::size_t size);

/// The whole days that cover the fractional days `low`..`high`: from the
/// day `low` falls in to the day `high` reaches. How the fit's start-date
/// interval is told, in its text and on its plot alike.
void covering_days(double low, double high, int &first, int &last);

/// First recorded day (18/03/2020) in days since 01/01/1970.
int recorded_first_day();
