// View > "Keep as reference" and "Clear reference": the curves draw the kept
// results dashed and the heading gives their national figure beside the shown one.
#include "app/reference.h"

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/result_set.h"
#include "app/results.h"
#include "app/udata.h"
#include "params/failure_alert.h"

bool keep_reference(UData *ud) {
  if (!ud->has_run || real_results)
    return false;
  if (!ud->reference)
    ud->reference = new ResultSet;
  if (ud->ensemble)
    *ud->reference = ud->ensemble->set;
  else
    capture_run(*ud->reference, ud->zones, ud->last_day);
  show_again(ud);
  return true;
}

void keep_reference_cb(Fl_Widget *, void *data) {
  if (!keep_reference(static_cast<UData *>(data)))
    alert_failure("Keep as reference: there is no simulation shown to keep.");
}

void clear_reference_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  delete ud->reference;
  ud->reference = nullptr;
  show_again(ud);
}
