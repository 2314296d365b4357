// View > "Keep as reference" and "Clear reference": the curves draw the kept
// results dashed and the heading gives their national figure beside the shown
// one. View > "Difference from reference" adds the members' paired difference
// under the country's curves.
#include "app/reference.h"

#include <FL/Fl_Menu_.H>

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/paired_difference.h"
#include "app/result_set.h"
#include "app/results.h"
#include "app/udata.h"
#include "i18n/i18n.h"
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
    // The next ensemble draws as this one did, so that the two pair member by member.
    ud->next_seed = ud->ensemble->settings.seed;
  } else {
    capture_run(*ud->reference, ud->zones, ud->last_day);
  }
  show_again(ud);
  return true;
}

void keep_reference_cb(Fl_Widget *, void *data) {
  if (!keep_reference(static_cast<UData *>(data)))
    alert_failure(_("Keep as reference: there is no simulation shown to keep."));
}

void clear_reference_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  delete ud->reference;
  ud->reference = nullptr;
  delete ud->reference_members;
  ud->reference_members = nullptr;
  show_again(ud);
}

void difference_cb(Fl_Widget *w, void *data) {
  UData *ud = static_cast<UData *>(data);
  ud->show_difference = static_cast<Fl_Menu_ *>(w)->mvalue()->value() != 0;
  show_again(ud);
}
