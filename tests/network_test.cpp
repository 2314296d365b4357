/*
 * Checks the population shares and the ring links that building the network gives its zones. Rings
 * are followed into strings of department codes, so one comparison covers both members and order.
 * All the tests read one network, built once per process, so none may change it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "model/territory.h"
#include "model_state.h"

namespace {

int index_of(Zone **zones, const Zone *z) {
  for (int i = 0; i < NB_DEPTS; ++i)
    if (zones[i] == z)
      return i;
  return -1;
}

// Codes met following `next` from `start` back to it.
std::string walk(Zone **zones, int start, Zone *Zone::*next) {
  std::string s;
  const Zone *z = zones[start];
  // The start is tested only after a step, or the walk would end at once. The size limit stops a
  // ring that never comes back to its start.
  do {
    s += std::string(s.empty() ? "" : ",") + depts[index_of(zones, z)].code;
    z = z->*next;
  } while (z != zones[start] && s.size() < 400);
  return s;
}

} // namespace

TEST(Network, PopulationsAndShares) {
  Zone **zones = test_network();
  EXPECT_EQ(depts[0].population, 583974);
  EXPECT_NEAR(zones[74]->part_cap, 1944736.0 / 16112116.0, 1e-6);
  EXPECT_NEAR(zones[95]->part_cap, 0.008882, 1e-6);
  EXPECT_NEAR(zones[74]->part_reg, 1944736.0 / 11007995.0, 1e-6);
  float sum = 0;
  // `liste` holds numbers from 1, the region's capital first; the capitals' shares add up to 1.
  for (int r = 0; r < NB_REGIONS; ++r)
    sum += zones[provinces[r].liste[0] - 1]->part_cap;
  EXPECT_NEAR(sum, 1.0f, 1e-6);
}

TEST(Network, RegionRingsStartAtTheLowestIndex) {
  Zone **zones = test_network();
  const char *rings[NB_REGIONS] = {
      "75,93,92,78,77,91,94,95",
      "2,59,62,60,80",
      "14,76,27,50,61",
      "22,35,29,56",
      "44,49,85,72,53",
      "18,45,37,28,41,36",
      "16,33,64,17,86,24,40,87,79,47,19,23",
      "9,31,34,30,66,81,11,12,82,65,32,46,48",
      "2A,2B",
      "4,13,6,83,84,5",
      "1,69,38,74,42,63,26,73,3,7,43,15",
      "21,71,25,89,39,70,58,90",
      "8,67,57,68,54,51,88,10,55,52",
  };
  for (int r = 0; r < NB_REGIONS; ++r) {
    // The expected strings begin at the lowest index, which need not be the capital listed first.
    int head = NB_DEPTS;
    for (const int *n = provinces[r].liste; *n; ++n)
      head = std::min(head, *n - 1);
    EXPECT_EQ(walk(zones, head, &Zone::reg_suiv), rings[r]) << provinces[r].nom;
    for (const int *n = provinces[r].liste; *n; ++n) {
      const Zone *z = zones[*n - 1];
      EXPECT_EQ(z->reg_suiv->reg_prec, z);
      EXPECT_EQ(z->reg_prec->reg_suiv, z);
    }
  }
  // Entered elsewhere, the same ring comes out rotated.
  EXPECT_EQ(walk(zones, 58, &Zone::reg_suiv), "59,62,60,80,2");
  EXPECT_EQ(zones[19]->reg_suiv, zones[95]);
  EXPECT_EQ(zones[19]->reg_prec, zones[95]);
}

TEST(Network, RingOfCapitalsInRegionOrder) {
  Zone **zones = test_network();
  EXPECT_EQ(Zone::hd, zones[74]);
  EXPECT_EQ(walk(zones, 74, &Zone::cap_suiv), "75,59,76,35,44,45,33,31,2B,13,69,71,67");
  EXPECT_EQ(walk(zones, 74, &Zone::cap_prec), "75,67,71,69,13,2B,31,33,45,44,35,76,59");
  // Zones that are no capital keep null links.
  EXPECT_EQ(zones[0]->cap_suiv, nullptr);
  EXPECT_EQ(zones[0]->cap_prec, nullptr);
}
