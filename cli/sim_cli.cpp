// torvane-sim: the model started as the program starts it, driven from the
// command line, its daily series printed as CSV.
#include "cli/sim_cli.h"

#include <climits>
#include <cstring>

#include "cli/cli_inputs.h"
#include "cli/cli_messages.h"
#include "cli/cli_numbers.h"
#include "cli/sweep_cli.h"
#include "cli/usage_table.h"
#include "i18n/i18n.h"
#include "model/ensemble.h"
#include "model/network.h"
#include "model/run.h"
#include "model/series_csv.h"
#include "model/territory.h"
#include "model/zone.h"
#include "params/param_file.h"
#include "params/param_form.h"
#include "params/scenario_file.h"

namespace {

// The options of a run, an ensemble and a set of measures, in the synopsis' order.
std::vector<UsageOption> run_options() {
  return {
      {"--method", "stochastic|deterministic", N_("the simulation method; stochastic by default")},
      {"--quarantine", policy_choices(true), N_("the quarantine policy; none by default")},
      {"--q-start", "N", N_("the day the quarantine starts, 0 to 180; 66 by default"), 0, true},
      {"--q-length", "N", N_("the length of the quarantine in days, 1 to 90; 55 by default")},
      {"--params", N_("FILE"), N_("a parameter file, as the Options dialog saves it, read over the defaults")},
      {"--days", "N", N_("the length of the simulation in days, at most 1500")},
      {"--mean", "", N_("the mean of ten runs instead of one run"), 0, true},
      {"--repeat", "K", N_("performs the command K times (1 to 10000) and prints the last")},
      {"--dept", "CODE|all", N_("one department by its code, or every department, instead of the country")},
      {"--r-eff", "", N_("adds a last column r_eff, the reproduction number R(t)")},
      {"--seed", "S", N_("where the random numbers start, an unsigned 64-bit number"), 0, true},
      // xgettext:no-c-format
      {"--ensemble", "N", N_("N stochastic runs (1 to 10000), their mean and 5, 50 and 95 % quantiles")},
      {"--members", "", N_("with --ensemble, every member's daily series instead of their spread"), 1},
      {"--threads", "K", N_("the threads the members or the cells run on (1 to 1024)"), 1},
      {"--measure", N_("POLICY:START:LENGTH[:COMPLIANCE[:DEPTS]]"),
       N_("a period of measures, repeatable: departments joined by +, compliance in percent"), 0, true, true},
      {"--scenario", N_("FILE"), N_("a scenario file, as File > Save scenario... writes it"), 0, true},
  };
}

} // namespace

std::string sim_usage() {
  // Each table feeds both the synopsis and the list of descriptions, so an option is described in
  // one place.
  const std::vector<UsageOption> run = run_options(), sweep = sweep_options();
  return usage_synopsis(usage_lead(), 19, run) +
         usage_synopsis("       torvane-sim", 19, sweep) + "       torvane-sim --help | --version\n" +
         _("Runs the epidemic model and prints its daily series as CSV.\n") + usage_option_list(run) +
         usage_option_list(sweep);
}

