// The fit from the command line: options, data, result rows, fitted file.
#include "cli/fit_cli.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "cli/cli_inputs.h"
#include "cli/cli_messages.h"
#include "cli/cli_numbers.h"
#include "cli/usage_table.h"
#include "fit/calendar.h"
#include "fit/death_data.h"
#include "fit/fit_search.h"
#include "fit/fitted_params.h"
#include "fit/forecast_band.h"
#include "fit/france_2020.h"
#include "fit/implied.h"
#include "fit/profiles.h"
#include "i18n/i18n.h"
#include "model/ensemble.h"
#include "model/ensemble_csv.h"
#include "model/rules.h"
#include "model/zone.h"
#include "params/measures_text.h"
#include "params/message_text.h"
#include "params/safe_save.h"
#include "params/scenario_file.h"
#include "views/calendar.h"

namespace {

// The order is that of `fixed` in FitOptions and FitSettings: index 0 is the start date, which
// parse_fit_options tests as fixed[0].
const char *const QUANTITY_NAMES[3] = {"start", "contagion", "lethality_76"};

// Walks the names between commas and sets the flag of each. "start,contagion" sets fixed[0] and
// fixed[1]; naming one twice changes nothing. An unknown name gives false, and so does an empty
// one, as after the last comma of "start,". Flags set before the bad name stay set.
bool parse_fixed(const char *list, bool fixed[3]) {
  std::string rest = list;
  while (true) {
    const size_t comma = rest.find(',');
    const std::string name = rest.substr(0, comma);
    bool known = false;
    for (int q = 0; q < 3; ++q)
      if (name == QUANTITY_NAMES[q]) {
        fixed[q] = true;
        known = true;
      }
    if (!known)
      return false;
    if (comma == std::string::npos)
      return true;
    rest = rest.substr(comma + 1);
  }
}

// A number for a CSV cell, empty when undefined.
std::string cell(double v, int decimals) {
  if (std::isnan(v))
    return "";
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// The rows of what the fitted run implies, each ending with `tail`.
void write_implied(FILE *out, const Implied &m, LethalityShape shape, const char *tail) {
  // The names follow the index of fatality_by_bracket, youngest bracket first; both must change
  // together.
  const char *const bracket_rows[4] = {"ifr_0_25", "ifr_26_50", "ifr_51_75", "ifr_76"};
  // `tail` fills the rows up to the width of the header that run_fit printed: empty under
  // parameter,value and ",," under parameter,value,low,high, where "ifr,0.7000" becomes
  // "ifr,0.7000,,".
  std::fprintf(out, "lethality_shape,%s%s\n", shape == SHAPE_BUILTIN ? "builtin" : "params", tail);
  std::fprintf(out, "r_before,%s%s\nr_quarantine,%s%s\n", cell(m.r_before, 3).c_str(), tail,
               cell(m.r_quarantine, 3).c_str(), tail);
  std::fprintf(out, "quarantine_end,%s%s\ninfected_quarantine_end,%s%s\n", iso_date(m.quarantine_end).c_str(),
               tail, cell(m.infected_quarantine_end, 2).c_str(), tail);
  std::fprintf(out, "last_day,%s%s\ninfected_last_day,%s%s\n", iso_date(m.last_day).c_str(), tail,
               cell(m.infected_last_day, 2).c_str(), tail);
  // Periods count from 0 in the arrays and from 1 in the row names, as the compliance rows of
  // run_fit do.
  for (int k = 0; k < m.periods; ++k)
    std::fprintf(out, "r_period_%d,%s%s\nperiod_%d_end,%s%s\ninfected_period_%d_end,%s%s\n", k + 1,
                 cell(m.r_period[k], 3).c_str(), tail, k + 1, iso_date(m.period_end[k]).c_str(), tail, k + 1,
                 cell(m.infected_period_end[k], 2).c_str(), tail);
  std::fprintf(out, "ifr,%s%s\n", cell(m.fatality, 4).c_str(), tail);
  for (int b = 0; b < 4; ++b)
    std::fprintf(out, "%s,%s%s\n", bracket_rows[b], cell(m.fatality_by_bracket[b], 4).c_str(), tail);
  std::fprintf(out, "deaths_last_day,%lld%s\nrecorded_deaths_last_day,%lld%s\n", m.deaths_last_day, tail,
               m.recorded_last_day, tail);
  std::fprintf(out, "peak_daily_deaths,%lld%s\npeak_daily_date,%s%s\n", m.peak_daily, tail,
               iso_date(m.peak_date).c_str(), tail);
  std::fprintf(out, "recorded_peak_daily_deaths,%lld%s\nrecorded_peak_daily_date,%s%s\n",
               m.recorded_peak_daily, tail, iso_date(m.recorded_peak_date).c_str(), tail);
}

// `text` as the index of one of two names.
bool parse_choice(const char *text, const char *first, const char *second, int &out) {
  // strcmp gives 0 for equal texts, so this refuses a text that differs from both names, leaving
  // `out` alone. The index, 0 for `first` and 1 for `second`, is cast to an enum by run_fit for
  // the method, level and shape: the names must be passed in the order of the enumerators.
  if (std::strcmp(text, first) && std::strcmp(text, second))
    return false;
  out = std::strcmp(text, first) ? 1 : 0;
  return true;
}

} // namespace

// The word may stand anywhere after the program's name and must match whole: --fit-data alone does
// not make a fit command.
bool is_fit_command(int argc, const char *const *argv) {
  for (int i = 1; i < argc; ++i)
    if (!std::strcmp(argv[i], "--fit"))
      return true;
  return false;
}

namespace {

// The fitted run as a scenario: the fitted parameters, the method, the start
// date and the periods with their fitted compliances, to the last data day:
// what the measures were after it is not known.
Scenario fitted_scenario(const ParamForm &form, const FitSettings &s, const Trial &best, int last_date) {
  Scenario out;
  out.params = form;
  // Both the start day and the last data day are run, hence the + 1: a start on day 100 with data
  // to day 149 gives 50 days. The bounds keep at least one day and at most what a run may last.
  const int days = std::max(1, std::min(last_date - best.start + 1, MAX_SIM_DAYS));
  out.params.fields[F_SIM_LENGTH] = std::to_string(days);
  out.stochastic = s.method == FIT_STOCHASTIC;
  // A deterministic run draws nothing, so the seed and the members are left at the scenario's
  // defaults.
  if (out.stochastic) {
    out.seeded = true;
    out.seed = s.seed;
    out.members = s.members;
  }
  out.has_start_date = true;
  out.start_date = best.start;
  out.measures = trial_measures(s, best);
  // Fits the periods into the shortened run. With 50 days, a period starting on day 40 for 20 days
  // keeps its start and is cut to 10 days. One starting on day 60 gets compliance 0, start 49 and
  // length 1, so it stays in the list, inside the run, without effect.
  for (int k = 0; k < out.measures.count; ++k) {
    Period &p = out.measures.period[k];
    // This test needs the start as fitted, so it comes before the start is cut; the length after
    // it is measured from the cut start.
    if (p.start >= days)
      p.compliance = 0; // never reached: as if absent
    p.start = p.start < days ? p.start : days - 1;
    p.length = p.length < days - p.start ? p.length : days - p.start;
  }
  return out;
}

// Adds the period of a fit's --measure, its start a date: a fit moves day 0.
bool add_dated_period(const char *v, FitOptions &o, FILE *err) {
  const std::string text = v;
  // The start is the text between the first two colons. Without a second colon, `second` is npos
  // and the count passed to substr is so large that the rest of the text is taken; without a
  // first, the start is empty.
  const size_t first = text.find(':');
  const size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  const std::string start =
      first == std::string::npos ? "" : text.substr(first + 1, second - first - 1);
  // Counting from day 0 keeps the period's start an absolute day number, which use_timeline can
  // compare with the data's dates.
  static const int epoch = 0;
  Period p;
  std::string why = parse_period(v, ':', &epoch, p);
  // A start without a slash is a day of the run, which has no fixed date while the fit moves day
  // 0. Each test runs only while `why` is empty, so the first fault is the one told.
  if (why.empty() && start.find('/') == std::string::npos)
    why = message_text(_("in a fit a period starts on a date DD/MM/YYYY, not '%s'"), start.c_str());
  if (why.empty() && o.timeline.count == MAX_PERIODS)
    why = message_text(_("more than %d periods of measures"), MAX_PERIODS);
  if (!why.empty()) {
    say(err, _("bad value '%s' for %s: %s"), v, "--measure", why.c_str());
    return false;
  }
  // Reached only with a free place in the array, since a full timeline has set `why` above.
  o.timeline.period[o.timeline.count++] = p;
  o.timeline_given = true;
  return true;
}

// Adds the periods of a scenario, dated by its start date, and takes its
// parameter set.
bool add_scenario(const char *path, FitOptions &o, FILE *err) {
  Scenario sc;
  const std::string why = load_scenario_file(path, sc);
  if (!why.empty()) {
    say(err, "%s", why.c_str());
    return false;
  }
  // A scenario counts its periods from its day 0; without a date for that day they cannot be set
  // against the recorded deaths.
  if (!sc.has_start_date) {
    say(err, _("%s has no start date: a fit needs its periods' dates"), path);
    return false;
  }
  // The sum is tested before the first period is copied, so a scenario that does not fit adds none
  // of its periods. Those of earlier --measure and --scenario options count too.
  if (o.timeline.count + sc.measures.count > MAX_PERIODS) {
    say(err, _("more than %d periods of measures"), MAX_PERIODS);
    return false;
  }
  for (int k = 0; k < sc.measures.count; ++k) {
    Period p = sc.measures.period[k];
    // From a day of the scenario's run to an absolute date: day 16 of a scenario starting on date
    // D becomes D + 16.
    p.start += sc.start_date;
    o.timeline.period[o.timeline.count++] = p;
  }
  // The periods add up over several scenarios, but the parameter set is replaced: the last one
  // read is used.
  o.scenario_params = sc.params;
  o.scenario_given = o.timeline_given = true;
  return true;
}

// Holds the user's periods in `s`: those in force (a policy, kept by some)
// in their order, the first as the quarantine, each compliance starting at
// the period's own and fitted unless the period starts after the data. None
// in force: no quarantine at all. False, told on `err`, when they do not
// hold together or are more than a fit varies.
bool use_timeline(const Measures &timeline, const DeathData &data, FitSettings &s, FILE *err) {
  Measures m;
  for (int k = 0; k < timeline.count; ++k) {
    const Period &p = timeline.period[k];
    // Periods without effect are dropped before the limit is tested, so they do not use up the
    // places a fit has.
    if (p.policy == NO_QUARANTINE || p.compliance <= 0)
      continue;
    if (m.count == MAX_FIT_PERIODS) {
      say(err, _("a fit varies the compliance of at most %d periods in force"), MAX_FIT_PERIODS);
      return false;
    }
    m.period[m.count++] = p;
  }
  // With the policy set to none, the dates, the length and s.measures stay as they were.
  if (m.count == 0) {
    s.policy = NO_QUARANTINE;
    return true;
  }
  // Checked as a run from the first period's start to the last's end.
  int first = m.period[0].start, last = m.period[0].end();
  for (int k = 1; k < m.count; ++k) {
    first = std::min(first, m.period[k].start);
    last = std::max(last, m.period[k].end());
  }
  // measures_fault is given a run that begins on day 0, so the dates are shifted in a copy.
  // Periods starting on dates D and D + 55 are checked at 0 and 55, in a run as long as the span
  // from the first start to the last end; `m` keeps the dates for the settings.
  Measures from_first = m;
  for (int k = 0; k < m.count; ++k)
    from_first.period[k].start -= first;
  char buf[200];
  if (const char *fault = measures_fault(from_first, last - first, buf, sizeof buf)) {
    say(err, _("measures: %s"), fault);
    return false;
  }
  s.measures = m;
  // The quarantine is the first period in the order the user gave, which need not be the earliest.
  s.policy = m.period[0].policy;
  s.q_date = m.period[0].start;
  s.q_length = m.period[0].length;
  for (int k = 0; k < m.count; ++k) {
    s.initial.compliance[k] = m.period[k].compliance;
    // No recorded death can tell anything of a period that starts after the last data day, so its
    // compliance is held at the value given.
    s.fixed_compliance[k] = m.period[k].start > data.last_date;
  }
  return true;
}

} // namespace

namespace {

// The options of --fit, in its synopsis' order.
std::vector<UsageOption> fit_options() {
  // This table makes the help text alone. parse_fit_options has its own list of the names that
  // take a value and its own branches, so a new option must be entered in both places. N_ marks a
  // text for translation without translating it here.
  return {
      {"--fit", "", nullptr, 0, false, false, true},
      {"--fit-data", N_("FILE"), N_("recorded deaths, a date,code,deceased CSV file, instead of those of 2020")},
      {"--fit-fixed", "start|contagion|lethality_76,...", N_("the quantities held at their given value")},
      {"--fit-start", N_("YYYY-MM-DD"), N_("the start date, held when start is fixed"), 0, true},
      {"--quarantine", policy_choices(true), N_("the quarantine policy; full by default")},
      {"--q-date", N_("DD/MM/YYYY"), N_("the date the quarantine starts; 17/03/2020 by default"), 0, true},
      {"--q-length", "N", N_("the length of the quarantine in days, 1 to 90; 55 by default")},
      {"--params", N_("FILE"), N_("a parameter file, as the Options dialog saves it, read over the defaults")},
      {"--fit-out", N_("FILE"), N_("saves the fitted parameter set as a parameter file")},
      {"--fit-method", "deterministic|stochastic", N_("what a trial runs; deterministic by default"), 0, true},
      {"--fit-members", "M", N_("the members of a stochastic trial, 1 to 1000; 10 by default")},
      {"--fit-level", "department|national", N_("compares every department's rows, or the national series: national with the measures of 2020, "
          "department otherwise"), 0,
       true},
      {"--fit-intervals", "", N_("parameter,value,low,high rows: each value's 95 % interval")},
      {"--fit-forecast", "N",
       N_("then an empty line and the spread of N stochastic runs at the fitted values")},
      {"--fit-lethality-shape", "builtin|params", N_("the shape held across the age brackets' lethalities"), 0,
       true},
      {"--fit-measures", "none|2020",
       N_("2020 holds the measures of France 2020 (full lockdown from 17/03/2020, soft from 11/05/2020) and "
          "fits the compliance of each period: the default for the built-in deaths without quarantine "
          "options")},
      {"--fit-band", "N",
       N_("with --fit-intervals, an empty line and the 5-95 % band of national deaths of N runs at values "
          "drawn along the profiles, up to the last data day or the end of the last period, whichever is "
          "later"),
       0, true},
      {"--measure", N_("POLICY:DD/MM/YYYY:LENGTH[:COMPLIANCE[:DEPTS]]"),
       N_("a period of your own, repeatable: the first is the quarantine, and the compliance of each in force "
          "is fitted"),
       0, false, true},
      {"--scenario", N_("FILE"), N_("a scenario file: its periods, dated by its start date, and its parameter set"),
       0, true},
  };
}

} // namespace

std::string fit_usage() {
  // One table serves the synopsis and the list of options, so the two name the same options in the
  // same order.
  const std::vector<UsageOption> options = fit_options();
  return usage_synopsis(usage_lead(), 25, options) +
         _("Fits the start date, a factor on the contagion rates and the lethality (its\n"
           "76+ value, the younger brackets in a held shape) to recorded deaths and\n"
           "prints parameter,value rows and what the fitted run implies.\n") +
         usage_option_list(options);
}

// The loop reads and checks each value by itself; combinations are judged after it, so the order
// of the options does not matter to them. A false return has already told its reason on `err`.
// Options read before a fault stay in `o`.
bool parse_fit_options(int argc, const char *const *argv, FitOptions &o, FILE *err) {
  // A name missing here is refused by option_value as unknown, even if a branch below handles it.
  static const char *const with_value[] = {"--fit-data",    "--fit-fixed",   "--fit-start",
                                           "--quarantine",  "--q-date",      "--q-length",
                                           "--params",      "--fit-out",     "--fit-method",
                                           "--fit-members", "--fit-level",   "--fit-forecast",
                                           "--fit-lethality-shape", "--fit-measures", "--fit-band",
                                           "--measure",     "--scenario"};
  constexpr int KNOWN = sizeof with_value / sizeof with_value[0];
  for (int i = 1; i < argc; ++i) {
    const char *a = argv[i];
    if (!std::strcmp(a, "--fit"))
      continue;
    // Reading goes on after --help, so a bad option elsewhere on the line still makes the command
    // fail.
    if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
      o.help = true;
      continue;
    }
    if (!std::strcmp(a, "--fit-intervals")) {
      o.intervals = true;
      continue;
    }
    // option_value moves `i` onto the value; `a` was taken before that and still names the option
    // for the branches and the messages below.
    const char *v = option_value(argc, argv, i, with_value, KNOWN, err);
    if (!v)
      return false;
    bool ok = true;
    int day = 0;
    const bool file = !std::strcmp(a, "--fit-data") || !std::strcmp(a, "--params") ||
                      !std::strcmp(a, "--fit-out") || !std::strcmp(a, "--scenario");
    // An empty name must be refused here, because run_fit takes an empty data, params or out name
    // to mean that the option was not given.
    if (file && !file_name_given(a, v, err))
      return false;
    if (!std::strcmp(a, "--fit-data")) {
      o.data = v;
    } else if (!std::strcmp(a, "--fit-fixed")) {
      ok = parse_fixed(v, o.fixed);
    } else if (!std::strcmp(a, "--fit-start")) {
      // The day is read only to check the text: run_fit reads the kept text again. --q-date is
      // handled alike.
      ok = parse_iso_date(v, day);
      o.start = v;
    } else if (!std::strcmp(a, "--quarantine")) {
      ok = parse_quarantine(v, o.policy);
      o.q_given = true;
    } else if (!std::strcmp(a, "--q-date")) {
      ok = parse_date(v, day);
      o.q_date = v;
      o.q_given = true;
    } else if (!std::strcmp(a, "--q-length")) {
      ok = parse_int(v, 1, 90, o.q_length);
      o.q_given = true;
    } else if (!std::strcmp(a, "--params")) {
      o.params = v;
      o.params_given = true;
    } else if (!std::strcmp(a, "--measure")) {
      // add_dated_period and add_scenario tell their own faults, so these branches return at once
      // rather than through `ok`, which would add a second message.
      if (!add_dated_period(v, o, err))
        return false;
    } else if (!std::strcmp(a, "--scenario")) {
      if (!add_scenario(v, o, err))
        return false;
    } else if (!std::strcmp(a, "--fit-method")) {
      ok = parse_choice(v, "deterministic", "stochastic", o.method);
    } else if (!std::strcmp(a, "--fit-members")) {
      ok = parse_int(v, 1, FIT_MAX_MEMBERS, o.members);
      o.members_given = true;
    } else if (!std::strcmp(a, "--fit-level")) {
      ok = parse_choice(v, "department", "national", o.level);
      o.level_given = true;
    } else if (!std::strcmp(a, "--fit-forecast")) {
      ok = parse_int(v, 1, ENSEMBLE_MAX_MEMBERS, o.forecast);
    } else if (!std::strcmp(a, "--fit-lethality-shape")) {
      ok = parse_choice(v, "builtin", "params", o.shape);
    } else if (!std::strcmp(a, "--fit-band")) {
      ok = parse_int(v, 1, ENSEMBLE_MAX_MEMBERS, o.band);
    } else if (!std::strcmp(a, "--fit-measures")) {
      int chosen = 0;
      ok = parse_choice(v, "none", "2020", chosen);
      o.measures_2020 = chosen == 1;
      o.measures_given = true;
    } else {
      // The name left over is --fit-out. Any name added to with_value without a branch of its own
      // would end up here and be taken as the output file.
      o.out = v;
    }
    if (!ok) {
      say(err, _("bad value '%s' for %s"), v, a);
      return false;
    }
  }
  // fixed[0] is the start. Without it held, the date would be a mere starting point of the search,
  // which the option does not offer.
  if (!o.start.empty() && !o.fixed[0]) {
    say(err, "%s", _("--fit-start is the date held by --fit-fixed start"));
    return false;
  }
  if (o.timeline_given && o.measures_given) {
    say(err, "%s", _("--measure and --scenario give the periods: leave --fit-measures out"));
    return false;
  }
  if (o.timeline_given && o.q_given) {
    say(err, "%s",
        _("the first period of --measure or --scenario is the quarantine: leave --quarantine, "
          "--q-date and --q-length out"));
    return false;
  }
  if (o.scenario_given && o.params_given) {
    say(err, "%s", _("--scenario holds the parameter set: leave --params out"));
    return false;
  }
  // The built-in deaths are fitted with the measures France took, unless
  // the quarantine or the periods are the user's own.
  if (!o.measures_given && o.data.empty() && !o.q_given && !o.timeline_given)
    o.measures_2020 = true;
  // With the measures of 2020 the national deaths are compared by default:
  // fitted to every department's, the run's first cases seed epidemics in
  // departments that recorded almost no deaths, and the fit answers with a
  // far larger epidemic everywhere (most of France infected by July).
  if (o.measures_2020 && !o.level_given)
    o.level = FIT_NATIONAL;
  // The values are compared, not whether the options were given: --quarantine full or --q-length
  // 55 beside --fit-measures 2020 passes, while --q-length 40 is refused.
  if (o.measures_2020 && (o.policy != FULL || o.q_date != "17/03/2020" || o.q_length != 55)) {
    say(err, "%s", _("--fit-measures 2020 holds the quarantine of 2020: leave --quarantine, --q-date and --q-length out"));
    return false;
  }
  // run_fit fills the profiles in its intervals branch alone, and the band draws from them.
  if (o.band > 0 && !o.intervals) {
    say(err, "%s", _("--fit-band draws its values along the profiles of --fit-intervals"));
    return false;
  }
  // The flag is needed because `members` has a default: its value alone cannot tell whether the
  // user asked for it.
  if (o.members_given && o.method != FIT_STOCHASTIC) {
    say(err, "%s", _("--fit-members needs --fit-method stochastic"));
    return false;
  }
  return true;
}

