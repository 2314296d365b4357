// Scenario files from and into the window.
#include "app/scenario.h"

#include <FL/Fl_Native_File_Chooser.H>
#include <FL/Fl_Sys_Menu_Bar.H>
#include <FL/Fl_Value_Slider.H>

#include <cstdio>

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/plan_window.h"
#include "app/udata.h"
#include "i18n/i18n.h"
#include "model/ensemble.h"
#include "model/run.h"
#include "model/zone.h"
#include "params/failure_alert.h"
#include "params/message_text.h"
#include "params/parameters.h"

namespace {

const char FILTER[] = "*.{scenario,txt}";

// Marks the Simulation entry of the method, as a click on it would.
void mark_method(UData *ud, bool stochastic) {
  const Fl_Menu_Item *menu = ud->menubar->menu();
  for (int i = 0; menu && i < ud->menubar->size(); ++i)
    if (menu[i].callback() == (stochastic ? stoch_cb : determ_cb))
      const_cast<Fl_Menu_Item &>(menu[i]).setonly();
}

// A slider takes what its range holds; a day outside it is told.
int slider_day(Fl_Value_Slider *s, int day, const char *what) {
  const int held = static_cast<int>(s->clamp(day));
  if (held != day)
    std::fprintf(stderr, _("%s: day %d is outside the slider, using %d\n"), what, day, held);
  s->value(held);
  return held;
}

} // namespace

Scenario window_scenario(UData *ud) {
  Scenario s;
  Parameters *p = ud->params;
  // What the runs use: the submitted numbers, as texts that read back the same.
  s.params = p->form;
  s.params.show_used(*p);
  for (int i = 0; i < NB_DEPTS; ++i)
    s.params.counts[i] = static_cast<unsigned long>(p->init_ctg_z[i]);
  s.stochastic = Zone::stoch;
  const int start = static_cast<int>(ud->q_start->value());
  int length = static_cast<int>(ud->q_length->value());
  // The days after the run are never run: a quarantine that would last past
  // them is the same run cut at its end.
  if (start < duree_sim && length > duree_sim - start)
    length = duree_sim - start;
  if (Zone::type_conf != NO_QUARANTINE || Zone::measures.count > 1)
    s.measures = with_first_period(Zone::measures, Zone::type_conf, start, length);
  s.has_start_date = ud->has_start_date;
  s.start_date = ud->start_date;
  if (ud->ensemble) {
    s.seeded = true;
    s.seed = ud->ensemble->settings.seed;
    s.members = ud->ensemble->settings.members;
  }
  return s;
}

void apply_scenario(UData *ud, const Scenario &s) {
  cancel_ensemble(ud);
  stop_plan(ud);
  Parameters *p = ud->params;
  p->loaded(s.params);
  p->stockage_valeurs();
  copy_to_model(*p);
  Zone::stoch = s.stochastic;
  mark_method(ud, s.stochastic);
  int policy = NO_QUARANTINE;
  Measures m;
  if (s.measures.count > 0) {
    const Period &first = s.measures.period[0];
    policy = first.policy;
    m = with_first_period(s.measures, policy, slider_day(ud->q_start, first.start, _("Quarantine start")),
                          slider_day(ud->q_length, first.length, _("Quarantine length")));
  }
  Zone::measures = m;
  ud->has_start_date = s.has_start_date;
  ud->start_date = s.start_date;
  if (s.seeded)
    ud->next_seed = s.seed;
  // A seeded run starts where member 0 does, as the runner's --seed.
  if (s.seeded && s.members == 0)
    start_as_member(s.seed, 0);
  choose_policy(ud, policy);
  if (s.members > 0 && s.stochastic)
    start_ensemble(ud, s.members);
}

bool open_scenario_file(UData *ud, const char *path) {
  Scenario s;
  const std::string why = load_scenario_file(path, s);
  if (!why.empty()) {
    alert_failure(why + _("\nNothing was changed."));
    return false;
  }
  apply_scenario(ud, s);
  return true;
}

bool save_scenario_to(UData *ud, const char *path) {
  const Scenario s = window_scenario(ud);
  char buf[200];
  std::string why;
  if (const char *fault = measures_fault(s.measures, scenario_days(s), buf, sizeof buf))
    why = message_text(_("Could not save %s: the measures do not hold: %s"), path, fault);
  else
    why = save_scenario_file(path, s);
  if (!why.empty())
    alert_failure(why);
  return why.empty();
}

void open_scenario_cb(Fl_Widget *, void *data) {
  if (const char *path = native_fsel(_("Open Scenario"), FILTER, Fl_Native_File_Chooser::BROWSE_FILE, ""))
    open_scenario_file(static_cast<UData *>(data), path);
}

void save_scenario_cb(Fl_Widget *, void *data) {
  if (const char *path =
          native_fsel(_("Save Scenario"), FILTER, Fl_Native_File_Chooser::BROWSE_SAVE_FILE, ""))
    save_scenario_to(static_cast<UData *>(data), path);
}
