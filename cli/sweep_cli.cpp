// The sweep options of torvane-sim.
#include "cli/sweep_cli.h"

#include <cstring>

#include "cli/cli_inputs.h"
#include "cli/cli_messages.h"
#include "cli/cli_numbers.h"
#include "model/policies.h"
#include "i18n/i18n.h"
#include "model/sweep_csv.h"
#include "model/territory.h"

namespace {

// "A:B:STEP", each a whole number in digits; the range check tells what is
// wrong with the numbers.
bool parse_range(const char *text, DayRange &r) {
  // Each part holds at most 15 characters and its terminator; a longer one is refused, not cut.
  char part[3][16];
  int n = 0;
  // `n` is the index of the part being read, so it is 2 when "0:180:5" runs out of colons.
  for (const char *p = text;; ++n) {
    const char *colon = std::strchr(p, ':');
    const size_t len = colon ? static_cast<size_t>(colon - p) : std::strlen(p);
    // The test on `n` comes before the copy: a fourth part would be written past the end of
    // `part`.
    if (n >= 3 || len >= sizeof part[n])
      return false;
    std::memcpy(part[n], p, len);
    part[n][len] = '\0';
    if (!colon)
      break;
    p = colon + 1;
  }
  // With fewer than three parts, as in "0:180" (n is 1), the && stops before any unfilled buffer
  // is read. The bounds are far wider than a grid needs, so that a start of 400 still parses and
  // is left to sweep_grid_error.
  return n == 2 && parse_int(part[0], -100000, 100000, r.first) &&
         parse_int(part[1], -100000, 100000, r.last) && parse_int(part[2], -100000, 100000, r.step);
}

} // namespace

// A null help keeps an option in the synopsis but out of the option list. --rank has depth 1, so
// its bracket closes inside that of --front, the entry just before it; putting an entry between
// them would change the nesting.
std::vector<UsageOption> sweep_options() {
  return {
      {"--sweep", "", N_("plans a quarantine: one row per start and length of a grid, the baseline first"), 0, false,
       false, true},
      {"--quarantine", policy_choices(false), nullptr},
      {"--q-starts", N_("A:B:STEP"), N_("the quarantine starts of the grid, in days; 0:180:5 by default")},
      {"--q-lengths", N_("A:B:STEP"), N_("the quarantine lengths of the grid, in days; 5:90:5 by default"), 0, true},
      {"--ensemble", "M", nullptr},
      {"--seed", "S", nullptr},
      {"--threads", "K", nullptr},
      {"--front", "", N_("only the Pareto front: days of quarantine against deaths"), 0, true},
      {"--rank", "p50|mean|p95", N_("the deaths figure the front weighs; p50 by default"), 1},
      {"--dept", "CODE", nullptr},
      {"--params", N_("FILE"), nullptr},
      {"--days", "N", nullptr, 0, true},
  };
}

// Answers `other` without touching `i` or `s` when the argument is none of its own, so that the
// caller can still offer it elsewhere. Rules between options are left to check_sweep_options,
// since they may come in any order.
OptionParse parse_sweep_option(int argc, const char *const *argv, int &i, SweepOptions &s,
                               FILE *err) {
  const char *a = argv[i];
  if (!std::strcmp(a, "--sweep")) {
    s.on = true;
    return OptionParse::taken;
  }
  if (!std::strcmp(a, "--front")) {
    s.front = true;
    return OptionParse::taken;
  }
  const bool starts = !std::strcmp(a, "--q-starts"), lengths = !std::strcmp(a, "--q-lengths");
  const bool rank = !std::strcmp(a, "--rank");
  if (!starts && !lengths && !rank)
    return OptionParse::other;
  const char *v = next_value(argc, argv, i, err);
  if (!v)
    return OptionParse::bad;
  if (rank) {
    s.rank_given = true;
    if (parse_sweep_rank(v, s.rank))
      return OptionParse::taken;
    std::fprintf(err, _("torvane-sim: bad value '%s' for --rank (expected p50, mean or p95)\n"), v);
    return OptionParse::bad;
  }
  // Noted apart from the values: a range typed the same as the default must still be refused
  // without --sweep.
  s.ranges_given = true;
  if (!parse_range(v, starts ? s.starts : s.lengths)) {
    say(err, _("bad value '%s' for %s (expected A:B:STEP)"), v, a);
    return OptionParse::bad;
  }
  return OptionParse::taken;
}

// The first rule broken gives the message. The two branches on `s.on` come first, so the later
// ones apply to a sweep only, and the grid itself is checked last.
bool check_sweep_options(const SweepOptions &s, int quarantine, bool quarantine_given, bool mean,
                         bool repeat_given, const EnsembleOptions &e, int dept, FILE *err) {
  const char *refused = nullptr;
  if (!s.on && (s.front || s.ranges_given || s.rank_given))
    refused = _("--front, --rank, --q-starts and --q-lengths need --sweep");
  else if (!s.on)
    return true;
  else if (s.rank_given && !s.front)
    refused = _("--rank orders the front: it needs --front");
  else if (quarantine_given && quarantine == NO_QUARANTINE)
    refused = _("--sweep plans a quarantine: --quarantine is soft or full");
  else if (mean || repeat_given)
    refused = _("--sweep cannot be used with --mean or --repeat");
  else if (e.list_members)
    refused = _("--sweep cannot be used with --members");
  else if (dept == ALL_DEPTS)
    refused = _("--sweep takes the country or one department, not --dept all");
  else
    refused = sweep_grid_error(s.starts, s.lengths);
  if (refused)
    refused = _(refused);
  if (refused)
    say(err, "%s", refused);
  return !refused;
}

// Without --quarantine the value passed in is still the options' default, 0 for none, which a
// sweep cannot plan; `quarantine_given` is what turns that into full.
SweepSettings sweep_settings(const SweepOptions &o, int quarantine, bool quarantine_given,
                             const EnsembleOptions &e, int dept, const int *init_ctg_z) {
  SweepSettings s;
  set_member_runs(e, init_ctg_z, s);
  s.policy = quarantine_given ? quarantine : FULL;
  s.starts = o.starts;
  s.lengths = o.lengths;
  s.area = dept;
  return s;
}

const char *sweep_declined() {
  return _("the model's settings are outside those a sweep runs");
}

// The rows are written only after the whole sweep has run, so a declined one returns 1 with
// nothing from here on `out`.
int print_sweep(const SweepOptions &o, int quarantine, bool quarantine_given, const EnsembleOptions &e,
                int dept, const int *init_ctg_z, FILE *out, FILE *err) {
  Sweep sweep(sweep_settings(o, quarantine, quarantine_given, e, dept, init_ctg_z));
  if (!sweep.run()) {
    say(err, "%s", sweep_declined());
    return 1;
  }
  write_sweep_csv(out, sweep, o.front, o.rank);
  return 0;
}
