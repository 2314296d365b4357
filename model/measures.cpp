// The periods of measures: the first from the sliders, the checks of a timeline.
#include "model/measures.h"

#include <cstdio>

#include "i18n/i18n.h"

// Looks up and checks the first `count` entries of a fixed array of periods. A day's lookup scans
// them in index order, so the lowest index wins an overlap. measure_state takes the first period's
// policy and days from its caller rather than from the array, while with_first_period writes them
// into a copy. measures_fault returns at the first fault, testing each period alone before it
// compares pairs.
bool single_quarantine(const Measures &m) {
  if (m.count == 0)
    return true;
  const Period &p = m.period[0];
  return m.count == 1 && p.everywhere && p.compliance == 1.0f;
}

Measures with_first_period(Measures m, int policy, int start, int length) {
  // A period added here takes its compliance and departments from whatever slot 0 holds: by
  // default everyone, everywhere.
  if (m.count == 0)
    m.count = 1;
  m.period[0].policy = policy;
  m.period[0].start = start;
  m.period[0].length = length;
  return m;
}

int period_in_force(const Measures &m, int zone, int d) {
  for (int j = 0; j < m.count; ++j)
    if (m.period[j].in_force(zone, d))
      return j;
  return -1;
}

MeasureState measure_state(const Measures &m, int type_conf, int first_start, int first_length,
                           int zone, int d) {
  // With no periods, a default one (full compliance, every department) carries the caller's policy
  // and days, so the zone's own quarantine still applies.
  Period first = m.count > 0 ? m.period[0] : Period();
  first.policy = type_conf;
  first.start = first_start;
  first.length = first_length;
  if (first.in_force(zone, d))
    return {type_conf, first.compliance};
  // Starts at 1: period 0 was already tested with the caller's values, and its stored policy and
  // days must not count.
  for (int j = 1; j < m.count; ++j)
    if (m.period[j].in_force(zone, d))
      return {m.period[j].policy, m.period[j].compliance};
  return {NO_QUARANTINE, 1.0f};
}

namespace {

// The first department two periods share, or -1.
int shared_dept(const Period &a, const Period &b) {
  for (int i = 0; i < NB_DEPTS; ++i)
    if (a.covers(i) && b.covers(i))
      return i;
  return -1;
}

} // namespace

const char *measures_fault(const Measures &m, int days, char *buf, std::size_t size) {
  if (m.count < 0 || m.count > MAX_PERIODS) {
    std::snprintf(buf, size, _("at most %d periods of measures"), MAX_PERIODS);
    return buf;
  }
  for (int j = 0; j < m.count; ++j) {
    const Period &p = m.period[j];
    const char *fault = nullptr;
    // A period of no quarantine is never in force: its days do not matter.
    const bool days_matter = p.policy != NO_QUARANTINE;
    // The start is tested before the length, so days - p.start cannot overflow. With 100 days and
    // a start of 90, a length of 10 passes and 11 fails. The negated compliance test also catches
    // NaN.
    if (!is_policy(p.policy))
      fault = _("unknown policy");
    else if (days_matter && (p.start < 0 || p.start >= days))
      fault = _("its first day is outside the run");
    else if (days_matter && (p.length < 1 || p.length > days - p.start))
      fault = _("its length runs past the end of the run");
    else if (!(p.compliance >= 0 && p.compliance <= 1))
      fault = _("its compliance is outside 0-100 %");
    else if (!p.everywhere && p.depts.none())
      fault = _("it covers no department");
    if (fault) {
      std::snprintf(buf, size, _("period %d: %s"), j + 1, fault);
      return buf;
    }
  }
  for (int j = 0; j < m.count; ++j)
    for (int k = j + 1; k < m.count; ++k) {
      const Period &a = m.period[j], &b = m.period[k];
      // Only periods that can be in force may clash.
      const auto never = [](const Period &p) { return p.policy == NO_QUARANTINE || p.compliance == 0; };
      // end() is exclusive: days 0..9 and a start on day 10 do not clash.
      if (never(a) || never(b) || a.start >= b.end() || b.start >= a.end())
        continue;
      const int dept = shared_dept(a, b);
      if (dept < 0)
        continue;
      const int day = a.start > b.start ? a.start : b.start;
      std::snprintf(buf, size, _("periods %d and %d both cover department %s on day %d"), j + 1,
                    k + 1, official_code(dept), day);
      return buf;
    }
  return nullptr;
}
