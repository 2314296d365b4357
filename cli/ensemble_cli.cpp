// The ensemble options of torvane-sim.
#include "cli/ensemble_cli.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "cli/cli_numbers.h"
#include "model/ensemble_csv.h"
#include "model/run.h"
#include "model/territory.h"

namespace {

constexpr int MAX_THREADS = 1024;

// Digits only: strtoull would take a sign and wrap "-1" around.
bool parse_seed(const char *s, uint64_t &out) {
  if (*s < '0' || *s > '9')
    return false;
  errno = 0;
  char *end = nullptr;
  const unsigned long long v = std::strtoull(s, &end, 10);
  if (errno != 0 || *end != '\0')
    return false;
  out = v;
  return true;
}

} // namespace

OptionParse parse_ensemble_option(int argc, const char *const *argv, int &i, EnsembleOptions &e,
                                  FILE *err) {
  const char *a = argv[i];
  if (!std::strcmp(a, "--members")) {
    e.list_members = true;
    return OptionParse::taken;
  }
  const bool ensemble = !std::strcmp(a, "--ensemble"), seed = !std::strcmp(a, "--seed"),
             threads = !std::strcmp(a, "--threads");
  if (!ensemble && !seed && !threads)
    return OptionParse::other;
  if (i + 1 >= argc) {
    std::fprintf(err, "torvane-sim: %s needs a value\n", a);
    return OptionParse::bad;
  }
  const char *v = argv[++i];
  bool ok;
  if (ensemble)
    ok = parse_int(v, 1, ENSEMBLE_MAX_MEMBERS, e.members);
  else if (threads)
    ok = parse_int(v, 1, MAX_THREADS, e.threads);
  else
    ok = e.seeded = parse_seed(v, e.seed);
  if (!ok) {
    std::fprintf(err, "torvane-sim: bad value '%s' for %s\n", v, a);
    return OptionParse::bad;
  }
  return OptionParse::taken;
}

bool check_ensemble_options(const EnsembleOptions &e, bool stochastic, bool mean, bool repeat_given,
                            int dept, FILE *err) {
  const char *refused = nullptr;
  if (e.list_members && e.members == 0)
    refused = "--members needs --ensemble";
  else if (e.members == 0)
    return true;
  else if (!stochastic)
    refused = "--ensemble makes stochastic runs: it cannot be used with --method deterministic";
  else if (mean)
    refused = "--ensemble cannot be used with --mean";
  else if (repeat_given)
    refused = "--ensemble cannot be used with --repeat";
  else if (e.list_members && dept == ALL_DEPTS)
    refused = "--members takes the country or one department, not --dept all";
  if (refused)
    std::fprintf(err, "torvane-sim: %s\n", refused);
  return !refused;
}

int print_ensemble(const EnsembleOptions &e, Zone **zones, const int *init_ctg_z, int q_start,
                   int q_length, int dept, FILE *out, FILE *err) {
  EnsembleSettings s;
  s.members = e.members;
  s.seed = e.seed;
  s.threads = e.threads;
  s.init_ctg_z = init_ctg_z;
  s.q_start = q_start;
  s.q_length = q_length;
  s.days = duree_sim;
  if (write_ensemble_csv(out, zones, s, dept, e.list_members))
    return 0;
  if (!std::ferror(out))
    std::fputs("torvane-sim: the model's settings are outside those an ensemble runs\n", err);
  return 1;
}