// Returns 2 for what is refused before the search begins, and 1 for a failure after it: saving the
// fitted file, the forecast or writing the output. The fitted file is saved before the first row
// is printed.
int run_fit(const FitOptions &o, FILE *out, FILE *err) {
  if (!fit_available()) {
    say(err, "%s", _("this build has no fitting (it was built without NLopt)"));
    return 2;
  }
  DeathData data;
  if (o.data.empty()) {
    data = recorded_deaths_2020();
  } else {
    std::string why;
    if (!load_death_csv(o.data.c_str(), data, why)) {
      // TRANSLATORS: a file's name, then what is wrong with it.
      say(err, _("%s: %s"), o.data.c_str(), why.c_str());
      return 2;
    }
    // A warning is told but does not stop the fit, unlike a file that does not load.
    if (!data.warning.empty())
      say(err, _("%s: %s"), o.data.c_str(), data.warning.c_str());
  }
  ParamForm form;
  if (o.scenario_given)
    form = o.scenario_params;
  else if (!read_params(o.params, form, err))
    return 2;
  NumericParams numbers;
  form.stockage_valeurs(numbers, err);

  // The defaults come first and the options are laid over them. use_measures_2020 and use_timeline
  // must follow the plain quarantine options, since the periods they hold take the place of that
  // policy, date and length.
  FitSettings s = default_fit_settings(numbers, data);
  s.policy = o.policy;
  s.q_length = o.q_length;
  s.method = static_cast<FitMethod>(o.method);
  s.members = o.members;
  s.level = static_cast<FitLevel>(o.level);
  s.shape = static_cast<LethalityShape>(o.shape);
  parse_date(o.q_date.c_str(), s.q_date);
  for (int q = 0; q < 3; ++q)
    s.fixed[q] = o.fixed[q];
  if (o.measures_2020)
    use_measures_2020(s, data);
  if (o.timeline_given && !use_timeline(o.timeline, data, s, err))
    return 2;
  if (!o.start.empty()) {
    parse_iso_date(o.start.c_str(), s.initial.start);
    // Both ends are allowed: a start on the first data date passes, and so does one exactly
    // START_SEARCH_DAYS before it.
    if (s.initial.start < data.first_date - START_SEARCH_DAYS || s.initial.start > data.first_date) {
      say(err, _("--fit-start must lie from %s to %s, the %d days up to the first data date"),
          iso_date(data.first_date - START_SEARCH_DAYS).c_str(), iso_date(data.first_date).c_str(),
          START_SEARCH_DAYS);
      return 2;
    }
  }

  // Checked last, when every option has reached the settings, and before the long search.
  if (const char *fault = fit_settings_fault(s)) {
    say(err, _("cannot fit: %s"), fault);
    return 2;
  }
  if (s.method == FIT_DETERMINISTIC)
    std::fputs(_("torvane-sim: note: the model is stochastic and a deterministic fit of it is biased\n"
                 "(on stochastic data its intervals seldom hold the truth); --fit-method stochastic\n"
                 "fits the mean of the members, ten times the runs\n"),
               err);
  const FitResult r = fit_deaths(s, data);
  if (!o.out.empty()) {
    // The fitted values go into the form first, because both ways of saving below write the form:
    // fitted_scenario copies it and form.save writes it out.
    put_fit_in_form(form, numbers, r.best, s.shape);
    // A parameter file cannot hold the periods: with them the fitted run is a scenario.
    const std::string why =
        s.measures.count > 0 || o.timeline_given
            ? save_scenario_file(o.out, fitted_scenario(form, s, r.best, data.last_date))
            : save_safely(o.out, [&](FILE *f) -> std::string { return form.save(f) ? "" : std::strerror(errno); });
    if (!why.empty()) {
      say(err, "%s", why.c_str());
      return 1;
    }
  }
  // The search returns the best values, not their run, so what they imply is worked out anew here.
  const Implied implied = TrialRunner(s, data).implied(r.best);
  // Stays empty without --fit-intervals; the band below, its one reader, is refused by
  // parse_fit_options in that case.
  Profiles profiles;
  if (!o.intervals) {
    std::fprintf(out, "parameter,value\nstart,%s\ncontagion,%.4f\nlethality_76,%.2f\n",
                 iso_date(r.best.start).c_str(), r.best.contagion, r.best.lethality_76);
    for (int k = 0; k < s.measures.count; ++k)
      std::fprintf(out, "compliance_%d,%.4f\n", k + 1, r.best.compliance[k]);
    std::fprintf(out, "objective,%.6f\nruns,%ld\n", r.objective, r.runs);
    write_implied(out, implied, s.shape, "");
  } else {
    // Profiling starts from the best trial and its objective, so it has to follow the search.
    const Profiles p = profile_fit(s, data, r.best, r.objective);
    // A quantity held fixed has its value for both ends; an end cut by the
    // quantity's range is left empty: open.
    auto end_of = [&](const Profile &of, bool high, double value, int decimals) {
      // A held quantity is answered first, as it has no profile to read: a contagion held at 1
      // gives 1.0000 for both low and high.
      if (!of.fitted)
        return cell(value, decimals);
      if (high ? of.open_high : of.open_low)
        return std::string();
      return cell(high ? of.high : of.low, decimals);
    };
    auto end = [&](FitQuantity q, bool high, double value, int decimals) {
      return end_of(p.of[q], high, value, decimals);
    };
    const Profile &start = p.of[FIT_START];
    int first_day, last_day;
    // The profile's ends of the start date need not be whole days, while the row prints dates. A
    // held start passes its own date for both ends.
    covering_days(start.fitted ? start.low : r.best.start, start.fitted ? start.high : r.best.start, first_day,
                  last_day);
    // An open end prints as an empty cell, even though covering_days has given it a day.
    std::fprintf(out, "parameter,value,low,high\nstart,%s,%s,%s\n", iso_date(r.best.start).c_str(),
                 start.fitted && start.open_low ? "" : iso_date(first_day).c_str(),
                 start.fitted && start.open_high ? "" : iso_date(last_day).c_str());
    std::fprintf(out, "contagion,%.4f,%s,%s\n", r.best.contagion,
                 end(FIT_CONTAGION, false, r.best.contagion, 4).c_str(),
                 end(FIT_CONTAGION, true, r.best.contagion, 4).c_str());
    std::fprintf(out, "lethality_76,%.2f,%s,%s\n", r.best.lethality_76,
                 end(FIT_LETHALITY_76, false, r.best.lethality_76, 2).c_str(),
                 end(FIT_LETHALITY_76, true, r.best.lethality_76, 2).c_str());
    for (int k = 0; k < s.measures.count; ++k) {
      const double c = r.best.compliance[k];
      std::fprintf(out, "compliance_%d,%.4f,%s,%s\n", k + 1, c, end_of(p.compliance[k], false, c, 4).c_str(),
                   end_of(p.compliance[k], true, c, 4).c_str());
    }
    // The runs of the profiles are added to those of the search, so this count is larger than the
    // one printed without intervals. The two commas leave low and high empty.
    std::fprintf(out, "objective,%.6f,,\nruns,%ld,,\n", r.objective, r.runs + p.runs);
    write_implied(out, implied, s.shape, ",,");
    profiles = p;
  }
  if (o.forecast > 0) {
    Ensemble e;
    // The rows above are already printed when this fails, so `out` then holds the fit without its
    // spread, and the status is 1.
    if (!TrialRunner(s, data).forecast(r.best, o.forecast, e)) {
      say(err, "%s", _("the fitted values are outside those an ensemble runs"));
      return 1;
    }
    // The empty line parts two tables of different columns in one output; the band below does the
    // same.
    std::fputs("\n", out);
    write_spread_header(out, false);
    write_spread_rows(out, e, 0, false);
  }
  if (o.band > 0) {
    const ForecastBand band =
        forecast_band(s, data, trials_along_profiles(s, data, profiles, r.best, r.objective, o.band, s.seed),
                      data.first_date, forecast_end(s, data, r.best));
    std::fputs("\ndate,p5,p50,p95\n", out);
    // The arrays count days from band.from, so index 0 is that date and index 10 the date ten days
    // later.
    for (size_t d = 0; d < band.p5.size(); ++d)
      std::fprintf(out, "%s,%lld,%lld,%lld\n", iso_date(band.from + static_cast<int>(d)).c_str(), band.p5[d],
                   band.p50[d], band.p95[d]);
  }
  // The prints above are not checked one by one; the stream keeps its error flag, and this one
  // test at the end turns a lost write into status 1.
  return output_written(out, err) ? 0 : 1;
}

// The usage goes to `err` with status 2 after a bad command line, but to `out` when asked for,
// where it counts as the command's output and a failed write gives 1.
int fit_main(int argc, const char *const *argv, FILE *out, FILE *err) {
  FitOptions o;
  if (!parse_fit_options(argc, argv, o, err)) {
    std::fputs(fit_usage().c_str(), err);
    return 2;
  }
  if (o.help) {
    std::fputs(fit_usage().c_str(), out);
    return output_written(out, err) ? 0 : 1;
  }
  return run_fit(o, out, err);
}
