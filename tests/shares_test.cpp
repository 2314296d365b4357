// Work split into shares, as torvane-sim-mpi's ranks split it, and put back
// together: the same ensemble and the same sweep as run whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/ensemble.h"
#include "model/shares.h"
#include "model/sweep.h"
#include "model/sweep_csv.h"
#include "model/territory.h"
#include "model_state.h"

namespace {

// Renders a sweep as the CSV text that write_sweep_csv makes, so that two sweeps can be compared
// as strings.
std::string sweep_csv(const Sweep &sweep) {
  char *text = nullptr;
  size_t size = 0;
  FILE *f = open_memstream(&text, &size);
  write_sweep_csv(f, sweep, false);
  // The stream guarantees text and size only after a flush or a close, so the close must come
  // before the copy. The buffer is malloc'ed and is the caller's to free.
  std::fclose(f);
  std::string csv(text, size);
  std::free(text);
  return csv;
}

} // namespace

TEST(Shares, DealEveryItemOnceInTurn) {
  // Ten items among 7 shares go 0 and 7 to share 0, 1 and 8 to share 1, 2 and 9 to share 2, and
  // one item to each of the others.
  for (int shares : {1, 2, 3, 7}) {
    std::vector<int> seen;
    for (int share = 0; share < shares; ++share)
      for (int j = 0; j < share_size(10, share, shares); ++j) {
        const int item = share_item(j, share, shares);
        EXPECT_EQ(item % shares, share);
        seen.push_back(item);
      }
    // Items were collected share by share, not in item order. Once sorted, the list differs from
    // 0..9 both when an item is missing and when two shares hold the same one.
    std::sort(seen.begin(), seen.end());
    std::vector<int> all(10);
    for (int i = 0; i < 10; ++i)
      all[i] = i;
    EXPECT_EQ(seen, all) << shares << " shares";
  }
  EXPECT_EQ(share_size(2, 2, 3), 0) << "more shares than items";
}

TEST(Shares, AnEnsembleRunInSharesAndPlacedIsTheWholeOne) {
  const NumericParams &p = reset_model_state();
  Zone **zones = test_network();
  EnsembleSettings s;
  s.members = 12;
  s.seed = 77;
  s.init_ctg_z = p.init_ctg_z;
  s.days = 400;
  const std::vector<int> areas = {NATIONAL, 47};
  Ensemble whole;
  ASSERT_TRUE(whole.run(zones, s, areas));
  int shortest = whole.length();
  for (int m = 0; m < s.members; ++m)
    shortest = std::min(shortest, whole.last_day(m) + 1);
  // With equal lengths, the gathering below would never place a series shorter than the ensemble.
  ASSERT_LT(shortest, whole.length()) << "the members should end on different days";

  // With 13 shares for 12 members, the last share is empty, and its run must still return true.
  for (int shares : {2, 5, 13}) {
    s.shares = shares;
    s.share = 0;
    Ensemble gathered;
    ASSERT_TRUE(gathered.run(zones, s, areas));
    for (int r = 1; r < shares; ++r) {
      s.share = r;
      Ensemble part;
      ASSERT_TRUE(part.run(zones, s, areas));
      for (int j = 0; j < share_size(s.members, r, shares); ++j) {
        // k is the member's number in the whole ensemble, not its position within the share.
        const int k = share_item(j, r, shares), last = part.last_day(k);
        const int *from = part.series(k, 0, 0);
        // One copy moves all areas and series of a member, so they must lie in one block of last +
        // 1 days for each series.
        std::copy(from, from + areas.size() * NB_SERIES * (last + 1), gathered.place(k, last));
      }
    }
    ASSERT_EQ(gathered.length(), whole.length()) << shares << " shares";
    for (int m = 0; m < s.members; ++m) {
      ASSERT_EQ(gathered.last_day(m), whole.last_day(m)) << "member " << m;
      for (int slot = 0; slot < static_cast<int>(areas.size()); ++slot)
        for (int st = 0; st < NB_SERIES; ++st)
          for (int d = 0; d < whole.length(); ++d)
            ASSERT_EQ(gathered.at(m, slot, st, d), whole.at(m, slot, st, d))
                << shares << " shares, member " << m << " state " << st << " day " << d;
    }
  }
}

TEST(Shares, ASweepRunInSharesAndKeptIsTheWholeOne) {
  const NumericParams &p = reset_model_state();
  SweepSettings s;
  s.starts = {20, 60, 20};
  s.lengths = {10, 30, 20};
  s.members = 3;
  s.seed = 5;
  s.threads = 2;
  s.init_ctg_z = p.init_ctg_z;
  s.days = 150;
  s.area = NATIONAL;
  Sweep whole(s);
  ASSERT_TRUE(whole.run());

  s.shares = 3;
  s.share = 0;
  Sweep gathered(s);
  ASSERT_TRUE(gathered.run());
  for (int r = 1; r < s.shares; ++r) {
    s.share = r;
    Sweep part(s);
    ASSERT_TRUE(part.run());
    for (int i = 0; i < part.cells(); ++i) {
      // A share finishes its own cells alone: with 3 shares, share 1 has cells 1, 4, 7 and so on.
      ASSERT_EQ(part.finished(i), i % s.shares == r) << "share " << r << " cell " << i;
      if (part.finished(i))
        gathered.keep(i, part.cell(i).member_deaths.data(), part.cell(i).hospitalised_peak_p50);
    }
  }
  for (int i = 0; i < whole.cells(); ++i) {
    ASSERT_TRUE(gathered.finished(i)) << "cell " << i;
    EXPECT_EQ(gathered.cell(i).member_deaths, whole.cell(i).member_deaths) << "cell " << i;
  }
  // The CSV also covers columns that the loop above does not compare, which must come out right
  // from the two values handed to keep.
  EXPECT_EQ(sweep_csv(gathered), sweep_csv(whole));
}
