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
#include "model/policies.h"
#include "model/series.h"
#include "scratch_files.h"
#include "views/curve_widget.h"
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
  choose_policy(ud, SOFT);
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
  // Negative figures all with the minus sign of typesetting, none with a hyphen.
  auto shown = [](long long v) { return v < 0 ? "\u2212" + std::to_string(-v) : std::to_string(v); };
  const std::string heading = ud->map->heading;
  EXPECT_NE(heading.find("; difference " + shown(median) + ", 90 % between " + shown(diff[0]) +
                         " and " + shown(diff[9]) + ")"),
            std::string::npos)
      << heading;
  EXPECT_LT(diff[0], 0) << "the quarantine should save lives in some member";
  EXPECT_EQ(heading.find('-'), std::string::npos) << heading;

  // Another seed is not paired: the reference alone.
  make_ensemble(ud, 10, 5);
  EXPECT_EQ(std::string(ud->map->heading).find("difference"), std::string::npos) << ud->map->heading;
  EXPECT_NE(std::string(ud->map->heading).find("(reference: "), std::string::npos);
  pick("&View/Clear reference");
  EXPECT_EQ(ud->reference_members, nullptr);
}

namespace {

// The nearest-rank quantile of `percent` among `v`, sorted here.
int quantile(std::vector<int> v, int percent) {
  std::sort(v.begin(), v.end());
  const size_t rank = std::max<size_t>(1, (percent * v.size() + 99) / 100);
  return v[rank - 1];
}

} // namespace

// The curve window's strip of the difference: the members' own differences
// day by day when the two ensembles pair, nothing when they do not.
TEST(PairedReference, TheCurvesDrawTheDifferenceOfPairedEnsembles) {
  struct Case {
    int kept_members, kept_seed; // 0 members: no reference
    int members, seed;           // 0 members: a single run
    int state;
    bool drawn;
  };
  const Case cases[] = {
      {6, 4, 6, 4, DECEASED, true},  {5, 7, 5, 7, HOSPITALISED, true},
      {6, 4, 6, 5, DECEASED, false}, {6, 4, 5, 4, DECEASED, false},
      {0, 0, 6, 4, DECEASED, false}, {6, 4, 0, 0, DECEASED, false},
  };
  UData *ud = app();
  pick("&View/Di&fference from reference");
  ASSERT_TRUE(ud->show_difference);
  for (const Case &c : cases) {
    SCOPED_TRACE(testing::Message() << c.kept_members << "/" << c.kept_seed << " against "
                                    << c.members << "/" << c.seed << ", state " << c.state);
    pick("&View/Clear reference");
    pick("&Methods/&None");
    if (c.kept_members > 0) {
      make_ensemble(ud, c.kept_members, c.kept_seed);
      pick("&View/Keep as r&eference");
    }
    pick("&Methods/S&oft Quarantine ");
    if (c.members > 0)
      make_ensemble(ud, c.members, c.seed);
    ud->etat = c.state;
    curve_cb(ud->map, -1, 1, -1);
    const CurveWidget *plot = ud->curve;
    if (!c.drawn) {
      EXPECT_TRUE(plot->diff_mid.empty());
      continue;
    }
    ASSERT_EQ(static_cast<int>(plot->diff_mid.size()), plot->npt);
    const MemberTotals &now = ud->ensemble->members, &kept = *ud->reference_members;
    bool some_nonzero = false;
    for (int d = 0; d < plot->npt; ++d) {
      std::vector<int> diff;
      for (int m = 0; m < c.members; ++m)
        diff.push_back(now.at(m, c.state, d) - kept.at(m, c.state, d));
      ASSERT_EQ(plot->diff_lo[d], quantile(diff, 5)) << "day " << d;
      ASSERT_EQ(plot->diff_mid[d], quantile(diff, 50)) << "day " << d;
      ASSERT_EQ(plot->diff_hi[d], quantile(diff, 95)) << "day " << d;
      some_nonzero = some_nonzero || plot->diff_hi[d] != 0 || plot->diff_lo[d] != 0;
    }
    EXPECT_TRUE(some_nonzero) << "the quarantine changes something";
    // A department's curves: the members' totals are national only.
    curve_cb(ud->map, 12, 1, -1);
    EXPECT_TRUE(plot->diff_mid.empty());
  }
  ud->etat = DECEASED;
  pick("&View/Di&fference from reference");
  EXPECT_FALSE(ud->show_difference);
  pick("&View/Clear reference");
  pick("&Methods/&None");
  ud->curve->window()->hide();
}

// The strip under the curves in its own colours: there when asked for, gone
// when not, however the ensembles pair.
TEST(PairedReference, TheDifferenceStripIsDrawnOnlyWhenAskedFor) {
  UData *ud = app();
  pick("&Simulation/&Ensemble of 100");
  while (ensemble_running())
    Fl::wait(0.01);
  ASSERT_NE(ud->ensemble, nullptr);
  const unsigned long long seed = ud->ensemble->settings.seed;
  pick("&View/Keep as r&eference");
  // The next ensemble draws as the reference did: the two pair.
  pick("&Methods/S&oft Quarantine ");
  pick("&Simulation/&Ensemble of 100");
  while (ensemble_running())
    Fl::wait(0.01);
  ASSERT_NE(ud->ensemble, nullptr);
  EXPECT_EQ(ud->ensemble->settings.seed, seed);
  curve_cb(ud->map, -1, 1, -1);
  auto strip_pixels = [ud] {
    const Pixels p = draw_offscreen(ud->curve);
    int n = 0;
    for (int y = 0; y < p.h; ++y)
      for (int x = 0; x < p.w; ++x) {
        const unsigned c = p.at(x, y), r = c >> 16, g = (c >> 8) & 0xff, b = c & 0xff;
        n += r > 0x90 && r < 0xd0 && g > 0x30 && g < 0x70 && b < 0x30;
      }
    return n;
  };
  EXPECT_EQ(strip_pixels(), 0);
  pick("&View/Di&fference from reference");
  EXPECT_GT(strip_pixels(), 100);
  pick("&View/Di&fference from reference");
  EXPECT_EQ(strip_pixels(), 0);
  pick("&View/Clear reference");
  ud->curve->window()->hide();
}
