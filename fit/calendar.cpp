/*
 * Converts between ISO date text and day numbers, checking only the shape of the text and leaving
 * the calendar's rules to views/calendar.h.
 */
#include "fit/calendar.h"

#include <cstdio>

#include "views/calendar.h"

namespace {

// Stops at the first character that is not a digit, the terminator included, so parse_iso_date's
// && chain never reads past a short text.
bool digits(const char *s, int n, int &value) {
  value = 0;
  for (int i = 0; i < n; ++i) {
    if (s[i] < '0' || s[i] > '9')
      return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

} // namespace

bool parse_iso_date(const char *t, int &day) {
  int y, m, d;
  if (!(digits(t, 4, y) && t[4] == '-' && digits(t + 5, 2, m) && t[7] == '-' &&
        digits(t + 8, 2, d) && t[10] == '\0'))
    return false;
  // "DD/MM/YYYY" is the form the program's calendar reads and checks.
  char dmy[32];
  std::snprintf(dmy, sizeof dmy, "%02d/%02d/%04d", d, m, y);
  return parse_date(dmy, day);
}

std::string iso_date(int day) {
  int y, m, d;
  civil_from_days(day, y, m, d);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  return text;
}
