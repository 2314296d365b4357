/*
 * Runs the command-line simulator inside the test process and checks its text output, messages and
 * exit status. Arguments pass through parse_sim_options into a SimOptions, which run_sim turns
 * into CSV on one stream and messages on another; both streams are temporary files that are read
 * back as strings. Status 2 stands for a parameter file that does not load and 1 for output that
 * cannot be written. A run leaves its result in the zones that sim_zones() returns, so a test that
 * writes from them must run the simulator first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/sim_cli.h"
#include "file_text.h"
#include "model/series_csv.h"
#include "model/territory.h"
#include "scratch_files.h"

namespace {

// Takes the arguments without the program name, which it puts in front as argv[0]. The error text
// is dropped, so callers learn only whether parsing succeeded.
bool parse(std::vector<const char *> args, SimOptions &o) {
  args.insert(args.begin(), "torvane-sim");
  FILE *err = std::tmpfile();
  const bool ok = parse_sim_options(static_cast<int>(args.size()), args.data(), o, err);
  std::fclose(err);
  return ok;
}

// Returns what the run wrote to its output stream. Its messages are dropped, and the exit status
// is stored only if the caller passes a place for it.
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
  // Several values sit on a limit: 0 for --q-start and 90 for --q-length are accepted, while 91 is
  // refused below. The code 075 is read as decimal 75 and stored as the zero-based index 74; read
  // as octal it would be 61.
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

  // Values just outside a range, numbers with trailing text or no digits, unknown words, an option
  // without its value and an unknown option must each make parsing fail.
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
  // The two runs are compared with each other, so both must follow the same course, without random
  // draws.
  o.stochastic = false;
  o.days = 12;
  o.dept = -2;
  const std::string all = run(o);
  o.dept = -1;
  const std::string national = run(o);

  EXPECT_EQ(all.substr(0, all.find('\n')),
            "code,day,sane,immunised,contaminated,ill,deceased,hospitalised");
  // One header and 12 days for each of 96 departments make 1153 lines; the national output has 13.
  EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1 + 96 * 12);
  EXPECT_EQ(std::count(national.begin(), national.end(), '\n'), 1 + 12);

  // Day 11 is the last of the 12 days, which count from 0.
  long long sane_day_11 = 0;
  size_t pos = all.find('\n') + 1;
  while (pos < all.size()) {
    const size_t end = all.find('\n', pos);
    const std::string line = all.substr(pos, end - pos);
    // c1 ends the code and c2 the day. In "75,11,2000,..." they are 2 and 5, so the day is "11"
    // and the sane count starts at 6; stoll stops at the comma after it.
    const size_t c1 = line.find(','), c2 = line.find(',', c1 + 1);
    if (line.substr(c1 + 1, c2 - c1 - 1) == "11")
      sane_day_11 += std::stoll(line.substr(c2 + 1));
    pos = end + 1;
  }
  // The newline in the pattern ties 11 to the day column, so a count of 11 further along a row
  // cannot match. The pattern is four characters long, hence last + 4 below.
  const size_t last = national.rfind("\n11,");
  ASSERT_NE(last, std::string::npos);
  EXPECT_EQ(std::stoll(national.substr(last + 4)), sane_day_11);
}

TEST(SimCli, UnreadableParameterFileFails) {
  SimOptions o;
  o.params = "/nonexistent/dir/params.prc";
  int status = 0;
  // The file is refused before any output, so not even the CSV header appears.
  EXPECT_EQ(run(o, &status), "");
  EXPECT_EQ(status, 2);
}

TEST(SimCli, OutputThatCannotBeWrittenFails) {
  SimOptions o;
  o.days = 1;
  // /dev/full opens normally but fails writes with ENOSPC. A short output can wait in the stream's
  // buffer, so run_sim has to flush and check it before it returns; the fclose here comes too late
  // to change the status.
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
  // Opening a FIFO for reading normally blocks until a writer comes, and none comes here, so a
  // loader that did so would hang the test instead of failing it.
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  // 2 << 20 is 2 MiB, twice the size named in the expected message.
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
    // This catches the process's own stderr, which is separate from the err stream given to
    // run_sim. It is discarded here; the next test checks that it stays empty.
    testing::internal::CaptureStderr();
    EXPECT_EQ(run_sim(o, out, err), c.status) << c.path;
    testing::internal::GetCapturedStderr();
    std::fclose(out);
    const std::string said = rewind_and_read(err);
    // A file that loads must leave err empty, not merely give status 0.
    EXPECT_EQ(said, c.status ? "torvane-sim: Could not load " + c.path + ": " + c.message + "\n"
                             : "");
  }
}

// The runner's one message names the line; the loader's line-by-line
// messages, which a short line makes for every line after it, stay unsaid.
TEST(SimCli, ABadParameterFileIsOneMessage) {
  ScratchDir dir;
  write_text(dir / "bad.prc", "leth_rt: 1 2 3 4\nill_dur: 1 2\n");
  SimOptions o;
  o.params = dir / "bad.prc";
  FILE *out = std::tmpfile();
  FILE *err = std::tmpfile();
  testing::internal::CaptureStderr();
  EXPECT_EQ(run_sim(o, out, err), 2);
  // The runner's message goes to err, so anything caught on the process's stderr would be a second
  // message from the loader.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  std::fclose(out);
  EXPECT_EQ(rewind_and_read(err),
            "torvane-sim: Could not load " + o.params + ": format error in line 2\n");
}

// A value the conversion to numbers would read as another (a decimal comma
// as 0, "55%" as 55): the runner stops on the line, where it used to run.
TEST(SimCli, AValueWithTrailingCharactersIsAFormatErrorOfItsLine) {
  const std::string keys = "leth_rt: 10 15 20 55\nill_dur: 7 8 10 14\nloc_travel: 5 6 6 0.5\n"
                           "rem_travel: 1 1 1 0.4\nctg_rt: 0.02 2 4\nill_cont_rt: 1\n"
                           "sev_frm_rt: 20\nsim_length: 720\n";
  struct Case {
    const char *from, *to;
    const char *message; // "": the file runs
  } cases[] = {
      {"0.5", "0,5", "format error in line 3: '0,5' is not a number"},
      {"55", "55%", "format error in line 1: '55%' is not a number"},
      {"14", "14.0", "format error in line 2: '14.0' is not a number"},
      {"720", "720days", "format error in line 8: '720days' is not a number"},
      {"0.02", ".02x", "format error in line 5: '.02x' is not a number"},
      {"0.02", "2e-2", ""},
      {"720", "+720", ""},
  };
  ScratchDir dir;
  for (const Case &c : cases) {
    std::string text = keys;
    text.replace(text.find(c.from), std::strlen(c.from), c.to);
    write_text(dir / "p.prc", text);
    SimOptions o;
    o.params = dir / "p.prc";
    o.days = 1;
    FILE *out = std::tmpfile();
    FILE *err = std::tmpfile();
    const int status = run_sim(o, out, err);
    std::fclose(out);
    const std::string said = rewind_and_read(err);
    if (*c.message) {
      EXPECT_EQ(status, 2) << c.to;
      EXPECT_EQ(said, "torvane-sim: Could not load " + o.params + ": " + c.message + "\n");
    } else {
      EXPECT_EQ(status, 0) << c.to << ": " << said;
    }
  }
}

namespace {

// Splits text into lines without their newlines, keeping empty ones. Each line, the last included,
// must end in a newline, because end + 1 is where the next search starts.
std::vector<std::string> lines_of(const std::string &text) {
  std::vector<std::string> v;
  for (size_t pos = 0; pos < text.size();) {
    const size_t end = text.find('\n', pos);
    v.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return v;
}

// The text after the last comma.
std::string last_field(const std::string &line) { return line.substr(line.rfind(',') + 1); }

} // namespace

TEST(SimCli, REffIsALastColumnAndLeavesTheRestAsItWas) {
  SimOptions plain;
  ASSERT_TRUE(parse({"--method", "deterministic", "--days", "60"}, plain));
  SimOptions with;
  // The two option sets differ in --r-eff alone, and the method is deterministic, so any other
  // difference between the outputs comes from that option.
  ASSERT_TRUE(parse({"--method", "deterministic", "--days", "60", "--r-eff"}, with));
  EXPECT_TRUE(with.r_eff);
  struct Case {
    int dept;
    const char *header;
  } cases[] = {{-1, "day,sane,immunised,contaminated,ill,deceased,hospitalised"},
               {74, "day,sane,immunised,contaminated,ill,deceased,hospitalised"},
               {-2, "code,day,sane,immunised,contaminated,ill,deceased,hospitalised"}};
  for (const Case &c : cases) {
    plain.dept = with.dept = c.dept;
    const std::vector<std::string> a = lines_of(run(plain)), b = lines_of(run(with));
    ASSERT_EQ(a.size(), b.size()) << c.dept;
    EXPECT_EQ(a[0], c.header);
    EXPECT_EQ(b[0], std::string(c.header) + ",r_eff");
    int defined = 0;
    for (size_t i = 1; i < a.size(); ++i) {
      // The row must begin with the whole plain row and a comma. What follows is the r_eff field,
      // empty on a day when it has no value.
      ASSERT_EQ(b[i].substr(0, a[i].size() + 1), a[i] + ",") << c.dept << ": " << b[i];
      const std::string r = b[i].substr(a[i].size() + 1);
      if (r.empty())
        continue;
      ++defined;
      // From the point to the end there are four characters: in "1.234" the size is 5 and the
      // point is at 1.
      ASSERT_EQ(r.size() - r.find('.'), 4u) << "three decimals: " << b[i];
      EXPECT_GE(std::stod(r), 0.0);
    }
    EXPECT_GT(defined, 25) << c.dept;
  }
  // Day 0 has no earlier infections; the early epidemic grows.
  with.dept = -1;
  const std::vector<std::string> national = lines_of(run(with));
  EXPECT_EQ(national[1].back(), ',');
  EXPECT_GT(std::stod(last_field(national[30])), 1.0);
  // Every department's rows are those of that department alone.
  with.dept = 74;
  const std::vector<std::string> paris = lines_of(run(with));
  with.dept = -2;
  const std::string all = run(with);
  // The newlines on both sides make this a match of a full row. Index 74 is printed as code 75.
  for (size_t i = 1; i < paris.size(); ++i)
    EXPECT_NE(all.find("\n75," + paris[i] + "\n"), std::string::npos) << paris[i];
}

TEST(SimCli, REffInAnEnsembleIsAStateOverTheMembers) {
  SimOptions o;
  ASSERT_TRUE(parse({"--ensemble", "8", "--seed", "3", "--days", "50", "--r-eff"}, o));
  const std::vector<std::string> lines = lines_of(run(o));
  ASSERT_EQ(lines.size(), 1u + 50 * 7);
  EXPECT_EQ(lines[0], "day,state,mean,p5,p50,p95");
  EXPECT_EQ(lines[7], "0,r_eff,,,,");
  int defined = 0;
  for (int d = 1; d < 50; ++d) {
    const std::string &line = lines[1 + d * 7 + 6];
    ASSERT_EQ(line.substr(0, line.find(',', line.find(',') + 1)), std::to_string(d) + ",r_eff");
    double v[4];
    // An empty field stops sscanf before its fourth conversion, so days without values are
    // skipped. The day read by %*d is not counted in the result.
    if (std::sscanf(line.c_str(), "%*d,r_eff,%lf,%lf,%lf,%lf", &v[0], &v[1], &v[2], &v[3]) != 4)
      continue;
    ++defined;
    EXPECT_LE(v[1], v[2]) << line;
    EXPECT_LE(v[2], v[3]) << line;
    // Percentiles are in order by definition, but a mean can in general be pulled past one by an
    // outlier, so these two bounds rest on the values of this run.
    EXPECT_LE(v[1], v[0]) << line;
    EXPECT_LE(v[0], v[3]) << line;
  }
  EXPECT_GT(defined, 40);
  // Without the option: the six states only.
  SimOptions plain;
  ASSERT_TRUE(parse({"--ensemble", "8", "--seed", "3", "--days", "50"}, plain));
  EXPECT_EQ(lines_of(run(plain)).size(), 1u + 50 * 6);
}

TEST(SimCli, RunColumnsFollowEveryRow) {
  SimOptions o;
  ASSERT_TRUE(parse({"--method", "deterministic", "--days", "5"}, o));
  for (int dept : {NATIONAL, 74, ALL_DEPTS}) {
    o.dept = dept;
    const std::vector<std::string> plain = lines_of(run(o));
    FILE *f = std::tmpfile();
    // Writes the zones as the run just above left them, so it must follow run(o) with no other run
    // between. Day 4 is the last of the five.
    ASSERT_TRUE(write_series_csv(f, sim_zones(), dept, 4, false, {{"beds", "7"}, {"note", "x"}}));
    const std::vector<std::string> with = lines_of(rewind_and_read(f));
    ASSERT_EQ(with.size(), plain.size()) << dept;
    // The header gains the column names and each row below gains the same fixed values.
    EXPECT_EQ(with[0], plain[0] + ",beds,note") << dept;
    for (size_t k = 1; k < with.size(); ++k)
      EXPECT_EQ(with[k], plain[k] + ",7,x") << dept << " row " << k;
  }
}
