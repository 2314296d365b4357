/*
 * Checks the simulator's command line through sim(), which gives back the exit status, standard
 * output and standard error of one call. Few results are stored here: one command's output serves
 * as the expectation for another, such as a seeded run for member 0, or the printed members for
 * the spread computed from them. This works because a seed fixes each member's course, whatever
 * the number of threads. Two tests also call parse_sim_options directly, to see accepted values
 * without running a simulation.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "sim_run.h"

namespace {

// Splits a row at its commas. std::stoll throws on a field that does not start with a number, so
// header rows and rows with state names must not come here.
std::vector<long long> numbers(const std::string &line) {
  std::vector<long long> v;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ',');)
    v.push_back(std::stoll(f));
  return v;
}

// In the order of a run's columns: state s stands in column 1 + s, after the day, or 2 + s when a
// member number comes first. The spread's rows follow the same order.
const char *const STATES[] = {"sane", "immunised", "contaminated",
                              "ill",  "deceased",  "hospitalised"};

} // namespace

// The cases cover options that exclude each other, options that need another one, missing values
// and values just outside their range.
TEST(EnsembleCli, RefusalsAndBadValuesExitTwoWithAMessage) {
  struct Case {
    std::vector<const char *> args;
    // Only a part of the error text, enough to show which option was refused.
    const char *message;
  } cases[] = {
      {{"--ensemble", "3", "--method", "deterministic"}, "--method deterministic"},
      {{"--ensemble", "3", "--mean"}, "--mean"},
      {{"--repeat", "1", "--ensemble", "3"}, "--repeat"},
      {{"--ensemble", "3", "--members", "--dept", "all"}, "--dept all"},
      {{"--members"}, "--members needs --ensemble"},
      {{"--ensemble", "0"}, "bad value '0' for --ensemble"},
      {{"--ensemble", "10001"}, "bad value"},
      {{"--ensemble"}, "needs a value"},
      {{"--seed", "-1"}, "bad value '-1' for --seed"},
      {{"--seed", "+1"}, "bad value"},
      {{"--seed", "18446744073709551616"}, "bad value"},
      {{"--seed", "12x"}, "bad value"},
      {{"--seed", ""}, "bad value"},
      {{"--ensemble", "2", "--threads", "0"}, "bad value '0' for --threads"},
  };
  for (const Case &c : cases) {
    const SimResult r = sim(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    // A refusal must leave standard output empty, so that a script reading the CSV gets no partial
    // table.
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  SimOptions o;
  // The largest value accepted for each option. The seed is 2^64 - 1, and the cases above refuse
  // the next seed and the next ensemble size.
  const char *widest[] = {"torvane-sim", "--seed", "18446744073709551615", "--ensemble", "10000",
                          "--threads",   "1024"};
  FILE *err = std::tmpfile();
  ASSERT_TRUE(parse_sim_options(7, widest, o, err));
  std::fclose(err);
  EXPECT_EQ(o.ensemble.seed, 18446744073709551615ULL);
  EXPECT_EQ(o.ensemble.members, 10000);
  EXPECT_EQ(o.ensemble.threads, 1024);
}

// The usual C conversions skip leading blanks and accept a sign, and the unsigned ones turn "-5"
// into a huge number. None of these spellings may pass.
TEST(EnsembleCli, EveryNumberOptionReadsDigitsOnly) {
  for (const char *option :
       {"--q-start", "--q-length", "--days", "--repeat", "--ensemble", "--threads", "--seed"}) {
    SimOptions o;
    // --threads applies to an ensemble only.
    const char *plain[] = {"torvane-sim", option, "5", "--ensemble", "2"};
    // strcmp gives 0 only for --threads, which then gets all five words. The other options get the
    // first three, so --ensemble is not given twice.
    const int argc = std::strcmp(option, "--threads") ? 3 : 5;
    FILE *err = std::tmpfile();
    EXPECT_TRUE(parse_sim_options(argc, plain, o, err)) << option << ": " << rewind_and_read(err);
    std::fclose(err);
    for (const char *value : {"+5", " 5", "5 ", "-5", "\t5"}) {
      // --threads comes here without --ensemble, so its value must be checked before the rule that
      // it needs an ensemble.
      const SimResult r = sim({option, value});
      EXPECT_EQ(r.status, 2) << option << " '" << value << "'";
      EXPECT_NE(r.err.find(std::string("bad value '") + value + "' for " + option),
                std::string::npos)
          << r.err;
    }
  }
}

// Both commands start from the same seed, so the rows of the plain run must reappear as those of
// member 0, for the whole country, a numbered department and a Corsican one.
TEST(EnsembleCli, ASeededRunIsMemberZero) {
  for (const char *dept : {"", "01", "2A"}) {
    std::vector<const char *> run = {"--seed", "99", "--days", "40"};
    std::vector<const char *> ensemble = {"--ensemble", "3",  "--seed",   "99",
                                          "--days",     "40", "--members"};
    if (*dept) {
      // The loop goes over pointers so that the department is added to both lists themselves and
      // not to copies.
      for (auto *args : {&run, &ensemble}) {
        args->push_back("--dept");
        args->push_back(dept);
      }
    }
    const std::vector<std::string> single = lines(sim(run).out);
    const std::vector<std::string> members = lines(sim(ensemble).out);
    // A header and 40 days.
    ASSERT_EQ(single.size(), 41u);
    ASSERT_GT(members.size(), 3 * 40u);
    EXPECT_EQ("member," + single[0], members[0]);
    // Members are printed one after the other, so the rows right after the header are those of
    // member 0.
    for (size_t d = 1; d < single.size(); ++d)
      EXPECT_EQ("0," + single[d], members[d]) << dept;
    // Another seed starts elsewhere.
    EXPECT_NE(lines(sim({"--seed", "100", "--days", "40"}).out)[40],
              lines(sim({"--seed", "99", "--days", "40"}).out)[40]);
  }
}

// With a single member the mean and the three quantiles are all its own value: a count of 12 must
// print as "12.0,12,12,12".
TEST(EnsembleCli, OneMembersSpreadIsItsRunByteForByte) {
  const std::vector<std::string> single =
      lines(sim({"--seed", "7", "--days", "30", "--dept", "75"}).out);
  std::string expected = "day,state,mean,p5,p50,p95\n";
  for (size_t row = 1; row < single.size(); ++row) {
    const std::vector<long long> v = numbers(single[row]);
    for (int s = 0; s < 6; ++s)
      expected += std::to_string(v[0]) + "," + STATES[s] + "," + std::to_string(v[1 + s]) + ".0," +
                  std::to_string(v[1 + s]) + "," + std::to_string(v[1 + s]) + "," +
                  std::to_string(v[1 + s]) + "\n";
  }
  EXPECT_EQ(sim({"--ensemble", "1", "--seed", "7", "--days", "30", "--dept", "75"}).out, expected);
}

// Rebuilds the table from the rows printed with --members and compares it with the program's own,
// as text.
TEST(EnsembleCli, TheSpreadIsThatOfTheMembersPrinted) {
  // Seven members: the 5 %, 50 % and 95 % nearest ranks are 1, 4 and 7.
  const std::vector<const char *> args = {"--ensemble", "7",  "--seed", "5",
                                          "--days",     "25", "--dept", "13"};
  std::vector<const char *> with_members = args;
  with_members.push_back("--members");
  // Keyed by day, then state. The map's sorted order is also the order of the program's rows, so
  // the expected text can be built in one pass.
  std::map<std::pair<long long, int>, std::vector<long long>> values;
  for (const std::string &l : lines(sim(with_members).out)) {
    // The header starts with "member", while the other rows start with a digit.
    if (l[0] == 'm')
      continue;
    const std::vector<long long> v = numbers(l);
    for (int s = 0; s < 6; ++s)
      values[{v[1], s}].push_back(v[2 + s]);
  }
  std::string expected = "day,state,mean,p5,p50,p95\n";
  for (auto &[key, v] : values) {
    // Each member must have a row for each day, also after its own end, or the ranks below would
    // be taken from fewer values.
    ASSERT_EQ(v.size(), 7u);
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (long long x : v)
      sum += static_cast<double>(x);
    char row[160];
    // The nearest rank rounds up: 5 % of 7 is 0.35, so rank 1, 50 % is 3.5, so rank 4, and 95 % is
    // 6.65, so rank 7. These are indexes 0, 3 and 6 of the sorted values.
    std::snprintf(row, sizeof row, "%lld,%s,%.1f,%lld,%lld,%lld\n", key.first, STATES[key.second],
                  sum / 7, v[0], v[3], v[6]);
    expected += row;
  }
  EXPECT_EQ(sim(args).out, expected);
}

// Threads may finish members in another order, but neither the draws nor the order of the rows may
// depend on that. The sizes 6 and 5 do not divide evenly among four threads.
TEST(EnsembleCli, ThreadCountsGiveTheSameOutput) {
  for (const std::vector<const char *> &base :
       {std::vector<const char *>{"--ensemble", "6", "--days", "20", "--dept", "all"},
        std::vector<const char *>{"--ensemble", "5", "--days", "30", "--members", "--dept", "1"}}) {
    std::string first;
    for (const char *k : {"1", "2", "4"}) {
      std::vector<const char *> args = base;
      args.push_back("--threads");
      args.push_back(k);
      const SimResult r = sim(args);
      ASSERT_EQ(r.status, 0);
      // The output with one thread is the reference for the others.
      if (first.empty())
        first = r.out;
      EXPECT_EQ(r.out, first) << k << " threads";
    }
  }
}

TEST(EnsembleCli, EveryDepartmentUnderItsOfficialCode) {
  const std::vector<std::string> all =
      lines(sim({"--ensemble", "2", "--days", "3", "--dept", "all"}).out);
  // A header, then 3 days of 6 states for each of 96 departments: 1729 lines.
  ASSERT_EQ(all.size(), 1 + 96 * 3 * 6u);
  EXPECT_EQ(all[0], "code,day,state,mean,p5,p50,p95");
  EXPECT_EQ(all[1].substr(0, 10), "01,0,sane,");
  EXPECT_EQ(all[1 + 19 * 18].substr(0, 10), "2A,0,sane,");
  EXPECT_EQ(all.back().substr(0, 18), "2B,2,hospitalised,");
  // The default seed is 1; "1" and "01" name the same department.
  EXPECT_EQ(sim({"--ensemble", "2", "--days", "9", "--dept", "1"}).out,
            sim({"--ensemble", "2", "--days", "9", "--dept", "01", "--seed", "1"}).out);
}

TEST(EnsembleCli, REffGivesEveryMemberItsOwnColumn) {
  // Member 0 is the seeded run: its r_eff column is that run's. The r_eff
  // state is the spread of the column, day by day, over the members that
  // have R that day.
  for (const char *dept : {"", "13", "2A"}) {
    std::vector<const char *> run = {"--seed", "99", "--days", "40", "--r-eff"};
    std::vector<const char *> members = {"--ensemble", "7", "--seed", "99", "--days", "40"};
    if (*dept) {
      for (auto *args : {&run, &members}) {
        args->push_back("--dept");
        args->push_back(dept);
      }
    }
    std::vector<const char *> spread = members;
    spread.push_back("--r-eff");
    members.push_back("--members");
    // The same members without the column. Asking for R must add a last field to each row and
    // change nothing before it.
    const std::vector<std::string> plain = lines(sim(members).out);
    members.push_back("--r-eff");
    const std::vector<std::string> with = lines(sim(members).out);
    const std::vector<std::string> single = lines(sim(run).out);
    ASSERT_EQ(single.size(), 41u);
    ASSERT_EQ(with.size(), plain.size());
    ASSERT_EQ(with.size(), 1 + 7 * 40u);
    EXPECT_EQ(with[0], plain[0] + ",r_eff");
    EXPECT_EQ(with[0], "member," + single[0]);
    for (size_t d = 1; d < single.size(); ++d)
      EXPECT_EQ(with[d], "0," + single[d]) << dept;
    std::map<long long, std::vector<std::string>> by_day;
    for (size_t i = 1; i < with.size(); ++i) {
      ASSERT_EQ(with[i].substr(0, plain[i].size() + 1), plain[i] + ",") << dept << ": " << with[i];
      // What follows the plain row and its comma is R as printed, empty on a day without R.
      const std::string r = with[i].substr(plain[i].size() + 1);
      if (!r.empty())
        by_day[numbers(plain[i])[1]].push_back(r);
    }
    int defined = 0;
    for (const std::string &l : lines(sim(spread).out)) {
      long long day;
      if (l.find(",r_eff,") == std::string::npos || std::sscanf(l.c_str(), "%lld", &day) != 1)
        continue;
      // A day on which no member has R has no entry in the map, and the lookup then gives an empty
      // list.
      std::vector<std::string> r = by_day[day];
      if (r.empty()) {
        EXPECT_EQ(l, std::to_string(day) + ",r_eff,,,,") << dept;
        continue;
      }
      ++defined;
      // The values stay as text to be compared with the printed fields, but are ordered as
      // numbers: as text, "10.5" would come before "9.5".
      std::sort(r.begin(), r.end(), [](const std::string &a, const std::string &b) {
        return std::stod(a) < std::stod(b);
      });
      double sum = 0;
      for (const std::string &v : r)
        sum += std::stod(v);
      // Nearest ranks 5, 50 and 95 % of the members with R that day.
      const auto rank = [&](size_t p) {
        // Adding 99 before dividing by 100 rounds up. With 3 members, 50 % gives (150 + 99) / 100
        // = 2, the second value. The max keeps the rank at 1 or more.
        return r[std::max<size_t>(1, (r.size() * p + 99) / 100) - 1];
      };
      const std::string head = std::to_string(day) + ",r_eff,";
      ASSERT_EQ(l.substr(0, head.size()), head);
      const std::string fields = l.substr(head.size());
      const std::string mean = fields.substr(0, fields.find(','));
      // This mean is taken over values already rounded for printing, so it may differ slightly
      // from the program's. The quantiles are members' own values and must match as text.
      EXPECT_NEAR(std::stod(mean), sum / static_cast<double>(r.size()), 0.0011) << l;
      EXPECT_EQ(fields.substr(mean.size() + 1), rank(5) + "," + rank(50) + "," + rank(95)) << l;
    }
    // Without enough days that have R, the checks above would pass while comparing almost nothing.
    EXPECT_GT(defined, 30) << dept;
  }
  // Member 0 dies out before the others: it has no R on the days it carries.
  const std::vector<std::string> single =
      lines(sim({"--seed", "3", "--days", "1500", "--r-eff"}).out);
  const std::vector<std::string> all =
      lines(sim({"--ensemble", "3", "--seed", "3", "--days", "1500", "--members", "--r-eff"}).out);
  const size_t days = (all.size() - 1) / 3;
  // Makes sure that the seed still gives what the loop needs: member 0 ending before the longest
  // member. Otherwise the loop would check no row.
  ASSERT_LT(single.size(), 1 + days);
  // The plain run has a header and one row per day, so its size is the index of the first carried
  // row. After a run of 200 days, all[201] is day 200, the first that member 0 only carries on.
  for (size_t row = single.size(); row <= days; ++row) {
    EXPECT_EQ(all[row].substr(0, 2), "0,");
    // A final comma means that the last field, r_eff, is empty.
    EXPECT_EQ(all[row].back(), ',') << all[row];
  }
}
