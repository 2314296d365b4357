/*
 * Pins the recorded table to fixed figures, so a changed or shifted entry shows up. The table is
 * one flat array, read at department index * NB_RECORDED_DAYS + day, and a national figure sums
 * one day over the departments.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "assets/recorded_stats.h"

namespace {

int national(int day) {
  int sum = 0;
  for (int i = 0; i < NB_RECORDED_DEPTS; ++i)
    sum += _stats[i * NB_RECORDED_DAYS + day];
  return sum;
}

} // namespace

TEST(RecordedStats, TellingValuesHold) {
  const int *ain = &_stats[0], *paris = &_stats[74 * NB_RECORDED_DAYS];
  const int paris_start[8] = {14, 22, 30, 36, 40, 59, 80, 112};
  for (int d = 0; d < 8; ++d) {
    EXPECT_EQ(ain[d], 0);
    EXPECT_EQ(paris[d], paris_start[d]);
  }
  EXPECT_EQ(ain[115], 105);
  EXPECT_EQ(ain[117], 105);
  EXPECT_EQ(paris[115], 1764);
  EXPECT_EQ(paris[117], 1765);
  EXPECT_EQ(national(0), 217);
  EXPECT_EQ(national(82), 18785);
  EXPECT_EQ(national(117), 19443);
  EXPECT_EQ(*std::max_element(_stats, _stats + NB_RECORDED_DEPTS * NB_RECORDED_DAYS), 1765);
}

TEST(RecordedStats, KeepsThePublishedDecreases) {
  // The day loop stops one short of the end, so a department's last day is not compared with the
  // next department's first.
  int decreases = 0;
  for (int i = 0; i < NB_RECORDED_DEPTS; ++i)
    for (int d = 0; d + 1 < NB_RECORDED_DAYS; ++d)
      decreases += _stats[i * NB_RECORDED_DAYS + d + 1] < _stats[i * NB_RECORDED_DAYS + d];
  EXPECT_EQ(decreases, 54);
  EXPECT_EQ(_stats[1 * NB_RECORDED_DAYS + 111], 276); // Aisne, 07/07/2020
  EXPECT_EQ(_stats[1 * NB_RECORDED_DAYS + 112], 275);
}
