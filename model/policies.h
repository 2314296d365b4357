// The quarantine policies and all that tells one from another: a new policy
// is a row of this table; the model, the runner, the menus, the fit and the
// planner read it.
#pragma once

#include <cstring>

#include "i18n/i18n.h"
#include "model/territory.h"

/// The policies, in the order of the table's rows (a zone's `conf`).
enum Policy : int { NO_QUARANTINE, SOFT, FULL, POLICIES_END };
constexpr int NB_POLICIES = POLICIES_END;

/// Where people are: the index of Zone::pr_inf.
enum Location : int { HOME, WORK, TRANSPORT, NB_LOCATIONS };

constexpr int HOURS_A_DAY = 24;

/// Where each age bracket is at each hour of the day.
struct Schedule {
  signed char at[NB_TRANCHES][HOURS_A_DAY];
};

/// A day written as 24 letters, one per hour: h home, w work, t transport.
constexpr Location location_letter(char c) { return c == 'w' ? WORK : c == 't' ? TRANSPORT : HOME; }

/// A schedule with `day[k]` for bracket k.
constexpr Schedule by_bracket(const char *const (&day)[NB_TRANCHES]) {
  Schedule s{};
  for (int k = 0; k < NB_TRANCHES; ++k)
    for (int h = 0; h < HOURS_A_DAY; ++h)
      s.at[k][h] = static_cast<signed char>(location_letter(day[k][h]));
  return s;
}

/// A schedule with the same day for every bracket.
constexpr Schedule every_bracket(const char *day) { return by_bracket({day, day, day, day}); }

struct PolicyInfo {
  const char *runner_name; ///< in the runner's options and files
  const char *shown_name;  ///< in the fit's and the planner's choices
  const char *menu_label;  ///< its Methods menu entry
  char menu_key;           ///< with Ctrl (Command), the entry's shortcut
  Schedule schedule;
  bool local_travel; ///< whether its zones send travellers within their region
};

inline constexpr PolicyInfo POLICY_TABLE[] = {
    {"none", N_("none"), N_("&None"), 'n', every_bracket("hhhhhhhhhhhhhtwwwwwwwwwt"), true},
    {"soft", N_("soft"), N_("S&oft Quarantine "), 'o', every_bracket("hhhhhhhhhhhhhhwwwhhwwwwh"),
     false},
    {"full", N_("full"), N_("&Full Quarantine"), 'f', every_bracket("hhhhhhhhhhhhhhwhhhhhhhhh"),
     false},
};
static_assert(sizeof POLICY_TABLE / sizeof POLICY_TABLE[0] == NB_POLICIES, "one row per policy");

/// Whether `p` names a row of the table.
constexpr bool is_policy(int p) { return p >= 0 && p < NB_POLICIES; }

/// Where bracket `k` is at hour of the day `h` under policy `p`.
static inline Location location_of(int p, int k, int h) {
  return static_cast<Location>(POLICY_TABLE[p].schedule.at[k][h]);
}

/// The location of every bracket is at hour `h` under policy `p`, or NB_LOCATIONS when
/// the brackets are in different locations.
static inline int common_location(int p, int h) {
  const Schedule &s = POLICY_TABLE[p].schedule;
  for (int k = 1; k < NB_TRANCHES; ++k)
    if (s.at[k][h] != s.at[0][h])
      return NB_LOCATIONS;
  return s.at[0][h];
}

/// Whether every bracket is in the same place at hours `a` and `b` under
/// every policy.
static inline bool same_places(int a, int b) {
  for (int p = 0; p < NB_POLICIES; ++p)
    for (int k = 0; k < NB_TRANCHES; ++k)
      if (location_of(p, k, a) != location_of(p, k, b))
        return false;
  return true;
}

/// The policy whose runner name is `name`, or -1.
inline int policy_named(const char *name) {
  for (int p = 0; p < NB_POLICIES; ++p)
    if (!std::strcmp(name, POLICY_TABLE[p].runner_name))
      return p;
  return -1;
}
