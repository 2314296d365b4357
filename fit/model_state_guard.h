// Keeps the program's model-wide state as it was around the fit's runs.
#pragma once

#include <cstdint>

#include "model/zone.h"

/// Saves the model's settings, generator, travel direction and run length on
/// construction and puts them back on destruction.
class ModelStateGuard {
public:
  ModelStateGuard();
  ~ModelStateGuard();
  ModelStateGuard(const ModelStateGuard &) = delete;
  ModelStateGuard &operator=(const ModelStateGuard &) = delete;

private:
  float gravite_[4];
  int duree_[4];
  float pr_inf_[3];
  float tx_patients_cont_;
  float pr_voy_[8];
  bool stoch_;
  int type_conf_;
  Zone *hd_;
  uint64_t rand_state_[2];
  unsigned char transit_sens_;
  int duree_sim_;
};
