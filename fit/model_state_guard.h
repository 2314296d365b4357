// Keeps the program's model-wide state as it was around the fit's runs.
#pragma once

#include <cstdint>

#include "model/run_settings.h"

/// Saves the model's settings, generator, travel direction and run length on
/// construction and puts them back on destruction.
class ModelStateGuard {
public:
  ModelStateGuard();
  ~ModelStateGuard();
  ModelStateGuard(const ModelStateGuard &) = delete;
  ModelStateGuard &operator=(const ModelStateGuard &) = delete;

private:
  RunSettings settings_;
  uint64_t rand_state_[2];
  unsigned char transit_sens_;
  int duree_sim_;
};
