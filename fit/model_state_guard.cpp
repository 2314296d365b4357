#include "fit/model_state_guard.h"

#include <cstring>

#include "model/run.h"

ModelStateGuard::ModelStateGuard()
    : tx_patients_cont_(Zone::tx_patients_cont), stoch_(Zone::stoch), type_conf_(Zone::type_conf),
      hd_(Zone::hd), transit_sens_(transit_sens), duree_sim_(duree_sim) {
  std::memcpy(gravite_, Zone::gravite, sizeof gravite_);
  std::memcpy(duree_, Zone::duree, sizeof duree_);
  std::memcpy(pr_inf_, Zone::pr_inf, sizeof pr_inf_);
  std::memcpy(pr_voy_, Zone::pr_voy, sizeof pr_voy_);
  std::memcpy(rand_state_, rand_state, sizeof rand_state_);
}

ModelStateGuard::~ModelStateGuard() {
  std::memcpy(Zone::gravite, gravite_, sizeof gravite_);
  std::memcpy(Zone::duree, duree_, sizeof duree_);
  std::memcpy(Zone::pr_inf, pr_inf_, sizeof pr_inf_);
  std::memcpy(Zone::pr_voy, pr_voy_, sizeof pr_voy_);
  std::memcpy(rand_state, rand_state_, sizeof rand_state_);
  Zone::tx_patients_cont = tx_patients_cont_;
  Zone::stoch = stoch_;
  Zone::type_conf = type_conf_;
  Zone::hd = hd_;
  transit_sens = transit_sens_;
  duree_sim = duree_sim_;
}
