// The measures as the window shows them and reads them.
#include "app/measure_texts.h"

#include <FL/Fl_Value_Slider.H>

#include <cmath>
#include <cstdio>

#include "app/udata.h"
#include "i18n/i18n.h"
#include "model/zone.h"
#include "params/measures_text.h"

// Joins the sliders' quarantine to the stored measures and puts periods into words. shown_measures
// starts from Zone::measures and takes the first period from the current policy and sliders; the
// other functions work on the Measures or Period they are handed.
Measures shown_measures(const UData *ud) {
  return with_first_period(Zone::measures, Zone::type_conf, static_cast<int>(ud->q_start->value()),
                           static_cast<int>(ud->q_length->value()));
}

bool read_departments(const char *text, Period &p, std::string &bad) {
  return read_department_list(text, _("all"), p, bad);
}

std::string departments_text(const Period &p) {
  return p.everywhere ? std::string(_("all")) : department_codes(p);
}

// Bit i stands for department index i; a negative result of period_in_force means that no period
// applies there.
std::bitset<NB_DEPTS> departments_under_measure(const Measures &m, int d) {
  std::bitset<NB_DEPTS> under;
  for (int i = 0; i < NB_DEPTS; ++i)
    under.set(static_cast<std::size_t>(i), period_in_force(m, i, d) >= 0);
  return under;
}

std::string measures_in_force_text(const Measures &m, int d) {
  std::string text;
  for (int j = 0; j < m.count; ++j) {
    const Period &p = m.period[j];
    // The end day is excluded: a period from 66 with end() 121 is listed on days 66 to 120. Zero
    // compliance counts as no measure.
    if (!(p.compliance > 0 && p.policy != NO_QUARANTINE && p.start <= d && d < p.end()))
      continue;
    char where[64];
    const int n = static_cast<int>(p.depts.count());
    if (p.everywhere)
      std::snprintf(where, sizeof where, "%s", _("all departments"));
    else if (n == 1)
      std::snprintf(where, sizeof where, _("department %s"), departments_text(p).c_str());
    else
      std::snprintf(where, sizeof where, _("%d departments"), n);
    char one[160];
    // Compliance is a fraction, rounded here to a whole percentage: 0.8 shows as 80.
    std::snprintf(one, sizeof one, _("%s quarantine, %d %%, %s"), _(POLICY_TABLE[p.policy].shown_name),
                  static_cast<int>(std::lround(p.compliance * 100)), where);
    text += (text.empty() ? "" : " + ") + std::string(one);
  }
  return text.empty() ? _("no measure in force") : text;
}
