// Simulation > "Start date...": day 0 on the calendar, for the heading, the
// curves' time axis and the recorded deaths beside the simulated ones.
#include "app/start_date.h"

#include <FL/fl_ask.H>

#include <cstdio>

#include "app/commands.h"
#include "app/results.h"
#include "app/udata.h"
#include "params/failure_alert.h"
#include "views/calendar.h"

bool set_start_date(UData *ud, const char *text) {
  const char *p = text;
  while (*p == ' ')
    ++p;
  if (!*p) {
    ud->has_start_date = false;
  } else {
    int days = 0;
    if (!parse_date(text, days))
      return false;
    ud->has_start_date = true;
    ud->start_date = days;
  }
  show_again(ud);
  return true;
}

void start_date_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  char current[32] = "";
  if (ud->has_start_date)
    format_date(ud->start_date, true, current, sizeof current);
  const char *answer = fl_input("Date of day 0 (DD/MM/YYYY), or empty for none:", current);
  if (!answer)
    return;
  char text[64];
  std::snprintf(text, sizeof text, "%s", answer);
  if (!set_start_date(ud, text))
    alert_failure(std::string("Start date: '") + text + "' is not a date of the form DD/MM/YYYY.");
}
