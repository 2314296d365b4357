// An ensemble kept as reference and an ensemble of the same size and seed
// shown: the heading gives their difference member by member.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/ensemble.h"
#include "app_test_support.h"
#include "scratch_files.h"
#include "views/map_widget.h"

namespace {

void make_ensemble(UData *ud, int members, unsigned long long seed) {
  ud->next_seed = seed;
  start_ensemble(ud, members);
  while (ensemble_running())
    Fl::wait(0.01);
}

// Each member's national deceased on `day` (its last day's past its end),
// as torvane-sim prints the members of the same ensemble.
std::vector<long long> member_deaths(const std::string &options, int day) {
  ScratchDir dir;
  const std::string out = dir.path() + "/members.csv";
  EXPECT_EQ(std::system((std::string(TORVANE_SIM) + " --ensemble 10 --seed 4 --members " + options +
                         " > " + out)
                            .c_str()),
            0);
  std::vector<long long> deaths;
  const std::string text = read_file_text(out);
  size_t at = text.find('\n') + 1;
  for (size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
    int m, d;
    long long v[6];
    std::sscanf(text.c_str() + at, "%d,%d,%lld,%lld,%lld,%lld,%lld,%lld", &m, &d, &v[0], &v[1],
                &v[2], &v[3], &v[4], &v[5]);
    if (m >= static_cast<int>(deaths.size()))
      deaths.push_back(v[4]);
    if (d <= day)
      deaths[m] = v[4];
  }
  return deaths;
}

} // namespace

TEST(PairedReference, TheHeadingGivesTheMembersDifference) {
  UData *ud = app();
  pick("&Methods/&None");
  make_ensemble(ud, 10, 4);
  pick("&View/Keep as r&eference");
  const Fl_Menu_Item *soft = ud->menubar->find_item(conf_soft_cb);
  const_cast<Fl_Menu_Item *>(soft)->setonly();
  conf_soft_cb(nullptr, ud);
  make_ensemble(ud, 10, 4);
  ASSERT_NE(ud->ensemble, nullptr);

  const int day = ud->last_day;
  const std::vector<long long> none = member_deaths("", day),
                               quarantined = member_deaths("--quarantine soft", day);
  ASSERT_EQ(none.size(), 10u);
  ASSERT_EQ(quarantined.size(), 10u);
  std::vector<long long> diff;
  for (size_t k = 0; k < 10; ++k)
    diff.push_back(quarantined[k] - none[k]);
  std::sort(diff.begin(), diff.end());
  // Ten members: the 5, 50 and 95 % nearest ranks are 1, 5 and 10.
  const long long median = diff[4];
  const std::string shown = median < 0 ? "\u2212" + std::to_string(-median) : std::to_string(median);
  const std::string heading = ud->map->heading;
  EXPECT_NE(heading.find("; difference " + shown + ", 90 % between " + std::to_string(diff[0]) +
                         " and " + std::to_string(diff[9]) + ")"),
            std::string::npos)
      << heading;

  // Another seed is not paired: the reference alone.
  make_ensemble(ud, 10, 5);
  EXPECT_EQ(std::string(ud->map->heading).find("difference"), std::string::npos) << ud->map->heading;
  EXPECT_NE(std::string(ud->map->heading).find("(reference: "), std::string::npos);
  pick("&View/Clear reference");
  EXPECT_EQ(ud->reference_members, nullptr);
}
