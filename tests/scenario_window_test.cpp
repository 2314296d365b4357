// File > "Open scenario..." and "Save scenario...": what the window saves
// replays in the runner byte for byte, and opens back as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/csv_export.h"
#include "app/scenario.h"
#include "app/start_date.h"
#include "app_test_support.h"
#include "file_text.h"
#include "model/area_series.h"
#include "model/run.h"
#include "params/measures_text.h"
#include "scratch_files.h"
#include "views/calendar.h"

namespace {

// Taken as the program starts, before a test has drawn numbers. The runner is a new process that
// begins from this state, so the window must be put back to it before the two can be compared.
const uint64_t start_state[2] = {rand_state[0], rand_state[1]};
const unsigned char start_direction = transit_sens;

// A path that matches no menu item counts as not marked. The paths carry the labels' '&' signs and
// trailing spaces.
bool marked(UData *ud, const char *path) {
  const Fl_Menu_Item *item = ud->menubar->find_item(path);
  return item && item->value();
}

} // namespace

TEST(ScenarioWindow, SavedScenarioReplaysInTheRunnerAndOpensBack) {
  UData *ud = app();
  ScratchDir dir;
  // Both methods are tried because they depend on different state: the stochastic run on the
  // generator, and both on the travel direction.
  for (const bool stochastic : {false, true}) {
    pick(stochastic ? "&Simulation/&Stochastic" : "&Simulation/&Deterministic ");
    ud->params->field(F_SIM_LENGTH)->value("150");
    ud->params->field(F_CTG_RT + 1)->value("2.5");
    // Typing into the fields is not enough: the values are first stored from the fields, then
    // copied to the model.
    ud->params->stockage_valeurs();
    copy_to_model(*ud->params);
    ASSERT_TRUE(set_start_date(ud, "17/03/2020"));
    ud->q_start->value(20);
    ud->q_length->value(30);
    // The first period matches the 20 and 30 set in the window's own inputs. The second has no
    // input there and exists only in Zone::measures.
    Measures m = with_first_period(Measures{}, FULL, 20, 30);
    ASSERT_EQ(parse_period("soft 60 40 60 75+92+93+94", ' ', nullptr, m.period[1]), "");
    m.count = 2;
    Zone::measures = m;
    choose_policy(ud, FULL);
    // The scenario saved here has no seed, so the runner draws from its starting state. The
    // window's run must start from the same one.
    rand_state[0] = start_state[0];
    rand_state[1] = start_state[1];
    transit_sens = start_direction;
    restart_cb(nullptr, ud);
    const std::string shown = dir / "shown.csv", saved = dir / "saved.scenario",
                      replayed = dir / "replayed.csv";
    ASSERT_TRUE(export_csv(ud, shown.c_str()));
    ASSERT_TRUE(save_scenario_to(ud, saved.c_str()));
    const std::string file = read_text(saved);
    EXPECT_NE(file.find("\nmeasure: full 20 30 100 all\nmeasure: soft 60 40 60 75+92+93+94\n"),
              std::string::npos)
        << file;
    // The runner goes through the shell for the sake of the redirection; system returns 0 only if
    // it ran and succeeded.
    ASSERT_EQ(std::system((std::string(TORVANE_SIM) + " --scenario " + saved + " --dept all > " +
                           replayed)
                              .c_str()),
              0);
    const std::string window = read_text(shown), runner = read_text(replayed);
    EXPECT_GT(window.size(), 10000u);
    // Compared as a bool so that a failure prints the first 300 characters of each file instead of
    // both in full.
    EXPECT_TRUE(window == runner) << "stochastic " << stochastic << "\n"
                                  << window.substr(0, 300) << "\n---\n" << runner.substr(0, 300);

    // Opened into a window set otherwise, it is the same state again.
    back_to_start(ud);
    // Cleared apart from back_to_start, so that the two periods found below can only come from the
    // file.
    Zone::measures = Measures{};
    ASSERT_TRUE(open_scenario_file(ud, saved.c_str()));
    EXPECT_TRUE(marked(ud, "&Methods/&Full Quarantine"));
    EXPECT_EQ(Zone::stoch, stochastic);
    EXPECT_TRUE(marked(ud, stochastic ? "&Simulation/&Stochastic" : "&Simulation/&Deterministic "));
    EXPECT_EQ(ud->q_start->value(), 20);
    EXPECT_EQ(ud->q_length->value(), 30);
    EXPECT_EQ(Zone::measures.count, 2);
    EXPECT_TRUE(ud->has_start_date);
    EXPECT_EQ(duree_sim, 150);
    EXPECT_TRUE(ud->has_run);
    const std::string again = dir / "again.scenario";
    ASSERT_TRUE(save_scenario_to(ud, again.c_str()));
    // Saving again must give the same bytes, which also covers the keys not checked one by one
    // above.
    EXPECT_EQ(read_text(again), file);
    Zone::measures = Measures{};
    back_to_start(ud);
  }
}

