#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/sim_cli.h"
#include "file_text.h"

namespace {

struct Result {
  std::string out, err;
  int status;
};

// What torvane-sim does with these arguments, in this process.
Result sim(std::vector<const char *> args) {
  args.insert(args.begin(), "torvane-sim");
  SimOptions o;
  FILE *err = std::tmpfile();
  if (!parse_sim_options(static_cast<int>(args.size()), args.data(), o, err))
    return {"", rewind_and_read(err), 2};
  FILE *out = std::tmpfile();
  const int status = run_sim(o, out, err);
  return {rewind_and_read(out), rewind_and_read(err), status};
}

std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    v.push_back(l);
  return v;
}

std::vector<long long> numbers(const std::string &line) {
  std::vector<long long> v;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, ',');)
    v.push_back(std::stoll(f));
  return v;
}

const char *const STATES[] = {"sane", "immunised", "contaminated",
                              "ill",  "deceased",  "hospitalised"};

} // namespace

TEST(EnsembleCli, RefusalsAndBadValuesExitTwoWithAMessage) {
  struct Case {
    std::vector<const char *> args;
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
    const Result r = sim(c.args);
    EXPECT_EQ(r.status, 2) << c.args[0];
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  SimOptions o;
  const char *widest[] = {"torvane-sim", "--seed", "18446744073709551615", "--ensemble", "10000",
                          "--threads",   "1024"};
  FILE *err = std::tmpfile();
  ASSERT_TRUE(parse_sim_options(7, widest, o, err));
  std::fclose(err);
  EXPECT_EQ(o.ensemble.seed, 18446744073709551615ULL);
  EXPECT_EQ(o.ensemble.members, 10000);
  EXPECT_EQ(o.ensemble.threads, 1024);
}

TEST(EnsembleCli, ASeededRunIsMemberZero) {
  for (const char *dept : {"", "01", "2A"}) {
    std::vector<const char *> run = {"--seed", "99", "--days", "40"};
    std::vector<const char *> ensemble = {"--ensemble", "3",  "--seed",   "99",
                                          "--days",     "40", "--members"};
    if (*dept) {
      for (auto *args : {&run, &ensemble}) {
        args->push_back("--dept");
        args->push_back(dept);
      }
    }
    const std::vector<std::string> single = lines(sim(run).out);
    const std::vector<std::string> members = lines(sim(ensemble).out);
    ASSERT_EQ(single.size(), 41u);
    ASSERT_GT(members.size(), 3 * 40u);
    EXPECT_EQ("member," + single[0], members[0]);
    for (size_t d = 1; d < single.size(); ++d)
      EXPECT_EQ("0," + single[d], members[d]) << dept;
    // Another seed starts elsewhere.
    EXPECT_NE(lines(sim({"--seed", "100", "--days", "40"}).out)[40],
              lines(sim({"--seed", "99", "--days", "40"}).out)[40]);
  }
}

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

TEST(EnsembleCli, TheSpreadIsThatOfTheMembersPrinted) {
  // Seven members: the 5 %, 50 % and 95 % nearest ranks are 1, 4 and 7.
  const std::vector<const char *> args = {"--ensemble", "7",  "--seed", "5",
                                          "--days",     "25", "--dept", "13"};
  std::vector<const char *> with_members = args;
  with_members.push_back("--members");
  std::map<std::pair<long long, int>, std::vector<long long>> values;
  for (const std::string &l : lines(sim(with_members).out)) {
    if (l[0] == 'm')
      continue;
    const std::vector<long long> v = numbers(l);
    for (int s = 0; s < 6; ++s)
      values[{v[1], s}].push_back(v[2 + s]);
  }
  std::string expected = "day,state,mean,p5,p50,p95\n";
  for (auto &[key, v] : values) {
    ASSERT_EQ(v.size(), 7u);
    std::sort(v.begin(), v.end());
    double sum = 0;
    for (long long x : v)
      sum += static_cast<double>(x);
    char row[160];
    std::snprintf(row, sizeof row, "%lld,%s,%.1f,%lld,%lld,%lld\n", key.first, STATES[key.second],
                  sum / 7, v[0], v[3], v[6]);
    expected += row;
  }
  EXPECT_EQ(sim(args).out, expected);
}

TEST(EnsembleCli, ThreadCountsGiveTheSameOutput) {
  for (const std::vector<const char *> &base :
       {std::vector<const char *>{"--ensemble", "6", "--days", "20", "--dept", "all"},
        std::vector<const char *>{"--ensemble", "5", "--days", "30", "--members", "--dept", "1"}}) {
    std::string first;
    for (const char *k : {"1", "2", "4"}) {
      std::vector<const char *> args = base;
      args.push_back("--threads");
      args.push_back(k);
      const Result r = sim(args);
      ASSERT_EQ(r.status, 0);
      if (first.empty())
        first = r.out;
      EXPECT_EQ(r.out, first) << k << " threads";
    }
  }
}

TEST(EnsembleCli, EveryDepartmentUnderItsOfficialCode) {
  const std::vector<std::string> all =
      lines(sim({"--ensemble", "2", "--days", "3", "--dept", "all"}).out);
  ASSERT_EQ(all.size(), 1 + 96 * 3 * 6u);
  EXPECT_EQ(all[0], "code,day,state,mean,p5,p50,p95");
  EXPECT_EQ(all[1].substr(0, 10), "01,0,sane,");
  EXPECT_EQ(all[1 + 19 * 18].substr(0, 10), "2A,0,sane,");
  EXPECT_EQ(all.back().substr(0, 18), "2B,2,hospitalised,");
  // The default seed is 1; "1" and "01" name the same department.
  EXPECT_EQ(sim({"--ensemble", "2", "--days", "9", "--dept", "1"}).out,
            sim({"--ensemble", "2", "--days", "9", "--dept", "01", "--seed", "1"}).out);
}
