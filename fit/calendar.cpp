// Day numbers from and to the civil calendar (proleptic Gregorian).
#include "fit/calendar.h"

#include <cstdio>

namespace {

void civil_date(int z, int &year, int &month, int &day) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  day = doy - (153 * mp + 2) / 5 + 1;
  month = mp < 10 ? mp + 3 : mp - 9;
  year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

bool digits(const char *s, int n, int &value) {
  value = 0;
  for (int i = 0; i < n; ++i) {
    if (s[i] < '0' || s[i] > '9')
      return false;
    value = value * 10 + (s[i] - '0');
  }
  return true;
}

// A date is real when it comes back unchanged from its day number.
bool real_date(int year, int month, int day, int &number) {
  if (year < 1900 || year > 2999 || month < 1 || month > 12 || day < 1 || day > 31)
    return false;
  number = day_number(year, month, day);
  int y, m, d;
  civil_date(number, y, m, d);
  return y == year && m == month && d == day;
}

} // namespace

int day_number(int year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int era = (year >= 0 ? year : year - 399) / 400;
  const int yoe = year - era * 400;
  const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool parse_iso_date(const char *t, int &day) {
  int y, m, d;
  return digits(t, 4, y) && t[4] == '-' && digits(t + 5, 2, m) && t[7] == '-' &&
         digits(t + 8, 2, d) && t[10] == '\0' && real_date(y, m, d, day);
}

bool parse_dmy_date(const char *t, int &day) {
  int y, m, d;
  return digits(t, 2, d) && t[2] == '/' && digits(t + 3, 2, m) && t[5] == '/' &&
         digits(t + 6, 4, y) && t[10] == '\0' && real_date(y, m, d, day);
}

std::string iso_date(int number) {
  int y, m, d;
  civil_date(number, y, m, d);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
  return text;
}

std::string dmy_date(int number) {
  int y, m, d;
  civil_date(number, y, m, d);
  char text[32];
  std::snprintf(text, sizeof text, "%02d/%02d/%04d", d, m, y);
  return text;
}
