// The ensemble options of torvane-sim.
#include "cli/ensemble_cli.h"

#include <cstring>

#include "cli/cli_inputs.h"
#include "cli/cli_messages.h"
#include "cli/cli_numbers.h"
#include "i18n/i18n.h"
#include "model/ensemble_csv.h"
#include "model/territory.h"

namespace {

constexpr int MAX_THREADS = 1024;

} // namespace

// An argument that is no ensemble option returns `other` before next_value is called, so `i` has
// not moved and the caller can still try it as something else.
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
  const char *v = next_value(argc, argv, i, err);
  if (!v)
    return OptionParse::bad;
  // `seeded` takes the result of the parse itself: a seed that does not read is not counted as
  // given.
  bool ok;
  if (ensemble)
    ok = parse_int(v, 1, ENSEMBLE_MAX_MEMBERS, e.members);
  else if (threads)
    ok = parse_int(v, 1, MAX_THREADS, e.threads);
  else
    ok = e.seeded = parse_uint64(v, e.seed);
  if (!ok) {
    say(err, _("bad value '%s' for %s"), v, a);
    return OptionParse::bad;
  }
  return OptionParse::taken;
}

// The first test that fits decides the one message. Once `members` is 0 and --members is absent
// the answer is true, so the tests below concern real ensembles: a deterministic run with --repeat
// and no --ensemble passes.
bool check_ensemble_options(const EnsembleOptions &e, bool stochastic, bool mean, bool repeat_given,
                            int dept, FILE *err) {
  const char *refused = nullptr;
  if (e.list_members && e.members == 0)
    refused = _("--members needs --ensemble");
  else if (e.members == 0)
    return true;
  else if (!stochastic)
    refused = _("--ensemble makes stochastic runs: it cannot be used with --method deterministic");
  else if (mean)
    refused = _("--ensemble cannot be used with --mean");
  else if (repeat_given)
    refused = _("--ensemble cannot be used with --repeat");
  else if (e.list_members && dept == ALL_DEPTS)
    refused = _("--members takes the country or one department, not --dept all");
  // The translated text goes through "%s", so that a percent sign in it is not read as a
  // conversion.
  if (refused)
    say(err, "%s", refused);
  return !refused;
}

EnsembleSettings ensemble_settings(const EnsembleOptions &e, const int *init_ctg_z, int q_start,
                                   int q_length) {
  EnsembleSettings s;
  set_member_runs(e, init_ctg_z, s);
  s.q_start = q_start;
  s.q_length = q_length;
  return s;
}

const char *ensemble_declined() {
  return _("the model's settings are outside those an ensemble runs");
}

int print_ensemble(const EnsembleOptions &e, Zone **zones, const int *init_ctg_z, int q_start,
                   int q_length, int dept, bool r_eff, FILE *out, FILE *err) {
  if (write_ensemble_csv(out, zones, ensemble_settings(e, init_ctg_z, q_start, q_length), dept,
                         e.list_members, r_eff))
    return 0;
  // False has two causes. When the stream's error flag is set the write failed; otherwise the
  // settings were declined, and that is the case told here. The status is 1 for both.
  if (!std::ferror(out))
    say(err, "%s", ensemble_declined());
  return 1;
}
