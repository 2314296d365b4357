// The periods of measures on torvane-sim's command line and from scenario files.
#include "cli/measure_cli.h"

#include <cstring>

#include "cli/cli_inputs.h"
#include "cli/cli_messages.h"
#include "cli/sim_cli.h"
#include "i18n/i18n.h"
#include "model/zone.h"
#include "params/measures_text.h"
#include "params/message_text.h"
#include "params/scenario_file.h"

namespace {

// The scenario replaces whatever the options before it had set.
void take_scenario(const Scenario &s, SimOptions &o) {
  const SimOptions defaults;
  o.form = s.params;
  o.params_from_scenario = true;
  o.params.clear();
  o.days = -1;
  o.stochastic = s.stochastic;
  o.measures = s.measures;
  o.quarantine = s.measures.count ? s.measures.period[0].policy : defaults.quarantine;
  o.q_start = s.measures.count ? s.measures.period[0].start : defaults.q_start;
  o.q_length = s.measures.count ? s.measures.period[0].length : defaults.q_length;
  o.quarantine_given = s.measures.count > 0;
  o.q_day_given = false;
  o.q_option_given = false;
  o.first_from_measure = false;
  o.ensemble.seeded = s.seeded;
  o.ensemble.seed = s.seed;
  o.ensemble.members = s.members;
  o.has_start_date = s.has_start_date;
  o.start_date = s.start_date;
}

} // namespace

OptionParse parse_timeline_option(int argc, const char *const *argv, int &i, SimOptions &o,
                                  FILE *err) {
  const char *a = argv[i];
  const bool measure = !std::strcmp(a, "--measure"), scenario = !std::strcmp(a, "--scenario");
  if (!measure && !scenario)
    return OptionParse::other;
  const char *v = next_value(argc, argv, i, err);
  if (!v)
    return OptionParse::bad;
  if (scenario) {
    if (!file_name_given(a, v, err))
      return OptionParse::bad;
    Scenario s;
    const std::string why = load_scenario_file(v, s);
    if (!why.empty()) {
      say(err, "%s", why.c_str());
      return OptionParse::bad;
    }
    take_scenario(s, o);
    return OptionParse::taken;
  }
  Period p;
  std::string why = parse_period(v, ':', o.has_start_date ? &o.start_date : nullptr, p);
  if (why.empty() && o.measures.count == MAX_PERIODS)
    why = message_text(_("more than %d periods of measures"), MAX_PERIODS);
  if (!why.empty()) {
    say(err, _("bad value '%s' for %s: %s"), v, a, why.c_str());
    return OptionParse::bad;
  }
  if (o.measures.count == 0) {
    o.first_from_measure = true;
    o.quarantine = p.policy;
    o.quarantine_given = true;
    o.q_start = p.start;
    o.q_length = p.length;
  }
  o.measures.period[o.measures.count++] = p;
  return OptionParse::taken;
}

bool settle_timeline(SimOptions &o, FILE *err) {
  if (o.first_from_measure && o.q_option_given) {
    say(err, "%s",
        _("the first --measure is the first period: it cannot be used with --quarantine, "
          "--q-start or --q-length"));
    return false;
  }
  if (o.measures.count > 0)
    o.measures = with_first_period(o.measures, o.quarantine, o.q_start, o.q_length);
  return true;
}

bool set_model_measures(const SimOptions &o, int days, FILE *err) {
  Measures checked = o.measures;
  if (o.sweep.on && checked.count > 0) {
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
  Zone::measures = o.measures;
  return true;
}