TEST(ScenarioWindow, ABadFileIsToldAndChangesNothing) {
  UData *ud = app();
  ScratchDir dir;
  const std::string bad = dir / "bad.scenario";
  write_text(bad, "# torvane scenario 1\nsim_length: 100\nmethod: deterministic\n"
                  "measure: full 10 20 100 75\nmeasure: soft 20 10 50 75+92\n");
  // The fault is told twice, in an alert and on stderr, so both are caught and checked.
  testing::internal::CaptureStderr();
  const std::string shown = alert_shown_by([&] { EXPECT_FALSE(open_scenario_file(ud, bad.c_str())); });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("line 5: periods 1 and 2 both cover department 75"), std::string::npos)
      << shown;
  EXPECT_NE(err.find("bad.scenario"), std::string::npos) << err;
  // The file asks for a deterministic run of 100 days. Finding the defaults still in place shows
  // that its good lines were not applied either.
  EXPECT_TRUE(Zone::stoch);
  EXPECT_EQ(Zone::type_conf, NO_QUARANTINE);
  EXPECT_EQ(duree_sim, 720);
  EXPECT_FALSE(ud->has_run);
}

TEST(ScenarioWindow, ASeededScenarioRunsAsInTheRunner) {
  UData *ud = app();
  ScratchDir dir;
  const std::string path = dir / "seeded.scenario", shown = dir / "shown.csv",
                    replayed = dir / "replayed.csv";
  write_text(path, "# torvane scenario 1\nsim_length: 120\nseed: 5\n"
                   "measure: soft 10 30 80 all\nmeasure: full 50 20 100 13+83\n");
  // Opening also runs the scenario, so the export can follow at once. The generator need not be
  // put back as above, because the file gives a seed.
  ASSERT_TRUE(open_scenario_file(ud, path.c_str()));
  ASSERT_TRUE(export_csv(ud, shown.c_str()));
  ASSERT_EQ(std::system((std::string(TORVANE_SIM) + " --scenario " + path + " --dept all > " +
                         replayed)
                            .c_str()),
            0);
  const std::string window = read_text(shown), runner = read_text(replayed);
  EXPECT_GT(window.size(), 10000u);
  EXPECT_TRUE(window == runner) << window.substr(0, 300) << "\n---\n" << runner.substr(0, 300);
  EXPECT_TRUE(marked(ud, "&Methods/S&oft Quarantine "));
  // The seed stays with the window after the run.
  EXPECT_EQ(ud->next_seed, 5u);
}

// File > Examples > France, spring 2020: the fitted run of 2020 with its
// measures, dated, its national deaths shown beside the recorded ones.
TEST(ScenarioWindow, TheFrenchExampleShowsTheFittedRunBesideTheRecordedDeaths) {
  UData *ud = app();
  // The callback is called by hand with the menubar as its widget, so the window's data is
  // attached to it first.
  ud->menubar->user_data(ud);
  const Fl_Menu_Item *entry = ud->menubar->find_item("&File/Exa&mples/France, spring 2020");
  ASSERT_NE(entry, nullptr);
  // A deterministic run's travel starts where the last one left it; the fit's from the start.
  transit_sens = start_direction;
  entry->do_callback(ud->menubar);
  EXPECT_TRUE(marked(ud, "&Simulation/&Deterministic "));
  EXPECT_TRUE(ud->has_start_date);
  EXPECT_EQ(ud->start_date, days_from_civil(2020, 2, 4));
  EXPECT_EQ(Zone::measures.count, 2);
  EXPECT_EQ(Zone::type_conf, FULL);
  // 13/07/2020 is day 160: the deaths the fit's own run gives that day.
  ASSERT_GE(ud->last_day, 160);
  std::vector<int> deceased(161);
  area_series(ud->zones, NATIONAL, DECEASED, 161, deceased.data());
  // An exact count can be expected because the run is deterministic and its travel direction was
  // put back before it.
  EXPECT_EQ(deceased[160], 20446);
  EXPECT_EQ(ud->etat, DECEASED);
  ASSERT_TRUE(ud->curve->window()->visible());
  EXPECT_FALSE(ud->curve->layers.recorded.empty());
  back_to_start(ud);
}
