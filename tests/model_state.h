// Puts the model's process-wide state back where the program starts it.
#pragma once

#include "model/network.h"
#include "model/run.h"
#include "model/zone.h"
#include "params/param_form.h"

/// The network, built once per test process as the program builds it.
inline Zone **test_network() {
  static Zone **zones = build_network();
  return zones;
}

/// Fresh generator and travel direction, default settings, stochastic mode,
/// no quarantine. Returns the default numeric set.
inline const NumericParams &reset_model_state() {
  static NumericParams defaults = [] {
    ParamForm form;
    form.charger_valeurs_defaut();
    NumericParams p;
    form.stockage_valeurs(p);
    return p;
  }();
  copy_to_model(defaults);
  rand_state[0] = 0x0044E2068BF01FB7ULL;
  rand_state[1] = 0x012BB113D13EAF7FULL;
  transit_sens = 0;
  Zone::stoch = true;
  Zone::type_conf = 0;
  Zone::measures = Measures();
  return defaults;
}
