/*
 * Checks the tables of departments and regions and the lookups between codes and indices. Region
 * lists hold numbers from 1 while `depts` is indexed from 0, so the tests subtract 1 when they go
 * from a list to the table. The codes need a lookup of their own because Corsica's 2A and 2B sit
 * at indices 19 and 95.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "model/territory.h"

TEST(Territory, RegionListsNumberDepartmentsFromOne) {
  EXPECT_STREQ(depts[20 - 1].nom, "Corse-du-Sud");
  EXPECT_STREQ(depts[96 - 1].nom, "Haute-Corse");
  EXPECT_STREQ(depts[21 - 1].nom, "Côte-d'Or");
  EXPECT_STREQ(depts[provinces[8].liste[0] - 1].code, "2B");
}

TEST(Territory, EveryDepartmentInExactlyItsOwnRegion) {
  int seen[NB_DEPTS] = {};
  for (int r = 0; r < NB_REGIONS; ++r) {
    int n = 0;
    // A 0 ends a region's list, which is possible because the numbers start at 1.
    for (; provinces[r].liste[n]; ++n) {
      const int i = provinces[r].liste[n] - 1;
      ASSERT_GE(i, 0);
      ASSERT_LT(i, NB_DEPTS);
      // Counting the visits shows both a department missing from the lists (0) and one listed
      // twice (2).
      ++seen[i];
      EXPECT_EQ(depts[i].region, r) << depts[i].nom;
    }
    EXPECT_LE(n, 16);
  }
  for (int i = 0; i < NB_DEPTS; ++i)
    EXPECT_EQ(seen[i], 1) << depts[i].nom;
}

TEST(Territory, ColoursAreDistinctAndNeverBlackOrWhite) {
  std::set<int> colours;
  for (const Dept &d : depts) {
    EXPECT_NE(d.couleur, 0x000000);
    EXPECT_NE(d.couleur, 0xFFFFFF);
    colours.insert(d.couleur);
  }
  EXPECT_EQ(colours.size(), static_cast<size_t>(NB_DEPTS));
}

TEST(Territory, CoupureCountsCharactersNotBytes) {
  struct Case {
    const char *code, *first, *second;
  } cases[] = {
      {"64", "Pyrénées", "Atlantiques"},
      {"90", "Territoire", "de Belfort"},
      {"4", "Alpes-de", "Haute-Provence"},
      {"13", "Bouches", "du-Rhône"},
  };
  for (const Case &c : cases) {
    const Dept &d = depts[dept_index(c.code)];
    size_t len;
    const char *second;
    coupure_lines(d, &len, &second);
    // `len` has to be in bytes here: "Pyrénées" is 8 characters but 10 bytes in UTF-8.
    EXPECT_EQ(std::string(d.nom, len), c.first);
    EXPECT_STREQ(second, c.second);
  }
}

TEST(Territory, DeptIndexAcceptsCodesAndLeadingZeros) {
  struct Case {
    const char *code;
    int index;
  } cases[] = {{"1", 0},   {"01", 0},  {"75", 74}, {"075", 74}, {"2A", 19}, {"2a", 19},
               {"2B", 95}, {"21", 20}, {"96", -1}, {"0", -1},   {"", -1},   {"7x", -1}};
  for (const Case &c : cases)
    EXPECT_EQ(dept_index(c.code), c.index) << c.code;
}

TEST(Territory, OfficialCodesHaveTwoCharactersAndLeadBack) {
  struct Case {
    int index;
    const char *code;
  } cases[] = {{0, "01"}, {8, "09"}, {9, "10"}, {19, "2A"}, {20, "21"}, {74, "75"}, {95, "2B"}};
  for (const Case &c : cases)
    EXPECT_STREQ(official_code(c.index), c.code) << c.index;
  for (int i = 0; i < NB_DEPTS; ++i) {
    EXPECT_EQ(std::strlen(official_code(i)), 2u) << i;
    // The code and its index must lead back to each other for all departments.
    EXPECT_EQ(dept_index(official_code(i)), i) << i;
  }
}
