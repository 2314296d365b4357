// The model as the program starts it, once per benchmark process.
#pragma once

#include "model/network.h"
#include "model/run.h"
#include "model/zone.h"
#include "params/param_form.h"

/// The default parameters copied into the model, and the network.
struct BenchModel {
  NumericParams params;
  Zone **zones;
  BenchModel() {
    ParamForm form;
    form.charger_valeurs_defaut();
    form.stockage_valeurs(params);
    copy_to_model(params);
    zones = build_network();
  }
};

/// The one model of this process, made at the first call.
inline BenchModel &model() {
  static BenchModel m;
  return m;
}
