// View > "Keep as reference" and "Clear reference": the curves draw the kept
// results dashed and the heading gives their national figure beside the shown one.
#include "app/reference.h"

#include <cstdio>
#include <cstdlib>

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/paired_difference.h"
#include "app/result_set.h"
#include "app/results.h"
#include "app/udata.h"
#include "params/failure_alert.h"

bool keep_reference(UData *ud) {
  if (!ud->has_run || real_results)
    return false;
  if (!ud->reference)
    ud->reference = new ResultSet;
  delete ud->reference_members;
  ud->reference_members = nullptr;
  if (ud->ensemble) {
    *ud->reference = ud->ensemble->set;
    ud->reference_members = new MemberTotals(ud->ensemble->members);
  } else {
    capture_run(*ud->reference, ud->zones, ud->last_day);
  }
  show_again(ud);
  return true;
}

const char *reference_suffix(const UData *ud, int day) {
  static char text[160];
  text[0] = '\0';
  if (!ud->reference)
    return text;
  const int kept = ud->reference->at(ud->reference->mid, FRANCE, ud->etat, day);
  Spread d;
  if (ud->ensemble && ud->reference_members &&
      paired_difference(ud->ensemble->members, *ud->reference_members, ud->etat, day, d)) {
    // A negative difference with the minus sign of typesetting.
    char median[24];
    std::snprintf(median, sizeof median, "%s%lld", d.p50 < 0 ? "\u2212" : "",
                  std::llabs(static_cast<long long>(d.p50)));
    std::snprintf(text, sizeof text, " (reference: %d; difference %s, 90 %% between %d and %d)", kept,
                  median, d.p5, d.p95);
  } else {
    std::snprintf(text, sizeof text, " (reference: %d)", kept);
  }
  return text;
}

void keep_reference_cb(Fl_Widget *, void *data) {
  if (!keep_reference(static_cast<UData *>(data)))
    alert_failure("Keep as reference: there is no simulation shown to keep.");
}

void clear_reference_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  delete ud->reference;
  ud->reference = nullptr;
  delete ud->reference_members;
  ud->reference_members = nullptr;
  show_again(ud);
}