namespace {

// Options that some commands take and others would silently pass over.
bool check_applies(const SimOptions &o, FILE *err) {
  // The first conflict found is the one told. This runs after the whole command line is read, so
  // the order of the options does not matter here.
  const char *refused = nullptr;
  if (o.sweep.on && o.q_day_given)
    refused = _("--sweep runs a grid of starts and lengths: give it --q-starts and --q-lengths, "
                "not --q-start or --q-length");
  else if (o.sweep.on && o.r_eff)
    refused = _("--sweep cannot be used with --r-eff");
  else if (o.sweep.on && o.ensemble.seeded && o.ensemble.members == 0)
    refused = _("--seed with --sweep needs --ensemble: without it every cell is a deterministic run");
  else if (o.ensemble.threads > 0 && o.ensemble.members == 0 && !o.sweep.on)
    refused = _("--threads applies to --ensemble and --sweep only");
  if (refused)
    say(err, "%s", refused);
  return !refused;
}

// Reads the scenario file `path` into `o` in place of the options before it.
bool take_scenario(const char *path, SimOptions &o, FILE *err) {
  // Read into a local first: a file that fails to load leaves the options as they were. Once it
  // loads, it replaces the options it covers, while later options still override it; --dept,
  // --r-eff, --mean, --repeat, --threads and the sweep's options are left alone.
  Scenario s;
  const std::string why = load_scenario_file(path, s);
  if (!why.empty()) {
    say(err, "%s", why.c_str());
    return false;
  }
  const SimOptions defaults;
  const Measures &m = s.measures;
  o.form = s.params;
  // Makes set_up_model use this form instead of reading a parameter file; a --params after the
  // scenario turns it off again.
  o.params_from_scenario = true;
  o.params.clear();
  // A --days before --scenario is dropped, one after it is kept.
  o.days = defaults.days;
  o.stochastic = s.stochastic;
  // The scenario's first period is mirrored in the quarantine options, so that a later
  // --quarantine, --q-start or --q-length changes just its own part; first_period then hands the
  // result back to the timeline.
  o.quarantine = m.count ? m.period[0].policy : defaults.quarantine;
  o.quarantine_given = m.count > 0;
  o.q_start = m.count ? m.period[0].start : defaults.q_start;
  o.q_length = m.count ? m.period[0].length : defaults.q_length;
  // Quarantine options given before the scenario have been replaced, so they must no longer count
  // as a conflict with a first --measure or with --sweep.
  o.q_day_given = o.q_option_given = false;
  // Any --measure before the scenario is dropped too. If the scenario has no periods, the next
  // --measure becomes the first one.
  o.timeline = TimelineOptions{m, false, s.has_start_date, s.start_date};
  o.ensemble.seeded = s.seeded;
  o.ensemble.seed = s.seed;
  o.ensemble.members = s.members;
  return true;
}

// The first period: a first --measure's, or the quarantine options' days
// and policy over a scenario's.
void first_period(SimOptions &o) {
  // Keeps the quarantine options and the timeline's first period equal, since the runs take their
  // start and length from the options. With a scenario period of start 66 and length 55 followed
  // by --q-start 40, with_first_period is handed start 40 and length 55. An empty timeline stays
  // empty and the quarantine options stand alone.
  TimelineOptions &t = o.timeline;
  if (t.measures.count == 0)
    return;
  if (t.first_from_measure) {
    const Period &first = t.measures.period[0];
    o.quarantine = first.policy;
    o.quarantine_given = true;
    o.q_start = first.start;
    o.q_length = first.length;
  }
  t.measures = with_first_period(t.measures, o.quarantine, o.q_start, o.q_length);
}

} // namespace

bool parse_sim_options(int argc, const char *const *argv, SimOptions &o, FILE *err) {
  for (int i = 1; i < argc; ++i) {
    const char *a = argv[i];
    if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
      // Parsing goes on after --help and --version, so a bad option further along still fails the
      // command.
      o.help = true;
      continue;
    }
    if (!std::strcmp(a, "--version")) {
      o.version = true;
      continue;
    }
    // The parsers are tried in turn: other passes the argument to the next one, bad ends the
    // parse, and taken means that i already stands on the option's last argument.
    OptionParse parsed = parse_ensemble_option(argc, argv, i, o.ensemble, err);
    if (parsed == OptionParse::other)
      parsed = parse_sweep_option(argc, argv, i, o.sweep, err);
    if (parsed == OptionParse::other)
      parsed = parse_measure_option(argc, argv, i, o.timeline, err);
    if (parsed == OptionParse::bad)
      return false;
    if (parsed == OptionParse::taken)
      continue;
    if (!std::strcmp(a, "--mean")) {
      o.mean = true;
      continue;
    }
    if (!std::strcmp(a, "--r-eff")) {
      o.r_eff = true;
      continue;
    }
    static const char *const with_value[] = {"--method", "--quarantine", "--q-start",
                                             "--q-length", "--params",   "--days",
                                             "--repeat", "--dept",       "--scenario"};
    // The 9 is the number of names in with_value and must change with it.
    const char *v = option_value(argc, argv, i, with_value, 9, err);
    if (!v)
      return false;
    bool ok = true;
    if (!std::strcmp(a, "--method")) {
      ok = !std::strcmp(v, "stochastic") || !std::strcmp(v, "deterministic");
      o.stochastic = !std::strcmp(v, "stochastic");
    } else if (!std::strcmp(a, "--quarantine")) {
      ok = o.quarantine_given = parse_quarantine(v, o.quarantine);
      // A policy alone leaves q_day_given unset, because a sweep accepts a policy but refuses a
      // start or a length. Each of the three options sets q_option_given, which conflicts with a
      // first --measure.
      o.q_option_given = true;
    } else if (!std::strcmp(a, "--q-start")) {
      ok = parse_int(v, 0, 180, o.q_start);
      o.q_day_given = o.q_option_given = true;
    } else if (!std::strcmp(a, "--q-length")) {
      ok = parse_int(v, 1, 90, o.q_length);
      o.q_day_given = o.q_option_given = true;
    } else if (!std::strcmp(a, "--params")) {
      if (!file_name_given(a, v, err))
        return false;
      // Replaces only the scenario's parameter set; its periods, method and seed remain.
      o.params = v;
      o.params_from_scenario = false;
    } else if (!std::strcmp(a, "--scenario")) {
      if (!file_name_given(a, v, err) || !take_scenario(v, o, err))
        return false;
    } else if (!std::strcmp(a, "--days")) {
      // The upper bound is left open here because set_up_model brings a long run down to
      // MAX_SIM_DAYS with a warning.
      ok = parse_int(v, 1, INT_MAX, o.days);
    } else if (!std::strcmp(a, "--repeat")) {
      ok = parse_int(v, 1, MAX_REPEAT, o.repeat);
      o.repeat_given = true;
    } else if (!std::strcmp(v, "all")) {
      // From here the value is tested, not the name, since --dept is the one option left. A name
      // added to with_value without a branch above would be read as a department.
      o.dept = ALL_DEPTS;
    } else {
      o.dept = dept_index(v);
      ok = o.dept >= 0;
    }
    if (!ok) {
      say(err, _("bad value '%s' for %s"), v, a);
      return false;
    }
  }
  // Must come before first_period, which would overwrite the quarantine options with the measure's
  // values instead of refusing the mix.
  if (!check_timeline(o.timeline, o.q_option_given, err))
    return false;
  first_period(o);
  // These checks need the policy that first_period has settled. They stop at the first failure, so
  // the later ones add no further message.
  return check_ensemble_options(o.ensemble, o.stochastic, o.mean, o.repeat_given, o.dept, err) &&
         check_sweep_options(o.sweep, o.quarantine, o.quarantine_given, o.mean, o.repeat_given,
                             o.ensemble, o.dept, err) &&
         check_applies(o, err);
}

