// Pieces of the map's heading: the date of a day and the kept reference's figure.
#include "app/heading_texts.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "app/ensemble.h"
#include "app/measure_texts.h"
#include "app/paired_difference.h"
#include "app/result_set.h"
#include "app/udata.h"
#include "i18n/i18n.h"
#include "views/calendar.h"

// The text is in a static buffer that the next call overwrites, so two dates in one message need a
// copy of the first.
const char *date(int offset, bool recorded) {
  static char text[32];
  std::tm day = {};
  if (recorded) {
    day.tm_year = 2020 - 1900;
    day.tm_mon = 6;
    day.tm_mday = 13;
  } else {
    const std::time_t now = std::time(nullptr);
    const std::tm *local = std::localtime(&now);
    day.tm_year = local->tm_year;
    day.tm_mon = local->tm_mon;
    day.tm_mday = local->tm_mday;
  }
  // Noon keeps daylight saving changes from moving the calendar day.
  day.tm_hour = 12;
  // The day may leave its month here; mktime() brings it back into the calendar. 13 July plus 20
  // gives day 33, which becomes 2 August.
  day.tm_mday += offset;
  day.tm_isdst = -1;
  std::mktime(&day);
  std::strftime(text, sizeof text, "%d/%m/%Y", &day);
  return text;
}

const char *run_date(const UData *ud, int day) {
  // With last_day at 100, day 97 is dated three days before today.
  if (!ud->has_start_date)
    return date(day - ud->last_day, false);
  static char text[32];
  format_date(ud->start_date + day, true, text, sizeof text);
  return text;
}

// A difference, negative ones with the minus sign of typesetting.
static std::string typeset_signed(long long n) {
  // The sign is put in front of the grouped absolute value, so grouped() does not write a hyphen
  // of its own.
  return (n < 0 ? "\u2212" : "") + grouped(n < 0 ? -n : n);
}

const char *reference_suffix(const UData *ud, int day) {
  static char text[160];
  text[0] = '\0';
  if (!ud->reference)
    return text;
  const int kept = ud->reference->at(ud->reference->mid, NATIONAL, ud->etat, day);
  Spread d;
  // Both sides must have their members, and paired_difference() must accept them as a pair;
  // otherwise the text falls back to the reference's figure alone and `d` is not read.
  if (ud->ensemble && ud->reference_members &&
      paired_difference(ud->ensemble->members, *ud->reference_members, ud->etat, day, d)) {
    std::snprintf(text, sizeof text, _(" (reference: %s; difference %s, 90 %% between %s and %s)"),
                  grouped(kept).c_str(), typeset_signed(d.p50).c_str(), typeset_signed(d.p5).c_str(),
                  typeset_signed(d.p95).c_str());
  } else {
    std::snprintf(text, sizeof text, _(" (reference: %s)"), grouped(kept).c_str());
  }
  return text;
}

const char *measures_suffix(const UData *ud, int day) {
  static char text[200];
  text[0] = '\0';
  const Measures m = shown_measures(ud);
  // A single quarantine leaves the text empty, as set above.
  if (!single_quarantine(m))
    std::snprintf(text, sizeof text, " (%s)", measures_in_force_text(m, day).c_str());
  return text;
}
