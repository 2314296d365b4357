/*
 * Copies the model-wide globals in the constructor and writes them back in the destructor, so
 * leaving the scope restores them, even by exception.
 */
#include "fit/model_state_guard.h"

#include "model/run.h"
#include "model/zone.h"

ModelStateGuard::ModelStateGuard()
    : settings_(zone_settings()), rand_state_{rand_state[0], rand_state[1]},
      transit_sens_(transit_sens), duree_sim_(duree_sim) {}

ModelStateGuard::~ModelStateGuard() {
  set_zone_settings(settings_);
  rand_state[0] = rand_state_[0];
  rand_state[1] = rand_state_[1];
  transit_sens = transit_sens_;
  duree_sim = duree_sim_;
}
