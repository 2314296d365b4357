// Measures over time: periods of a quarantine policy, each with its days,
// the share of people who keep to it and the departments it covers.
//
// The first period is the one the sliders, the Methods menu and the
// runner's --quarantine/--q-start/--q-length set: a run takes its policy,
// start and length from there (Zone::type_conf, each zone's debut_conf and
// duree_conf), and its compliance and departments from here.
#pragma once

#include <bitset>
#include <cstddef>

#include "model/policies.h"
#include "model/territory.h"

constexpr int MAX_PERIODS = 32; ///< periods a scenario may hold

struct Period {
  int policy = NO_QUARANTINE;
  int start = 0;            ///< first day under the measure, days after the run's start
  int length = 0;           ///< days
  float compliance = 1.0f;  ///< share of people who keep to it, 0..1
  bool everywhere = true;   ///< every department, or those of `depts`
  std::bitset<NB_DEPTS> depts; ///< department indices covered when not everywhere

  int end() const { return start + length; }
  bool covers(int zone) const { return everywhere || depts.test(static_cast<std::size_t>(zone)); }
  /// Whether the period is in force over `zone` on day `d` (the day boundary
  /// ending day d switches it on).
  bool in_force(int zone, int d) const {
    return compliance > 0 && policy != NO_QUARANTINE && start <= d && d < end() && covers(zone);
  }
};

/// The periods of a scenario, the first as above. Trivially copyable: runs
/// and threads take it by value.
struct Measures {
  int count = 0;
  Period period[MAX_PERIODS];
};

/// Whether the measures are the specified single quarantine: at most one
/// period, over every department, kept by everyone. Runs then switch
/// quarantines exactly as without measures.
bool single_quarantine(const Measures &m);

/// The measures with their first period set to `policy` from day `start`
/// for `length` days (the sliders and the Methods menu), adding it when
/// there is none.
Measures with_first_period(Measures m, int policy, int start, int length);

/// The index of the period in force over `zone` on day `d`, or -1. The first
/// period wins where another overlaps it.
int period_in_force(const Measures &m, int zone, int d);

/// A zone's quarantine state for the coming day.
struct MeasureState {
  int conf;         ///< a Policy
  float compliance; ///< share of the people keeping to it
};

/// The state of `zone` after the day boundary ending day `d`: the period in
/// force there, the first with policy `type_conf` over the zone's own
/// `first_start` and `first_length`; else no quarantine.
MeasureState measure_state(const Measures &m, int type_conf, int first_start, int first_length,
                           int zone, int d);

/// Checks the periods against each other and a run of `days` days: a known
/// policy, a start from day 0, a length of at least one day ending within the
/// run, a compliance in 0..1, no two periods over the same department and
/// day; periods that are never in force (no quarantine, or kept by nobody)
/// clash with none, and the days of a period of no quarantine are not
/// checked. Returns null when sound, else a message (in `buf`) naming the period
/// (1-based).
const char *measures_fault(const Measures &m, int days, char *buf, std::size_t size);
