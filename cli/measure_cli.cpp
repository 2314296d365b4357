// The periods of measures on torvane-sim's command line.
#include "cli/measure_cli.h"

#include <cstring>
#include <string>

#include "cli/cli_inputs.h"
#include "cli/cli_messages.h"
#include "i18n/i18n.h"
#include "model/zone.h"
#include "params/measures_text.h"
#include "params/message_text.h"

OptionParse parse_measure_option(int argc, const char *const *argv, int &i, TimelineOptions &t,
                                 FILE *err) {
  const char *a = argv[i];
  if (std::strcmp(a, "--measure"))
    return OptionParse::other;
  const char *v = next_value(argc, argv, i, err);
  if (!v)
    return OptionParse::bad;
  Period p;
  // The date pointer is null unless t already dates day 0, so what was read before this option
  // decides whether a date is at hand.
  std::string why = parse_period(v, ':', t.has_start_date ? &t.start_date : nullptr, p);
  // Tested before the append below, so a full timeline refuses the value instead of growing.
  if (why.empty() && t.measures.count == MAX_PERIODS)
    why = message_text(_("more than %d periods of measures"), MAX_PERIODS);
  if (!why.empty()) {
    say(err, _("bad value '%s' for %s: %s"), v, a, why.c_str());
    return OptionParse::bad;
  }
  // Holds only for an empty list: after a scenario that brought periods, a --measure is appended
  // and the first stays the scenario's.
  if (t.measures.count == 0)
    t.first_from_measure = true;
  t.measures.period[t.measures.count++] = p;
  return OptionParse::taken;
}

bool check_timeline(const TimelineOptions &t, bool q_option_given, FILE *err) {
  if (!t.first_from_measure || !q_option_given)
    return true;
  say(err, "%s",
      _("the first --measure is the first period: it cannot be used with --quarantine, "
        "--q-start or --q-length"));
  return false;
}

bool set_model_measures(const Measures &m, bool sweep, int days, FILE *err) {
  Measures checked = m;
  if (sweep && checked.count > 0) {
    // The grid's cells are the first period; the others are kept as given.
    for (int k = 1; k < checked.count; ++k)
      checked.period[k - 1] = checked.period[k];
    --checked.count;
  }
  char buf[200];
  if (const char *fault = measures_fault(checked, days, buf, sizeof buf)) {
    say(err, _("measures: %s"), fault);
    return false;
  }
  // The model gets the full list, first period included; a failed check leaves the former measures
  // in place.
  Zone::measures = m;
  return true;
}
