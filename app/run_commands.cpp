// Restart and "Mean of 10": run the model from the current settings and show
// the last day.
#include <FL/Fl_Value_Slider.H>

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/measures_window.h"
#include "app/play.h"
#include "app/results.h"
#include "app/udata.h"
#include "model/run.h"
#include "params/parameters.h"

// Runs the model on the zones with the window's settings and shows the last day. Both commands
// cancel the ensemble and stop the play before they touch the zones, then pass the last day to
// show_run, which makes the new run the current one.
static void show_run(UData *ud, int last) {
  // While an ensemble is held, show_results reads its medians instead of the zones.
  drop_ensemble(ud);
  ud->last_day = last;
  ud->has_run = true;
  ud->day_slider->maximum(last);
  ud->day_slider->value(last);
  real_results = false;
  show_results(ud, last);
}

void restart_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  cancel_ensemble(ud);
  stop_play();
  prepare_run(ud->zones, ud->params->init_ctg_z, static_cast<int>(ud->q_start->value()),
              static_cast<int>(ud->q_length->value()));
  show_run(ud, simulation(ud->zones, duree_sim));
  follow_measures(ud);
}

void mean_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  cancel_ensemble(ud);
  stop_play();
  const int m = mean_of_10(ud->zones, ud->params->init_ctg_z, static_cast<int>(ud->q_start->value()),
                           static_cast<int>(ud->q_length->value()), duree_sim);
  show_run(ud, m);
}
