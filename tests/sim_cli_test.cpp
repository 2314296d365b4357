#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/sim_cli.h"
#include "file_text.h"
#include "scratch_files.h"

namespace {

bool parse(std::vector<const char *> args, SimOptions &o) {
  args.insert(args.begin(), "torvane-sim");
  FILE *err = std::tmpfile();
  const bool ok = parse_sim_options(static_cast<int>(args.size()), args.data(), o, err);
  std::fclose(err);
  return ok;
}

std::string run(const SimOptions &o, int *status = nullptr) {
  FILE *out = std::tmpfile();
  FILE *err = std::tmpfile();
  const int st = run_sim(o, out, err);
  if (status)
    *status = st;
  std::fclose(err);
  return rewind_and_read(out);
}

} // namespace

TEST(SimCli, OptionsAndTheirBounds) {
  SimOptions o;
  ASSERT_TRUE(parse({"--method", "deterministic", "--quarantine", "full", "--q-start", "0",
                     "--q-length", "90", "--days", "4", "--mean", "--repeat", "3", "--dept",
                     "075"},
                    o));
  EXPECT_FALSE(o.stochastic);
  EXPECT_EQ(o.quarantine, 2);
  EXPECT_EQ(o.q_start, 0);
  EXPECT_EQ(o.q_length, 90);
  EXPECT_EQ(o.days, 4);
  EXPECT_TRUE(o.mean);
  EXPECT_EQ(o.repeat, 3);
  EXPECT_EQ(o.dept, 74);
  SimOptions all;
  ASSERT_TRUE(parse({"--dept", "all"}, all));
  EXPECT_EQ(all.dept, -2);

  const std::vector<std::vector<const char *>> bad = {
      {"--q-start", "181"}, {"--q-length", "0"},  {"--q-length", "91"}, {"--method", "exact"},
      {"--quarantine", "x"}, {"--dept", "96"},    {"--repeat", "0"},    {"--days", "7d"},
      {"--days"},            {"--what"},          {"--q-start", ""},
      {"--days", "-1"},      {"--days", "0"},     {"--repeat", "10001"},
  };
  for (const auto &args : bad) {
    SimOptions b;
    EXPECT_FALSE(parse(args, b)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
  SimOptions most;
  ASSERT_TRUE(parse({"--repeat", "10000"}, most));
  EXPECT_EQ(most.repeat, 10000);
}

TEST(SimCli, DepartmentRowsAddUpToTheNationalOnes) {
  SimOptions o;
  o.stochastic = false;
  o.days = 12;
  o.dept = -2;
  const std::string all = run(o);
  o.dept = -1;
  const std::string national = run(o);

  EXPECT_EQ(all.substr(0, all.find('\n')),
            "code,day,sane,immunised,contaminated,ill,deceased,hospitalised");
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1 + 96 * 12);
  EXPECT_EQ(std::count(national.begin(), national.end(), '\n'), 1 + 12);

  long long sane_day_11 = 0;
  size_t pos = all.find('\n') + 1;
  while (pos < all.size()) {
    const size_t end = all.find('\n', pos);
    const std::string line = all.substr(pos, end - pos);
    const size_t c1 = line.find(','), c2 = line.find(',', c1 + 1);
    if (line.substr(c1 + 1, c2 - c1 - 1) == "11")
      sane_day_11 += std::stoll(line.substr(c2 + 1));
    pos = end + 1;
  }
  const size_t last = national.rfind("\n11,");
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(std::stoll(national.substr(last + 4)), sane_day_11);
}

TEST(SimCli, UnreadableParameterFileFails) {
  SimOptions o;
  o.params = "/nonexistent/dir/params.prc";
  int status = 0;
  EXPECT_EQ(run(o, &status), "");
  EXPECT_EQ(status, 2);
}

TEST(SimCli, OutputThatCannotBeWrittenFails) {
  SimOptions o;
  o.days = 1;
  FILE *out = std::fopen("/dev/full", "w");
  ASSERT_NE(out, nullptr);
  FILE *err = std::tmpfile();
  EXPECT_EQ(run_sim(o, out, err), 1);
  std::fclose(out);
  EXPECT_EQ(rewind_and_read(err),
            "torvane-sim: cannot write the output: No space left on device\n");
}

TEST(SimCli, OnlyAParameterFileThatLoadsCleanlyRuns) {
  ScratchDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  write_text(dir / "huge.prc", std::string(2 << 20, ' '));
  write_text(dir / "bad.prc", "leth_rt: 1 2 3 4\nill_dur: 1 2\n");
  write_text(dir / "no_counts.prc", "leth_rt: 1 2 3 4\nill_dur: 1 2 3 4\nloc_travel: 1 1 1 1\n"
                                    "rem_travel: 0 0 0 0\nctg_rt: 1 2 3\nill_cont_rt: 4\n"
                                    "sev_frm_rt: 5\nsim_length: 3\n");
  struct Case {
    std::string path;
    int status;
    std::string message;
  };
  const Case cases[] = {
      {dir.path(), 2, "not a regular file"},
      {"/dev/zero", 2, "not a regular file"},
      {dir / "fifo", 2, "not a regular file"},
      {dir / "huge.prc", 2, "larger than 1 MiB"},
      {dir / "bad.prc", 2, "format error in line 2"},
      {dir / "no_counts.prc", 0, ""},
  };
  for (const Case &c : cases) {
    SimOptions o;
    o.params = c.path;
    FILE *out = std::tmpfile();
    FILE *err = std::tmpfile();
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_sim(o, out, err), c.status) << c.path;
    testing::internal::GetCapturedStderr();
    std::fclose(out);
    const std::string said = rewind_and_read(err);
    EXPECT_EQ(said, c.status ? "torvane-sim: Could not load " + c.path + ": " + c.message + "\n"
                             : "");
  }
}
