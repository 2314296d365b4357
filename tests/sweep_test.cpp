/*
 * Compares a sweep's rows with separate runs of the same cells. The helpers rerun one cell as an
 * ensemble or as a deterministic run and reduce its output to the text a sweep row prints, so the
 * figures can be compared as strings. Arguments go to sim(), its standard output is split by
 * lines() and then fields(), and columns are read by position: row 0 is the heading, row 1 the
 * baseline without quarantine, and the cells start at row 2. The fronts are checked against a
 * dominance condition written out here, not against pareto_front(), which has its own table of
 * plans.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "changing_settings.h"
#include "model/pareto.h"
#include "model/sweep.h"
#include "model_state.h"
#include "sim_run.h"

namespace {

std::vector<std::string> fields(const std::string &line) {
  std::vector<std::string> v;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ',');)
    v.push_back(f);
  // getline yields nothing after a final comma, so "a,b," would give two fields instead of three.
  // An empty line stays without fields.
  if (!line.empty() && line.back() == ',')
    v.push_back("");
  return v;
}

// The tests read these 13 columns by index: 2 is the days, 3 to 6 the deceased, 7 to 10 the
// averted deaths, 11 the peak and 12 the escape share. A column added or moved here shifts those
// indices too.
const char *const HEADER = "q_start,q_length,quarantine_days,deceased_mean,deceased_p5,"
                           "deceased_p50,deceased_p95,averted_mean,averted_p5,averted_p50,"
                           "averted_p95,hospitalised_peak_p50,escape_share";

// The nearest-rank quantile of `percent` of `v`, as the ensembles define it.
long long quantile(std::vector<long long> v, int percent) {
  std::sort(v.begin(), v.end());
  // Adding 99 rounds the rank up: of 5 values, 5 % gives 124 / 100 = 1, 50 % gives 349 / 100 = 3
  // and 95 % gives 574 / 100 = 5. Ranks count from 1, and `v` must hold at least one value.
  const size_t rank = std::max<size_t>(1, (percent * v.size() + 99) / 100);
  return v[rank - 1];
}

// The figures the ensemble command gives for one cell (`q` empty: the
// baseline): the last day's deceased spread and the highest hospitalised
// median, as text fields; and each member's last deceased.
struct EnsembleFigures {
  std::string deceased;      ///< "mean,p5,p50,p95"
  std::string hospital_peak; ///< the highest p50
  std::vector<long long> member_deaths;
};

// Runs the command twice with the same arguments, first for the daily statistics and then with
// --members for the single members, as the spread alone does not tell which member had which
// deaths.
EnsembleFigures from_ensemble(std::vector<const char *> q, std::vector<const char *> common) {
  std::vector<const char *> args = common;
  args.insert(args.end(), q.begin(), q.end());
  EnsembleFigures f;
  // Below any count of people: if no hospitalised row turns up, "-1" is returned and cannot match
  // a real peak.
  long long peak = -1;
  std::string last_deceased;
  for (const std::string &l : lines(sim(args).out)) {
    const std::vector<std::string> v = fields(l);
    // Overwritten by each deceased row, so the last day's figures remain. This relies on the rows
    // coming in order of days.
    if (v[1] == "deceased")
      last_deceased = v[2] + "," + v[3] + "," + v[4] + "," + v[5];
    if (v[1] == "hospitalised")
      peak = std::max(peak, std::stoll(v[4]));
  }
  f.deceased = last_deceased;
  f.hospital_peak = std::to_string(peak);
  args.push_back("--members");
  std::vector<std::string> rows = lines(sim(args).out);
  long long member = -1;
  for (size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string> v = fields(rows[i]);
    const long long m = std::stoll(v[0]);
    // The rows of one member must follow each other: a changed number opens a new entry, and the
    // later rows overwrite it until the last day's deceased is left. Starting from -1 makes member
    // 0 open the first entry.
    if (m != member)
      f.member_deaths.push_back(0);
    member = m;
    f.member_deaths.back() = std::stoll(v[6]);
  }
  return f;
}

// A deterministic run's last deceased and highest hospitalised, as text.
std::pair<std::string, std::string> deterministic_figures(std::vector<const char *> args) {
  long long deceased = 0, peak = 0;
  for (const std::string &l : lines(sim(args).out)) {
    // A line that starts with 'd' is passed over before stoll reads fields 5 and 6 as numbers.
    if (l[0] == 'd')
      continue;
    const std::vector<std::string> f = fields(l);
    deceased = std::stoll(f[5]);
    peak = std::max(peak, std::stoll(f[6]));
  }
  return {std::to_string(deceased), std::to_string(peak)};
}

} // namespace

TEST(Sweep, RowsMatchTheEnsembleCommandCellByCell) {
  for (const char *dept : {"", "13"}) {
    std::vector<const char *> common = {"--ensemble", "5", "--seed", "7", "--days", "300"};
    if (*dept) {
      common.push_back("--dept");
      common.push_back(dept);
    }
    std::vector<const char *> sweep = common;
    // A range is first:last:step with both ends included: 0:60:60 gives the starts 0 and 60, and
    // 20:50:30 the lengths 20 and 50.
    for (const char *a : {"--sweep", "--quarantine", "full", "--q-starts", "0:60:60", "--q-lengths",
                          "20:50:30"})
      sweep.push_back(a);
    const SimResult r = sim(sweep);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> rows = lines(r.out);
    // The heading, the baseline and four cells.
    ASSERT_EQ(rows.size(), 1u + 1 + 2 * 2);
    EXPECT_EQ(rows[0], HEADER);

    const EnsembleFigures base = from_ensemble({}, common);
    const std::string starts[] = {"0", "60"}, lengths[] = {"20", "50"};
    for (size_t row = 1; row < rows.size(); ++row) {
      const std::vector<std::string> v = fields(rows[row]);
      ASSERT_EQ(v.size(), 13u) << rows[row];
      // The baseline row is compared with itself, so its averted deaths must all come out as 0.
      EnsembleFigures cell = base;
      std::string days = "0";
      if (row > 1) {
        // The length varies fastest: row 4 gives (4 - 2) / 2 = 1 and (4 - 2) % 2 = 0, that is
        // start 60 and length 20.
        const std::string &s = starts[(row - 2) / 2], &l = lengths[(row - 2) % 2];
        EXPECT_EQ(v[0], s);
        EXPECT_EQ(v[1], l);
        cell = from_ensemble({"--quarantine", "full", "--q-start", s.c_str(), "--q-length", l.c_str()},
                             common);
        // A quarantine from day 0 counts one day less than its length: 20 days from 0 give 19, 20
        // days from 60 give 20.
        days = std::to_string(std::stoi(l) - (s == "0" ? 1 : 0));
      } else {
        EXPECT_EQ(v[0] + v[1], "");
      }
      EXPECT_EQ(v[2], days);
      EXPECT_EQ(v[3] + "," + v[4] + "," + v[5] + "," + v[6], cell.deceased) << dept << rows[row];
      EXPECT_EQ(v[11], cell.hospital_peak) << dept << rows[row];
      std::vector<long long> averted;
      long long sum = 0;
      for (size_t k = 0; k < 5; ++k) {
        // Deaths averted are paired member by member, which works because both ensembles use the
        // same seed and list their members in the same order. The quantiles are then taken of
        // these differences; they are not differences of the two ensembles' quantiles.
        averted.push_back(base.member_deaths[k] - cell.member_deaths[k]);
        sum += averted.back();
      }
      char mean[32];
      // The mean is compared as text, so it needs the sweep's single decimal; dividing by 5.0
      // keeps the fraction that an integer division would drop.
      std::snprintf(mean, sizeof mean, "%.1f", sum / 5.0);
      EXPECT_EQ(v[7], mean) << rows[row];
      EXPECT_EQ(std::stoll(v[8]), quantile(averted, 5));
      EXPECT_EQ(std::stoll(v[9]), quantile(averted, 50));
      EXPECT_EQ(std::stoll(v[10]), quantile(averted, 95));
    }
  }
}

TEST(Sweep, DeterministicCellsAreRunsFromTheProgramsTravelDirection) {
  // Without --ensemble each cell is a single deterministic run. The starts are 30 and 90 with the
  // one length 40, which makes four lines with the heading and the baseline.
  const SimResult r = sim({"--sweep", "--quarantine", "soft", "--q-starts", "30:90:60", "--q-lengths",
                        "40:40:1", "--days", "250"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> rows = lines(r.out);
  ASSERT_EQ(rows.size(), 4u);
  for (size_t row = 1; row < rows.size(); ++row) {
    const std::vector<std::string> v = fields(rows[row]);
    // --seed sets the travel direction to the program's first, whatever ran before.
    std::vector<const char *> run = {"--method", "deterministic", "--seed", "1", "--days", "250"};
    // Row 1 is the baseline, whose start field is empty, so its run gets no quarantine options.
    if (row > 1)
      for (const char *a : {"--quarantine", "soft", "--q-start", v[0].c_str(), "--q-length", "40"})
        run.push_back(a);
    const std::pair<std::string, std::string> f = deterministic_figures(run);
    const std::string &d = f.first;
    // With a single run the mean and the three quantiles are the same number, but the mean is
    // printed with a decimal: 123 deaths would read "123.0" and then "123" three times.
    EXPECT_EQ(v[3], d + ".0");
    EXPECT_EQ(v[4] + v[5] + v[6], d + d + d);
    EXPECT_EQ(v[11], f.second);
  }
  // The baseline averts nothing against itself.
  EXPECT_EQ(fields(rows[1])[8], "0");
}

// The cells of one start go on from one run of the days before it: each
// row is still its own cell's separate run, from a start of 0 to
// quarantines that outlast the run, with members or without.
TEST(Sweep, CellsOfOneStartAreTheirOwnSeparateRuns) {
  for (const bool stochastic : {false, true}) {
    std::vector<const char *> common = {"--days", "70"};
    if (stochastic)
      common.insert(common.end(), {"--seed", "5", "--ensemble", "3"});
    std::vector<const char *> sweep = common;
    // Starts 0, 30 and 60 with lengths 1, 31 and 61: in a run of 70 days, 30 + 61 = 91 and 60 + 31
    // = 91 both reach past the end, while 60 + 1 ends within it.
    sweep.insert(sweep.end(), {"--sweep", "--q-starts", "0:60:30", "--q-lengths", "1:61:30"});
    const SimResult r = sim(sweep);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> rows = lines(r.out);
    ASSERT_EQ(rows.size(), 2u + 3 * 3);
    for (size_t row = 1; row < rows.size(); ++row) {
      const std::vector<std::string> v = fields(rows[row]);
      std::vector<const char *> q;
      // The sweep above was given no --quarantine, so comparing its cells with "full" also pins
      // down its default policy.
      if (row > 1)
        q = {"--quarantine", "full", "--q-start", v[0].c_str(), "--q-length", v[1].c_str()};
      std::string deceased, peak;
      if (stochastic) {
        const EnsembleFigures f = from_ensemble(q, common);
        deceased = f.deceased;
        peak = f.hospital_peak;
      } else {
        std::vector<const char *> run = {"--method", "deterministic", "--seed", "1", "--days", "70"};
        run.insert(run.end(), q.begin(), q.end());
        const std::pair<std::string, std::string> f = deterministic_figures(run);
        // Builds the four fields a single run fills: the mean with its decimal, then the same
        // whole number for p5, p50 and p95.
        deceased = f.first + ".0," + f.first + "," + f.first + "," + f.first;
        peak = f.second;
      }
      EXPECT_EQ(v[3] + "," + v[4] + "," + v[5] + "," + v[6], deceased) << rows[row];
      EXPECT_EQ(v[11], peak) << rows[row];
    }
  }
}

TEST(Sweep, TheResultDoesNotDependOnTheThreads) {
  std::vector<const char *> args = {"--sweep", "--ensemble", "3", "--seed", "11", "--days", "200",
                                    "--q-starts", "40:80:20", "--q-lengths", "10:30:10"};
  std::vector<const char *> one = args, three = args;
  for (const char *a : {"--threads", "1"})
    one.push_back(a);
  for (const char *a : {"--threads", "3"})
    three.push_back(a);
  const SimResult a = sim(one), b = sim(three);
  ASSERT_EQ(a.status, 0);
  // The heading, the baseline and 3 × 3 cells. Without this count, two outputs that were equally
  // short would pass the comparison below.
  EXPECT_EQ(lines(a.out).size(), 11u);
  EXPECT_EQ(a.out, b.out);
}

// The planner's window may change its settings while the sweep it made
// runs on threads of its own: the cells keep the settings read before.
TEST(Sweep, TheWindowsSettingsChangingMeanwhileChangeNothing) {
  const NumericParams &p = reset_model_state();
  SweepSettings s;
  s.starts = {20, 60, 20};
  s.lengths = {10, 50, 20};
  s.members = 3;
  s.seed = 7;
  s.threads = 2;
  s.init_ctg_z = p.init_ctg_z;
  s.days = 120;
  s.area = NATIONAL;
  // The settings are read into `s` here, after the reset and before anything changes them; both
  // sweeps are built from this one copy.
  s.model = zone_settings();
  // The reference result is finished before the changes begin.
  Sweep alone(s);
  ASSERT_TRUE(alone.run());
  // Declared outside the lambda so that the sweep and its cells are still there for the comparison
  // afterwards.
  std::unique_ptr<Sweep> meanwhile;
  bool ran = false;
  while_settings_change([&] {
    // The construction lies inside the changing period as well as the run, so a setting read from
    // the model's globals at either moment could show up as a difference.
    meanwhile.reset(new Sweep(s));
    ran = meanwhile->run();
  });
  // Checked here because an ASSERT inside the lambda would leave the lambda and not the test.
  ASSERT_TRUE(ran);
  ASSERT_EQ(meanwhile->cells(), alone.cells());
  for (int i = 0; i < alone.cells(); ++i) {
    EXPECT_EQ(meanwhile->cell(i).member_deaths, alone.cell(i).member_deaths) << i;
    EXPECT_EQ(meanwhile->cell(i).hospitalised_peak_p50, alone.cell(i).hospitalised_peak_p50) << i;
  }
  // Puts the model's state back for the tests that follow, after other settings have been written
  // to it.
  reset_model_state();
}

TEST(Sweep, FrontPrintsTheRowsNoCellBeats) {
  const SimResult all = sim({"--sweep", "--days", "200", "--q-starts", "0:100:25", "--q-lengths", "5:65:30"});
  const SimResult front =
      sim({"--sweep", "--front", "--days", "200", "--q-starts", "0:100:25", "--q-lengths", "5:65:30"});
  ASSERT_EQ(front.status, 0);
  std::vector<std::vector<std::string>> cells;
  // Drops the heading, which starts with 'q', and the baseline, whose empty start makes it begin
  // with a comma. The 5 × 3 cells are then compared only among themselves.
  for (const std::string &l : lines(all.out))
    if (l[0] != 'q' && l[0] != ',')
      cells.push_back(fields(l));
  const std::vector<std::string> rows = lines(front.out);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], HEADER);
  int last_days = -1;
  for (size_t i = 1; i < rows.size(); ++i) {
    // A front row must be a row of the full sweep, character for character; the added newline
    // keeps it from matching just the beginning of a longer line.
    EXPECT_NE(all.out.find(rows[i] + "\n"), std::string::npos) << rows[i];
    const std::vector<std::string> v = fields(rows[i]);
    // The front comes in order of quarantine days, equal days being allowed.
    EXPECT_GE(std::stoi(v[2]), last_days);
    last_days = std::stoi(v[2]);
    const int days = std::stoi(v[2]);
    const long long deaths = std::stoll(v[5]);
    for (const auto &c : cells) {
      const int d = std::stoi(c[2]);
      const long long n = std::stoll(c[5]);
      // A cell beats another with no more days and no more deaths, and strictly less of at least
      // one. Against 20 days and 300 deaths, 10 days and 300 deaths wins; an equal cell does not,
      // so duplicates may both stay.
      EXPECT_FALSE(d <= days && n <= deaths && (d < days || n < deaths)) << rows[i];
    }
  }
  // and every cell left out is beaten by one
  for (const auto &c : cells) {
    // Joining the fields with commas gives back the printed line, empty fields included, so it can
    // be searched for in the front's output.
    std::string row = c[0];
    for (size_t f = 1; f < c.size(); ++f)
      row += "," + c[f];
    if (front.out.find(row + "\n") != std::string::npos)
      continue;
    bool beaten = false;
    for (const auto &o : cells) {
      const int d = std::stoi(o[2]), days = std::stoi(c[2]);
      const long long n = std::stoll(o[5]), deaths = std::stoll(c[5]);
      beaten = beaten || (d <= days && n <= deaths && (d < days || n < deaths));
    }
    EXPECT_TRUE(beaten) << row;
  }
}

// Start 30: a 30-day quarantine stamps the epidemic out in 11 of 20 members
// and not in the 9 others, so its median hides a 45 % risk.
TEST(Sweep, EscapeShareAndRankOnACellOfTwoOutcomes) {
  // Each member's last deaths, as --ensemble 20 --members prints them.
  auto member_deaths = [](std::vector<const char *> args) {
    for (const char *a : {"--ensemble", "20", "--members"})
      args.push_back(a);
    std::vector<long long> deaths;
    const std::vector<std::string> rows = lines(sim(args).out);
    for (size_t i = 1; i < rows.size(); ++i) {
      const std::vector<std::string> v = fields(rows[i]);
      // Members are numbered from 0 in order, so a number equal to the count so far is a new
      // member: after entries for 0 and 1, the first row of member 2 opens the third. The rows
      // after it overwrite that entry up to the last day.
      if (static_cast<size_t>(std::stoi(v[0])) == deaths.size())
        deaths.push_back(0);
      deaths.back() = std::stoll(v[6]);
    }
    return deaths;
  };
  std::vector<const char *> grid = {"--ensemble", "20"};
  for (const char *a : {"--sweep", "--q-starts", "30:30:1", "--q-lengths", "20:40:5"})
    grid.push_back(a);
  const SimResult all = sim(grid);
  ASSERT_EQ(all.status, 0) << all.err;
  const std::vector<std::string> rows = lines(all.out);
  // Lengths 20, 25, 30, 35 and 40 after the heading and the baseline, which puts the 30-day cell
  // in row 4.
  ASSERT_EQ(rows.size(), 7u);
  // Neither the grid nor these runs name a seed, so they agree only as long as both commands use
  // the same default.
  const std::vector<long long> base = member_deaths({});
  const long long base_p50 = quantile(base, 50);
  for (size_t row = 1; row < rows.size(); ++row) {
    const std::vector<std::string> v = fields(rows[row]);
    const std::vector<long long> deaths =
        row > 1 ? member_deaths({"--quarantine", "full", "--q-start", "30", "--q-length", v[1].c_str()}) : base;
    // A member counts as escaped when its deaths are more than half the baseline's median: with a
    // median of 1000, 501 counts and 500 does not.
    int escaped = 0;
    for (long long d : deaths)
      escaped += 2 * d > base_p50;
    char share[16];
    std::snprintf(share, sizeof share, "%.3f", escaped / 20.0);
    EXPECT_EQ(v[12], share) << rows[row];
  }
  // 9 members of 20 give 0.450.
  EXPECT_EQ(fields(rows[4])[1] + " " + fields(rows[4])[12], "30 0.450");

  // Each rank's front: the cells no other beats on that figure; the
  // two-outcome cell is on the median's front, not on the cautious one.
  struct Case {
    const char *rank;
    // The field of a sweep row that holds the figure named by `rank`.
    size_t column;
    bool two_outcomes_on_front;
  } cases[] = {{"p50", 5, true}, {"mean", 3, true}, {"p95", 6, false}};
  // The output for p50, kept to be compared with a front that names no rank.
  std::string by_p50;
  for (const Case &c : cases) {
    std::vector<const char *> args = grid;
    for (const char *a : {"--front", "--rank", c.rank})
      args.push_back(a);
    const SimResult front = sim(args);
    if (c.column == 5)
      by_p50 = front.out;
    ASSERT_EQ(front.status, 0) << front.err;
    // Both loops start at row 2, so the baseline neither beats a cell nor is looked for. A row
    // also meets itself, which is harmless because the strict part of the condition then fails.
    for (size_t row = 2; row < rows.size(); ++row) {
      const std::vector<std::string> v = fields(rows[row]);
      bool beaten = false;
      for (size_t o = 2; o < rows.size(); ++o) {
        const std::vector<std::string> w = fields(rows[o]);
        const int d = std::stoi(w[2]), days = std::stoi(v[2]);
        // Read as doubles because the mean has a decimal.
        const double n = std::stod(w[c.column]), deaths = std::stod(v[c.column]);
        beaten = beaten || (d <= days && n <= deaths && (d < days || n < deaths));
      }
      // Checks both directions at once: a row is printed exactly when no other cell beats it.
      EXPECT_EQ(front.out.find(rows[row] + "\n") != std::string::npos, !beaten) << c.rank << " " << rows[row];
    }
    // Of 20 members the median is the 10th smallest, among the 11 where the epidemic died out; p95
    // is the 19th, among the 9 where it did not. So the cell looks good by its median and poor by
    // its p95.
    EXPECT_EQ(front.out.find("\n" + rows[4] + "\n") != std::string::npos, c.two_outcomes_on_front) << c.rank;
  }
  // the default rank is the median
  grid.push_back("--front");
  EXPECT_EQ(sim(grid).out, by_p50);
}

TEST(Pareto, FrontOfHandMadePlans) {
  struct Case {
    // A plan is written as days, then deaths.
    std::vector<TradeOff> plans;
    // Indices into `plans`, in order of days. In the staircase case 20/800 loses to 10/700, 40/450
    // and 45/400 lose to 30/400, and 60/100 loses to 50/100, which leaves 5, 10, 30 and 50 days:
    // {0, 2, 1, 6}.
    std::vector<int> front;
  } cases[] = {
      {{}, {}},
      {{{10, 500}}, {0}},
      // a plan with fewer days and fewer deaths beats a longer one
      {{{20, 300}, {10, 200}}, {1}},
      // a trade-off: both stay, in order of days
      {{{20, 100}, {10, 200}}, {1, 0}},
      // at equal days the fewer deaths win; at equal deaths the fewer days
      {{{10, 200}, {10, 150}, {20, 150}, {20, 100}}, {1, 3}},
      {{{10, 200}, {20, 200}}, {0}},
      // a staircase with plans above it and on its steps' level
      {{{5, 900}, {30, 400}, {10, 700}, {20, 800}, {40, 450}, {60, 100}, {50, 100}, {45, 400}},
       {0, 2, 1, 6}},
      // equal plans both stay, in the order given
      {{{7, 50}, {3, 60}, {7, 50}, {3, 61}}, {1, 0, 2}},
      // means: a tenth of a death apart is fewer
      {{{10, 170033.5}, {10, 170033.4}, {5, 170033.6}}, {2, 1}},
      // fewer deaths with more days is a trade-off, not a loss
      {{{0, 1000}, {90, 0}, {45, 500}}, {0, 2, 1}},
  };
  for (const Case &c : cases)
    EXPECT_EQ(pareto_front(c.plans), c.front);
}

TEST(Sweep, BadRangesExitTwoWithAMessage) {
  struct Case {
    std::vector<const char *> args;
    // A fragment that must occur in the error text, so the rest of the wording may change.
    const char *message;
  } cases[] = {
      {{"--sweep", "--q-starts", "0:10:0"}, "step"},
      {{"--sweep", "--q-lengths", "5:10:-5"}, "A:B:STEP"}, // numbers are digits only
      {{"--sweep", "--q-starts", "20:10:5"}, "first value"},
      {{"--sweep", "--q-starts", "0:185:5"}, "0..180"},
      {{"--sweep", "--q-starts", "-5:10:5"}, "A:B:STEP"},
      {{"--sweep", "--q-lengths", "0:10:5"}, "1..90"},
      {{"--sweep", "--q-lengths", "5:91:1"}, "1..90"},
      {{"--sweep", "--q-starts", "0:180:1", "--q-lengths", "1:90:1"}, "10000 cells"},
      {{"--sweep", "--q-starts", "0:10"}, "A:B:STEP"},
      {{"--sweep", "--q-starts", "0:10:5:5"}, "A:B:STEP"},
      {{"--sweep", "--q-starts", "a:10:5"}, "A:B:STEP"},
      {{"--sweep", "--q-starts"}, "needs a value"},
      {{"--sweep", "--quarantine", "none"}, "soft or full"},
      {{"--sweep", "--mean"}, "--mean"},
      {{"--sweep", "--dept", "all"}, "--dept all"},
      {{"--front"}, "need --sweep"},
      {{"--rank", "p95"}, "need --sweep"},
      {{"--sweep", "--rank", "p95"}, "needs --front"},
      {{"--sweep", "--front", "--rank", "p90"}, "p50, mean or p95"},
      {{"--sweep", "--front", "--rank"}, "needs a value"},
      {{"--q-lengths", "5:10:5"}, "need --sweep"},
  };
  for (const Case &c : cases) {
    const SimResult r = sim(c.args);
    EXPECT_EQ(r.status, 2) << c.args[1];
    // The complaint goes to the error stream alone; standard output stays empty.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // 180 × 55 cells is the most a sweep takes.
  SimOptions o;
  // 180 starts times 55 lengths are 9900 cells, under the limit of 10000, while the 181 × 90 =
  // 16290 in the table above are refused. The options are only parsed here and no cell is run.
  const char *widest[] = {"torvane-sim", "--sweep", "--q-starts", "0:179:1", "--q-lengths", "1:55:1"};
  // Takes whatever message the parser writes; the temporary file disappears when it is closed.
  FILE *err = std::tmpfile();
  EXPECT_TRUE(parse_sim_options(6, widest, o, err));
  std::fclose(err);
}
