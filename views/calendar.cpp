// Civil dates to day numbers and back, without the C library's time zones.
#include "views/calendar.h"

#include <cmath>
#include <cstdio>

// Howard Hinnant's days-from-civil: years start in March so that the leap day
// comes last.
int days_from_civil(int year, int month, int day) {
  // January and February belong to the previous March-based year: 15/02/2021 is counted in 2020.
  year -= month <= 2;
  // Integer division truncates towards zero; the shift by 399 makes it round down for negative
  // years, which keeps yoe within 0..399.
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yoe = year - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civil_from_days(int days, int &year, int &month, int &day) {
  days += 719468;
  const int era = (days >= 0 ? days : days - 146096) / 146097;
  const int doe = days - era * 146097;
  // The corrections take out the leap days before the division by 365, so that the last day of a
  // leap year is not counted in the next one.
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  day = doy - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = yoe + era * 400 + (month <= 2);
}

// Leaves p after the digits taken. A digit beyond max_digits stays unread, so the caller's test of
// the next character refuses it.
static bool read_number(const char *&p, int min_digits, int max_digits, int &value) {
  value = 0;
  int n = 0;
  while (*p >= '0' && *p <= '9' && n < max_digits) {
    value = value * 10 + (*p++ - '0');
    ++n;
  }
  return n >= min_digits;
}

bool parse_date(const char *text, int &days) {
  const char *p = text;
  while (*p == ' ')
    ++p;
  int d = 0, m = 0, y = 0;
  if (!read_number(p, 1, 2, d) || *p++ != '/' || !read_number(p, 1, 2, m) || *p++ != '/' ||
      !read_number(p, 4, 4, y))
    return false;
  while (*p == ' ')
    ++p;
  if (*p || y < 1000 || m < 1 || m > 12 || d < 1)
    return false;
  int yy = 0, mm = 0, dd = 0;
  // The round trip finds days the month lacks: 31/02/2021 comes back as 03/03/2021, so the date is
  // refused and the caller's days stays untouched.
  const int n = days_from_civil(y, m, d);
  civil_from_days(n, yy, mm, dd);
  if (dd != d || mm != m)
    return false;
  days = n;
  return true;
}

void format_date(int days, bool with_year, char *out, std::size_t size) {
  int y = 0, m = 0, d = 0;
  civil_from_days(days, y, m, d);
  if (with_year)
    std::snprintf(out, size, "%02d/%02d/%04d", d, m, y);
  else
    std::snprintf(out, size, "%02d/%02d", d, m);
}

int recorded_first_day() { return days_from_civil(2020, 3, 18); }

void covering_days(double low, double high, int &first, int &last) {
  // An interval from 3.2 to 5.1 gives days 3 and 6.
  first = static_cast<int>(std::floor(low));
  last = static_cast<int>(std::ceil(high));
}