Zone **sim_zones() {
  // Built once per process, like the program does at start-up.
  static Zone **zones = build_network();
  return zones;
}

bool set_up_model(const SimOptions &o, NumericParams &numbers, FILE *err) {
  ParamForm form = o.form;
  // A scenario's parameters are already in the form, so no file is read for them.
  if (!o.params_from_scenario && !read_params(o.params, form, err))
    return false;
  form.stockage_valeurs(numbers, err);
  copy_to_model(numbers);
  // -1 stands for no length given and leaves duree_sim as it is. Otherwise 0 becomes 1 and
  // MAX_SIM_DAYS + 5 becomes MAX_SIM_DAYS, with a warning but no failure.
  if (o.days != -1) {
    duree_sim = o.days < 1 ? 1 : o.days > MAX_SIM_DAYS ? MAX_SIM_DAYS : o.days;
    if (duree_sim != o.days)
      std::fprintf(err, _("--days: %d is out of 1..%d, using %d\n"), o.days, MAX_SIM_DAYS, duree_sim);
  }
  Zone::stoch = o.stochastic;
  Zone::type_conf = o.quarantine;
  // Comes after duree_sim is set, because the periods are checked against the length that will
  // really run.
  if (!set_model_measures(o.timeline.measures, o.sweep.on, duree_sim, err))
    return false;
  sim_zones();
  return true;
}

int run_model(const SimOptions &o, const NumericParams &numbers, FILE *out, FILE *err) {
  Zone **zones = sim_zones();
  // The sweep is tested first because it can carry ensemble settings of its own; testing the
  // members first would run a plain ensemble instead.
  if (o.sweep.on) {
    const int status = print_sweep(o.sweep, o.quarantine, o.quarantine_given, o.ensemble, o.dept,
                                   numbers.init_ctg_z, out, err);
    // A failed write gives 1 even when the runs themselves succeeded.
    return output_written(out, err) ? status : 1;
  }
  if (o.ensemble.members > 0) {
    const int status = print_ensemble(o.ensemble, zones, numbers.init_ctg_z, o.q_start, o.q_length,
                                      o.dept, o.r_eff, out, err);
    return output_written(out, err) ? status : 1;
  }
  // Done once, ahead of the loop and not at each repeat. Member 0 is the start used for a run
  // outside an ensemble.
  if (o.ensemble.seeded)
    start_as_member(o.ensemble.seed, 0);

  int last = -1;
  for (int r = 0; r < o.repeat; ++r) {
    if (o.mean) {
      // Each turn replaces last, so the rows written below come from the final repeat. mean_of_10
      // takes the starting values itself, whereas a single run needs prepare_run before
      // simulation.
      last = mean_of_10(zones, numbers.init_ctg_z, o.q_start, o.q_length, duree_sim);
    } else {
      prepare_run(zones, numbers.init_ctg_z, o.q_start, o.q_length);
      last = simulation(zones, duree_sim);
    }
  }

  write_series_csv(out, zones, o.dept, last, o.r_eff);
  return output_written(out, err) ? 0 : 1;
}

int run_sim(const SimOptions &o, FILE *out, FILE *err) {
  // Filled by set_up_model and passed on, since the runs need init_ctg_z from it. A model that
  // cannot be set up gives 2, apart from the 1 of a failed write.
  NumericParams numbers;
  if (!set_up_model(o, numbers, err))
    return 2;
  return run_model(o, numbers, out, err);
}
