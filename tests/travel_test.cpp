/*
 * Checks how Zone::transit moves people between departments: the order of a pass, who may leave,
 * how many random numbers are drawn and that nobody is lost. The tests reset the model's shared
 * state first, because the travel fractions, the direction and the random generator are globals
 * that outlast a test. They then fill the zones, run one or more passes and compare the
 * compartments.
 */
#include <gtest/gtest.h>

#include "model/territory.h"
#include "model_state.h"

namespace {

// Leaves all zones without people, so whatever is found in one after a pass must have travelled
// there.
void empty_all(Zone **zones) {
  const int none[4] = {0, 0, 0, 0};
  for (int i = 0; i < NB_DEPTS; ++i)
    zones[i]->reset(none);
}

double total_people(Zone **zones) {
  double sum = 0;
  for (int i = 0; i < NB_DEPTS; ++i)
    for (const Tranche &b : zones[i]->tranche) {
      sum += b.sains + b.immunises + b.decedes;
      for (float c : b.contamines)
        sum += c;
      for (float m : b.malades)
        sum += m;
    }
  return sum;
}

void set_travel(float local0, float remote) {
  for (int k = 0; k < 8; ++k)
    Zone::pr_voy[k] = k >= 4 ? remote : 0;
  // Written after the loop, which has just set this entry to 0.
  Zone::pr_voy[0] = local0;
}

} // namespace

TEST(Travel, DirectionAlternatesFromAForwardPass) {
  reset_model_state();
  Zone **zones = test_network();
  empty_all(zones);
  set_travel(0.05f, 0);
  Zone::stoch = false;
  // Forward passes follow reg_prec: Paris gives first to Val-d'Oise (95).
  zones[74]->tranche[0].sains = 1000;
  // Paris alone is left to send, so arrivals elsewhere are not passed on within the same pass.
  for (int i = 0; i < NB_DEPTS; ++i)
    if (i != 74)
      zones[i]->conf = 1;
  Zone::transit(zones, NB_DEPTS);
  EXPECT_EQ(transit_sens, 1);
  // 5 % of 1000 people are 50 travellers, of whom this department gets its regional share.
  EXPECT_FLOAT_EQ(zones[94]->tranche[0].sains, zones[94]->part_reg * 50);
  Zone::transit(zones, NB_DEPTS);
  EXPECT_EQ(transit_sens, 0);
}

TEST(Travel, BackwardPassServesTheRingInOrderAndKeepsTheOwnShare) {
  reset_model_state();
  Zone **zones = test_network();
  empty_all(zones);
  set_travel(0.05f, 0);
  Zone::stoch = false;
  // Makes the next pass a backward one without running a forward pass first.
  transit_sens = 1;
  zones[74]->tranche[0].sains = 1000;
  zones[74]->tranche[0].malades[3] = 7;
  zones[74]->tranche[0].decedes = 3;
  for (int i = 0; i < NB_DEPTS; ++i)
    if (i != 74)
      zones[i]->conf = 2; // they keep theirs but receive
  Zone::transit(zones, NB_DEPTS);
  const int ring[] = {92, 91, 77, 76, 90, 93, 94}; // 93, 92, 78, 77, 91, 94, 95
  float sent = 0;
  for (int i : ring) {
    const float x = zones[i]->part_reg * 50.0f;
    EXPECT_FLOAT_EQ(zones[i]->tranche[0].sains, x) << depts[i].code;
    sent += x;
  }
  EXPECT_FLOAT_EQ(zones[74]->tranche[0].sains, 1000 - sent);
  // The region's shares add up to 1, so of the 50 travellers the part belonging to Paris itself
  // stays there.
  EXPECT_NEAR(zones[74]->tranche[0].sains, 1000 - 50 * (1 - zones[74]->part_reg), 1e-3);
  // The sick and the dead do not travel.
  EXPECT_FLOAT_EQ(zones[74]->tranche[0].malades[3], 7);
  EXPECT_FLOAT_EQ(zones[74]->tranche[0].decedes, 3);
}

TEST(Travel, DrawsOnlyWhereFractionsAskForThem) {
  reset_model_state();
  Zone **zones = test_network();
  for (int i = 0; i < NB_DEPTS; ++i)
    zones[i]->reset(depts[i].tranches);
  set_travel(0, 0);
  const double before = total_people(zones);
  const uint64_t s0 = rand_state[0], s1 = rand_state[1];
  Zone::transit(zones, NB_DEPTS);
  // No local draws; one draw per compartment of each capital, which stops at once.
  long n = 0;
  const uint64_t end0 = rand_state[0], end1 = rand_state[1];
  rand_state[0] = s0;
  rand_state[1] = s1;
  // Counts the draws by replaying the generator from its saved state until it reaches the state
  // transit left. The cap ends the loop if that state is never met, and the count then fails the
  // check below.
  while ((rand_state[0] != end0 || rand_state[1] != end1) && n < 10000) {
    Zone::myrandom();
    ++n;
  }
  EXPECT_EQ(n, NB_REGIONS * 4 * 8);
  EXPECT_EQ(total_people(zones), before);
}

TEST(Travel, StochasticPassesConserveWholePeople) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  prepare_run(zones, p.init_ctg_z, 66, 55);
  for (int i = 0; i < NB_DEPTS; ++i) {
    zones[i]->tranche[2].immunises = 1000.0f + i;
    zones[i]->tranche[3].contamines[3] = 40.0f + i;
    zones[i]->tranche[1].malades[9] = 10;
  }
  zones[10]->conf = 1;
  const double before = total_people(zones);
  const float kept = zones[10]->tranche[0].sains;
  for (int pass = 0; pass < 6; ++pass)
    Zone::transit(zones, NB_DEPTS);
  // Whole numbers up to 2^24 are exact in a float, so passes that move whole people allow a
  // comparison without tolerance.
  EXPECT_EQ(total_people(zones), before);
  // A confined department may receive people but sends none.
  EXPECT_GE(zones[10]->tranche[0].sains, kept);
  for (int i = 0; i < NB_DEPTS; ++i) {
    EXPECT_FLOAT_EQ(zones[i]->tranche[1].malades[9], 10);
    for (const Tranche &b : zones[i]->tranche) {
      EXPECT_GE(b.sains, 0);
      // The cast to int and back changes any value that has a fraction.
      EXPECT_EQ(b.sains, static_cast<float>(static_cast<int>(b.sains)));
      for (float c : b.contamines)
        EXPECT_GE(c, 0);
    }
  }
}
