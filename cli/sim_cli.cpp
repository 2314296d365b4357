// torvane-sim: the model started as the program starts it, driven from the
// command line, its daily series printed as CSV.
#include "cli/sim_cli.h"

#include <climits>
#include <cstring>

#include "cli/cli_inputs.h"
#include "cli/cli_numbers.h"
#include "model/ensemble.h"
#include "model/network.h"
#include "model/run.h"
#include "model/series_csv.h"
#include "model/territory.h"
#include "model/zone.h"
#include "params/param_file.h"
#include "params/param_form.h"

const char *sim_usage() {
  return "usage: torvane-sim [--method stochastic|deterministic] [--quarantine none|soft|full]\n"
         "                   [--q-start N] [--q-length N] [--params FILE] [--days N]\n"
         "                   [--mean] [--repeat K] [--dept CODE|all]\n"
         "                   [--seed S] [--ensemble N [--members] [--threads K]]\n"
         "       torvane-sim --help | --version\n"
         "Runs the epidemic model and prints its daily series as CSV.\n";
}

bool parse_sim_options(int argc, const char *const *argv, SimOptions &o, FILE *err) {
  for (int i = 1; i < argc; ++i) {
    const char *a = argv[i];
    if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
      o.help = true;
      continue;
    }
    if (!std::strcmp(a, "--version")) {
      o.version = true;
      continue;
    }
    switch (parse_ensemble_option(argc, argv, i, o.ensemble, err)) {
    case OptionParse::taken:
      continue;
    case OptionParse::bad:
      return false;
    case OptionParse::other:
      break;
    }
    if (!std::strcmp(a, "--mean")) {
      o.mean = true;
      continue;
    }
    static const char *const with_value[] = {"--method", "--quarantine", "--q-start", "--q-length",
                                             "--params", "--days",       "--repeat",  "--dept"};
    const char *v = option_value(argc, argv, i, with_value, 8, err);
    if (!v)
      return false;
    bool ok = true;
    if (!std::strcmp(a, "--method")) {
      ok = !std::strcmp(v, "stochastic") || !std::strcmp(v, "deterministic");
      o.stochastic = !std::strcmp(v, "stochastic");
    } else if (!std::strcmp(a, "--quarantine")) {
      ok = parse_quarantine(v, o.quarantine);
    } else if (!std::strcmp(a, "--q-start")) {
      ok = parse_int(v, 0, 180, o.q_start);
    } else if (!std::strcmp(a, "--q-length")) {
      ok = parse_int(v, 1, 90, o.q_length);
    } else if (!std::strcmp(a, "--params")) {
      o.params = v;
    } else if (!std::strcmp(a, "--days")) {
      ok = parse_int(v, 1, INT_MAX, o.days);
    } else if (!std::strcmp(a, "--repeat")) {
      ok = parse_int(v, 1, MAX_REPEAT, o.repeat);
      o.repeat_given = true;
    } else if (!std::strcmp(v, "all")) {
      o.dept = ALL_DEPTS;
    } else {
      o.dept = dept_index(v);
      ok = o.dept >= 0;
    }
    if (!ok) {
      std::fprintf(err, "torvane-sim: bad value '%s' for %s\n", v, a);
      return false;
    }
  }
  return check_ensemble_options(o.ensemble, o.stochastic, o.mean, o.repeat_given, o.dept, err);
}

int run_sim(const SimOptions &o, FILE *out, FILE *err) {
  ParamForm form;
  if (!read_params(o.params, form, err))
    return 2;
  NumericParams numbers;
  form.stockage_valeurs(numbers);
  copy_to_model(numbers);
  if (o.days != -1) {
    duree_sim = o.days < 1 ? 1 : o.days > MAX_SIM_DAYS ? MAX_SIM_DAYS : o.days;
    if (duree_sim != o.days)
      std::fprintf(err, "--days: %d is out of 1..%d, using %d\n", o.days, MAX_SIM_DAYS, duree_sim);
  }
  Zone::stoch = o.stochastic;
  Zone::type_conf = o.quarantine;
  // Built once per process, like the program does at start-up.
  static Zone **zones = build_network();
  if (o.ensemble.members > 0) {
    const int status = print_ensemble(o.ensemble, zones, numbers.init_ctg_z, o.q_start, o.q_length,
                                      o.dept, out, err);
    return output_written(out, err) ? status : 1;
  }
  if (o.ensemble.seeded)
    start_as_member(o.ensemble.seed, 0);

  int last = -1;
  for (int r = 0; r < o.repeat; ++r) {
    if (o.mean) {
      last = mean_of_10(zones, numbers.init_ctg_z, o.q_start, o.q_length, duree_sim);
    } else {
      prepare_run(zones, numbers.init_ctg_z, o.q_start, o.q_length);
      last = simulation(zones, duree_sim);
    }
  }

  write_series_csv(out, zones, o.dept, last);
  return output_written(out, err) ? 0 : 1;
}
