// Simulation > "Start date...": day 0 on the calendar, for the heading, the
// curves' time axis and the recorded deaths beside the simulated ones.
#include "app/start_date.h"

#include <FL/fl_ask.H>

#include <cstdio>
#include <string>

#include "app/commands.h"
#include "app/measures_window.h"
#include "app/results.h"
#include "app/udata.h"
#include "model/run.h"
#include "i18n/i18n.h"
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
    // The last day of the longest run must still be a date of four digits.
    if (!parse_date(text, days) || days + MAX_SIM_DAYS - 1 > days_from_civil(9999, 12, 31))
      return false;
    ud->has_start_date = true;
    ud->start_date = days;
  }
  show_again(ud);
  follow_measures(ud);
  return true;
}

void start_date_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  char current[32] = "";
  if (ud->has_start_date)
    format_date(ud->start_date, true, current, sizeof current);
  const char *answer = fl_input(_("Date of day 0 (DD/MM/YYYY), or empty for none:"), current);
  if (!answer)
    return;
  const std::string text = answer;
  if (!set_start_date(ud, text.c_str()))
    alert_failure(std::string(_("Start date: '")) + text +
                  _("' is not a date of the form DD/MM/YYYY whose runs end by 31/12/9999."));
}
