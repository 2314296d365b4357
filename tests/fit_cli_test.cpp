// torvane-sim --fit: options, data file errors, and the fitted parameter file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/fit_cli.h"
#include "cli/sim_cli.h"
#include "file_text.h"
#include "fit/fit_search.h"
#include "params/scenario_file.h"
#include "views/calendar.h"

namespace {

struct Outcome {
  int status;
  std::string out, err;
};

// Runs the whole command inside the test process, with temporary files in place of its two output
// streams. The caller gives only what follows `torvane-sim --fit`. The pointers are borrowed, so
// strings behind a c_str() must live until this returns.
Outcome fit(std::vector<const char *> args) {
  args.insert(args.begin(), "torvane-sim");
  args.insert(args.begin() + 1, "--fit");
  FILE *out = std::tmpfile();
  FILE *err = std::tmpfile();
  Outcome o;
  o.status = fit_main(static_cast<int>(args.size()), args.data(), out, err);
  o.out = rewind_and_read(out);
  o.err = rewind_and_read(err);
  return o;
}

// The process id keeps test processes running side by side off each other's files. It comes after
// the extension, as in deaths.csv1234, and two tests of one process need different names.
std::string temp_path(const char *name) {
  return testing::TempDir() + name + std::to_string(getpid());
}

void write_file(const std::string &path, const std::string &text) {
  FILE *f = std::fopen(path.c_str(), "w");
  std::fputs(text.c_str(), f);
  std::fclose(f);
}

// The text after `name,` up to the end of its row, so with intervals it holds all three columns.
// The newline searched for in front makes the name match a whole first cell and leaves the header
// row out. In "parameter,value\nstart,2020-02-10\n" the newline is at 15, so the value of start
// begins at 15 + 5 + 2 = 22. A missing row and an empty value both give "".
std::string value_of(const std::string &out, const std::string &name) {
  const size_t at = out.find("\n" + name + ",");
  if (at == std::string::npos)
    return "";
  const size_t from = at + name.size() + 2;
  return out.substr(from, out.find('\n', from) - from);
}

} // namespace

TEST(FitCli, OptionsAndTheirRefusals) {
  const char *argv[] = {"torvane-sim", "--quarantine", "soft", "--fit"};
  EXPECT_TRUE(is_fit_command(4, argv));
  // With a count of 3 the last argument is out of sight, so `--fit` is looked for among all the
  // arguments given and not past the count.
  EXPECT_FALSE(is_fit_command(3, argv));

  FitOptions o;
  const char *good[] = {"torvane-sim", "--fit", "--fit-fixed", "start,lethality_76", "--fit-start",
                        "2020-02-01", "--quarantine", "none", "--q-date", "01/04/2020",
                        "--q-length", "30"};
  ASSERT_TRUE(parse_fit_options(12, good, o, stderr));
  // `start` and `lethality_76` set the first and third flags; the quantity between them was not
  // named and stays free.
  EXPECT_TRUE(o.fixed[0]);
  EXPECT_FALSE(o.fixed[1]);
  EXPECT_TRUE(o.fixed[2]);
  EXPECT_EQ(o.policy, 0);
  EXPECT_EQ(o.q_length, 30);

  // Among these are values a lenient number parser would take ("+30" and " 30"), a day that does
  // not exist (31/02), lengths just outside the range (0 and 91), a start date given without
  // holding `start` fixed, and options that belong to the simulation only. `--q-date` wants
  // DD/MM/YYYY, while `--fit-start` takes YYYY-MM-DD.
  const std::vector<std::vector<const char *>> bad = {
      {"--fit-fixed", "start,speed"}, {"--fit-fixed", ""},          {"--fit-fixed", "start,"},
      {"--q-date", "2020-03-17"},     {"--q-date", "31/02/2020"},    {"--q-length", "0"},
      {"--q-length", "91"},           {"--quarantine", "half"},      {"--fit-start", "2020-02-01"},
      {"--method", "deterministic"},  {"--dept", "75"},              {"--fit-data"},
      {"--q-length", "+30"},          {"--q-length", " 30"},
      {"--fit-method", "random"},     {"--fit-members", "0"},        {"--fit-members", "1001"},
      {"--fit-level", "region"},      {"--fit-forecast", "0"},       {"--fit-forecast"},
  };
  for (const auto &args : bad) {
    // No check of fit_available() here: options are refused before the command finds out whether
    // it can fit, so builds without NLopt give the same answer.
    const Outcome r = fit(args);
    EXPECT_EQ(r.status, 2) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    EXPECT_NE(r.err.find("usage"), std::string::npos) << args[0];
  }
}

// Options given where they do not apply, or with an empty file name: each
// refused with its reason, where the runner would have done something else
// than asked; given where they apply, the same options are taken.
TEST(RunnerCli, OptionsThatDoNotApplyAreRefused) {
  struct Case {
    std::vector<const char *> args;
    const char *refusal; // null: taken
  } cases[] = {
      {{"--params", ""}, "--params needs a file name"},
      {{"--fit", "--params", ""}, "--params needs a file name"},
      {{"--fit", "--fit-data", ""}, "--fit-data needs a file name"},
      {{"--fit", "--fit-out", ""}, "--fit-out needs a file name"},
      {{"--sweep", "--q-start", "30"}, "give it --q-starts and --q-lengths"},
      {{"--sweep", "--q-length", "30"}, "give it --q-starts and --q-lengths"},
      {{"--sweep", "--q-starts", "30:30:1"}, nullptr},
      {{"--sweep", "--r-eff"}, "--sweep cannot be used with --r-eff"},
      {{"--r-eff"}, nullptr},
      {{"--sweep", "--seed", "5"}, "--seed with --sweep needs --ensemble"},
      {{"--sweep", "--seed", "5", "--ensemble", "2"}, nullptr},
      {{"--seed", "5"}, nullptr},
      {{"--threads", "7"}, "--threads applies to --ensemble and --sweep only"},
      {{"--mean", "--threads", "7"}, "--threads applies to --ensemble and --sweep only"},
      {{"--ensemble", "2", "--threads", "7"}, nullptr},
      {{"--sweep", "--threads", "7"}, nullptr},
      {{"--fit", "--fit-members", "5"}, "--fit-members needs --fit-method stochastic"},
      {{"--fit", "--fit-method", "deterministic", "--fit-members", "5"}, "--fit-members needs"},
      {{"--fit", "--fit-members", "5", "--fit-method", "stochastic"}, nullptr},
  };
  for (const Case &c : cases) {
    std::vector<const char *> argv = c.args;
    argv.insert(argv.begin(), "torvane-sim");
    const int argc = static_cast<int>(argv.size());
    FILE *err = std::tmpfile();
    SimOptions sim;
    FitOptions fit;
    // Picks the parser by whether `--fit` is present, and calls only the parser, so a case that is
    // taken does not start a sweep or a fit.
    const bool taken = is_fit_command(argc, argv.data()) ? parse_fit_options(argc, argv.data(), fit, err)
                                                         : parse_sim_options(argc, argv.data(), sim, err);
    const std::string said = rewind_and_read(err);
    EXPECT_EQ(taken, c.refusal == nullptr) << c.args[1] << ": " << said;
    if (c.refusal) {
      // rfind with position 0 can match only at the very start, so this asks whether the message
      // begins with the program's name.
      EXPECT_EQ(said.rfind("torvane-sim: ", 0), 0u) << said;
      EXPECT_NE(said.find(c.refusal), std::string::npos) << said;
    }
  }
}

TEST(FitCli, BadDataFilesExitTwoWithTheLine) {
  const std::string path = temp_path("deaths.csv");
  const struct {
    const char *text, *message;
  } cases[] = {
      {"date,code,deceased\n2020-04-01,75,3\n2020-04-02,99,4\n", "line 3: '99' is not a department code"},
      {"date,dept,deceased\n", "line 1: the header must be"},
      {"date,code,deceased\n2020-04-01,75,three\n", "line 2: 'three' is not a whole number"},
  };
  for (const auto &c : cases) {
    write_file(path, c.text);
    const Outcome r = fit({"--fit-data", path.c_str()});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // Without NLopt the exit status is also 2 but the message is another one, so the text is
    // checked only where fitting is built in.
    if (fit_available()) {
      EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
  }
  std::remove(path.c_str());
  const Outcome missing = fit({"--fit-data", "/nonexistent/deaths.csv"});
  EXPECT_EQ(missing.status, 2);

  // Read only when a regular file: a named pipe without a writer is not waited on.
  const std::string pipe = temp_path("deaths.fifo"), folder = temp_path("deaths.d");
  // The pipe gets no writer, so a plain blocking open for reading would hang the test here instead
  // of failing it.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  for (const std::string &not_a_file : {pipe, folder}) {
    const Outcome r = fit({"--fit-data", not_a_file.c_str()});
    EXPECT_EQ(r.status, 2);
    if (fit_available()) {
      EXPECT_NE(r.err.find(not_a_file + ": not a regular file"), std::string::npos) << r.err;
    }
  }
  std::remove(pipe.c_str());
  rmdir(folder.c_str());
}

TEST(FitCli, FittedFileReadsBackAsTheFittedRun) {
  // A build without the fitter must still answer: even with no options it exits with 2 and says
  // so. GTEST_SKIP leaves the test, so nothing below runs there.
  if (!fit_available()) {
    const Outcome r = fit({});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no fitting"), std::string::npos);
    GTEST_SKIP() << "built without NLopt";
  }
  const std::string data = temp_path("paris.csv");
  // The deaths grow from date to date within a department, and the code 2A shows that codes are
  // not all numbers.
  write_file(data, "date,code,deceased\n2020-04-01,75,150\n2020-04-15,75,900\n2020-05-01,75,1300\n"
                   "2020-04-15,13,80\n2020-05-01,2A,20\n");
  const std::string params = temp_path("fitted.prc");
  const Outcome r = fit({"--fit-data", data.c_str(), "--fit-fixed", "start", "--fit-start",
                         "2020-02-10", "--fit-out", params.c_str()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')), "parameter,value");
  EXPECT_EQ(value_of(r.out, "start"), "2020-02-10");
  EXPECT_NE(value_of(r.out, "runs"), "");

  // The file holds the fitted rates: fitting nothing from it gives the same
  // objective with contagion 1 and its own lethality.
  const Outcome again = fit({"--fit-data", data.c_str(), "--fit-fixed",
                             "start,contagion,lethality_76", "--fit-start", "2020-02-10",
                             "--params", params.c_str()});
  ASSERT_EQ(again.status, 0) << again.err;
  // Compared as printed text, so the two runs have to agree to the last printed digit.
  EXPECT_EQ(value_of(again.out, "objective"), value_of(r.out, "objective"));
  EXPECT_EQ(value_of(again.out, "contagion"), "1.0000");
  EXPECT_EQ(value_of(again.out, "lethality_76"), value_of(r.out, "lethality_76"));
  // With all three quantities held there is nothing to search, and a single run gives the
  // objective.
  EXPECT_EQ(value_of(again.out, "runs"), "1");

  // Status 1 and not 2: options and data were accepted, and only saving the result failed. Holding
  // every quantity fixed makes this a cheap way to reach the saving step.
  const Outcome unwritable = fit({"--fit-data", data.c_str(), "--fit-fixed",
                                  "start,contagion,lethality_76", "--fit-start", "2020-02-10",
                                  "--fit-out", "/nonexistent/dir/out.prc"});
  EXPECT_EQ(unwritable.status, 1);
  EXPECT_NE(unwritable.err.find("/nonexistent/dir/out.prc"), std::string::npos);

  // A named pipe is not replaced by a file.
  const std::string pipe = temp_path("out.fifo");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const Outcome to_pipe = fit({"--fit-data", data.c_str(), "--fit-fixed",
                               "start,contagion,lethality_76", "--fit-start", "2020-02-10",
                               "--fit-out", pipe.c_str()});
  EXPECT_EQ(to_pipe.status, 1);
  EXPECT_NE(to_pipe.err.find("Could not save " + pipe + ": not a regular file"), std::string::npos)
      << to_pipe.err;
  struct stat st = {};
  // lstat looks at the path itself without opening it or following a link, so it neither waits on
  // the pipe nor misses a regular file put in its place.
  EXPECT_EQ(lstat(pipe.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  std::remove(pipe.c_str());

  // A start this far ahead of the data is refused like bad input, with status 2, even though the
  // date itself is well formed.
  const Outcome early = fit({"--fit-data", data.c_str(), "--fit-fixed", "start", "--fit-start",
                             "2019-11-01"});
  EXPECT_EQ(early.status, 2);
  std::remove(data.c_str());
  std::remove(params.c_str());
}

TEST(FitCli, IntervalsAddTwoColumnsAndTheForecastFollowsAnEmptyLine) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  const std::string data = temp_path("paris2.csv");
  write_file(data, "date,code,deceased\n2020-04-01,75,150\n2020-04-15,75,900\n2020-05-01,75,1300\n");
  // Two quantities are held, which leaves the contagion as the one to search and to give a real
  // interval. The forecast is made of 3 members.
  const Outcome r = fit({"--fit-data", data.c_str(), "--fit-fixed", "start,lethality_76", "--fit-start",
                         "2020-02-10", "--fit-intervals", "--fit-forecast", "3", "--fit-method",
                         "deterministic", "--fit-level", "national"});
  // Removed before the first ASSERT, which would leave the test and the file behind.
  std::remove(data.c_str());
  ASSERT_EQ(r.status, 0) << r.err;
  const size_t blank = r.out.find("\n\n");
  ASSERT_NE(blank, std::string::npos);
  // `blank` is the newline ending the last row. The rows keep it, and the forecast starts after
  // the empty line: in "a\n\nb" it is at 1, which gives "a\n" and "b".
  const std::string rows = r.out.substr(0, blank + 1), forecast = r.out.substr(blank + 2);
  EXPECT_EQ(rows.substr(0, rows.find('\n')), "parameter,value,low,high");
  // A quantity held fixed has its value at both ends.
  EXPECT_EQ(value_of(rows, "start"), "2020-02-10,2020-02-10,2020-02-10");
  double value = 0, low = 0, high = 0;
  ASSERT_EQ(std::sscanf(value_of(rows, "contagion").c_str(), "%lf,%lf,%lf", &value, &low, &high), 3);
  // Strict on both sides: a searched quantity must have an interval with some width, unlike the
  // fixed start above.
  EXPECT_LT(low, value);
  EXPECT_GT(high, value);
  // The objective is no fitted quantity, so its low and high cells are empty and its row ends in
  // two commas.
  EXPECT_NE(value_of(rows, "objective").find(",,"), std::string::npos);
  // Six states a day, from day 0 to the end of the longest member.
  EXPECT_EQ(forecast.substr(0, forecast.find('\n')), "day,state,mean,p5,p50,p95");
  EXPECT_NE(forecast.find("\n0,sane,"), std::string::npos);
  size_t lines = 0;
  for (char ch : forecast)
    lines += ch == '\n';
  // One line is the header and the rest come in groups of six. More than 360 lines therefore means
  // at least 60 whole days.
  EXPECT_EQ((lines - 1) % 6, 0u);
  EXPECT_GT(lines, 6u * 60);
}

// What the fitted run implies follows the parameter rows, and the fitted
// file, run with the fit's start and quarantine, is that very run.
TEST(FitCli, TheImpliedRowsFollowAndTheFittedFileReplaysTheRun) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  const std::string data = temp_path("paris3.csv"), params = temp_path("replay.prc");
  write_file(data, "date,code,deceased\n2020-04-01,75,150\n2020-04-15,75,900\n2020-05-01,75,1300\n");
  const Outcome r = fit({"--fit-data", data.c_str(), "--fit-fixed", "start", "--fit-start", "2020-02-10",
                         "--fit-level", "national", "--fit-out", params.c_str()});
  std::remove(data.c_str());
  ASSERT_EQ(r.status, 0) << r.err;
  // A warning only: it goes to the error stream while the status stays 0 and the rows are written.
  EXPECT_NE(r.err.find("deterministic fit of it is biased"), std::string::npos) << r.err;
  // Cut at the `runs` row, so the names below are found only if they come after it. The leading
  // newline is kept because value_of needs one in front of each name.
  const std::string rows = r.out.substr(r.out.find("\nruns,"));
  for (const char *name : {"lethality_shape", "r_before", "r_quarantine", "quarantine_end",
                           "infected_quarantine_end", "last_day", "infected_last_day", "ifr", "ifr_0_25",
                           "ifr_26_50", "ifr_51_75", "ifr_76", "deaths_last_day", "recorded_deaths_last_day",
                           "peak_daily_deaths", "peak_daily_date", "recorded_peak_daily_deaths",
                           "recorded_peak_daily_date"})
    EXPECT_NE(value_of(rows, name), "") << name;
  EXPECT_EQ(value_of(rows, "lethality_shape"), "builtin");
  // The default quarantine of 55 days counts its first day: from 17/03 the 55th day is 10/05, and
  // 11/05 is free again.
  EXPECT_EQ(value_of(rows, "quarantine_end"), "2020-05-10");
  // The last day is that of the latest row of the data, not the end of the quarantine.
  EXPECT_EQ(value_of(rows, "last_day"), "2020-05-01");
  EXPECT_EQ(value_of(rows, "recorded_deaths_last_day"), "1300");
  EXPECT_EQ(value_of(rows, "ifr_0_25"), "0.0000"); // ill for 7 days: nobody dies

  // The quarantine starts 17/03/2020, 36 days after the start; 01/05 is day 81.
  const char *argv[] = {"torvane-sim", "--params",   params.c_str(), "--method", "deterministic",
                        "--quarantine", "full",     "--q-start",    "36",       "--q-length",
                        "55",           "--days",   "82"};
  SimOptions o;
  // The quarantine is given here in days from the start instead of dates, because the parameter
  // file holds the rates but neither the start nor the quarantine. The 82 days are numbered 0 to
  // 81.
  ASSERT_TRUE(parse_sim_options(13, argv, o, stderr));
  FILE *out = std::tmpfile();
  ASSERT_EQ(run_sim(o, out, stderr), 0);
  const std::string series = rewind_and_read(out);
  std::remove(params.c_str());
  // The search starts before the final newline and so finds the one in front of the last row. In
  // "a\nb\n" it starts at 2 and finds 1, and the row begins at 2.
  const size_t last = series.rfind("\n", series.size() - 2);
  long long deceased = -1;
  int day = -1;
  // `%*d` reads a column without storing or counting it: the day is column one, the deceased
  // column six, and the expected count is 2.
  ASSERT_EQ(std::sscanf(series.c_str() + last + 1, "%d,%*d,%*d,%*d,%*d,%lld", &day, &deceased), 2);
  EXPECT_LE(day, 81); // a run that dies out keeps its last deaths
  // Equal to the last death, not merely close: the replay must be the same run as the fitted one.
  EXPECT_EQ(std::to_string(deceased), value_of(rows, "deaths_last_day"));
}

// --fit-measures 2020: each period's compliance among the rows, what each
// period implies after them; the quarantine options are the periods' own.
TEST(FitCli, TheMeasuresOf2020AddTheirCompliancesAndPeriods) {
  // The 2020 periods bring their own policies and dates, so a separate quarantine option would
  // contradict them. Both refusals come before the check for NLopt and hold in every build.
  const Outcome refused = fit({"--fit-measures", "2020", "--quarantine", "soft"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("--fit-measures 2020"), std::string::npos) << refused.err;
  EXPECT_EQ(fit({"--fit-measures", "2021"}).status, 2);
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  const std::string data = temp_path("paris_measures.csv"), fitted = temp_path("fitted.scenario");
  write_file(data, "date,code,deceased\n2020-04-01,75,150\n2020-04-15,75,900\n2020-05-01,75,1300\n");
  const Outcome r = fit({"--fit-data", data.c_str(), "--fit-fixed", "start", "--fit-start", "2020-02-10",
                         "--fit-level", "national", "--fit-measures", "2020", "--fit-out", fitted.c_str()});
  std::remove(data.c_str());
  ASSERT_EQ(r.status, 0) << r.err;
  const double first = std::atof(value_of(r.out, "compliance_1").c_str());
  EXPECT_GE(first, 0);
  EXPECT_LE(first, 1);
  // The soft regime starts after the data: held as the policy is.
  EXPECT_EQ(value_of(r.out, "compliance_2"), "1.0000");
  EXPECT_EQ(value_of(r.out, "period_1_end"), "2020-05-10");
  // The second period lasts 64 days from 11/05 with the first day counted, so its last day is
  // 13/07.
  EXPECT_EQ(value_of(r.out, "period_2_end"), "2020-07-13");
  EXPECT_NE(value_of(r.out, "r_period_1"), "");
  EXPECT_NE(value_of(r.out, "infected_period_2_end"), "");

  // The fitted file is a scenario of that very run: its start date, its
  // periods and their compliances. 01/05/2020 is day 81 after 10/02.
  const char *argv[] = {"torvane-sim", "--scenario", fitted.c_str()};
  // Unlike the parameter file of the test above, the scenario needs no further options: start date
  // and periods are read from it.
  SimOptions o;
  ASSERT_TRUE(parse_sim_options(3, argv, o, stderr));
  FILE *out = std::tmpfile();
  ASSERT_EQ(run_sim(o, out, stderr), 0);
  const std::string series = rewind_and_read(out);
  std::remove(fitted.c_str());
  // No number of days is given and the periods run on after the data, so day 81 is looked up by
  // its number instead of taking the last row.
  const size_t day81 = series.find("\n81,");
  ASSERT_NE(day81, std::string::npos);
  long long deceased = -1;
  ASSERT_EQ(std::sscanf(series.c_str() + day81 + 1, "%*d,%*d,%*d,%*d,%*d,%lld", &deceased), 1);
  EXPECT_EQ(std::to_string(deceased), value_of(r.out, "deaths_last_day"));
}

// The periods of one's own, from --measure or a scenario, and the default
// measures: what goes with what, each refusal with its reason.
TEST(FitCli, PeriodsOfOnesOwnAndTheDefaultMeasures) {
  const std::string dated = temp_path("dated.scenario"), undated = temp_path("undated.scenario");
  // The measure is a full quarantine from day 45 for 55 days, kept by 80 percent, for all. The
  // second file has the same line but no start date, so its day 45 cannot be turned into a date.
  write_file(dated, "# torvane scenario 1\nstart_date: 01/02/2020\nmeasure: full 45 55 80 all\n");
  write_file(undated, "# torvane scenario 1\nmeasure: full 45 55 80 all\n");
  struct Case {
    std::vector<const char *> args;
    const char *refusal; // null: taken
    // The default measures are only marked by this flag and not entered in the timeline, which is
    // why the first case expects true together with 0 periods. Naming a data file, a quarantine or
    // periods turns the default off.
    bool measures_2020;  // when taken
    // Periods of a scenario and of `--measure` add up: the dated file with one more on the command
    // line gives 2.
    int periods;
  } cases[] = {
      {{}, nullptr, true, 0},
      {{"--fit-measures", "none"}, nullptr, false, 0},
      {{"--fit-data", "deaths.csv"}, nullptr, false, 0},
      {{"--quarantine", "soft"}, nullptr, false, 0},
      {{"--q-length", "40"}, nullptr, false, 0},
      {{"--measure", "full:17/03/2020:55", "--measure", "soft:11/05/2020:30:50:75+92"},
       nullptr,
       false,
       2},
      {{"--scenario", dated.c_str(), "--measure", "soft:11/05/2020:30"}, nullptr, false, 2},
      {{"--measure", "full:17/03/2020:55", "--fit-measures", "2020"},
       "leave --fit-measures out",
       false,
       0},
      {{"--fit-measures", "none", "--scenario", dated.c_str()},
       "leave --fit-measures out",
       false,
       0},
      {{"--measure", "full:17/03/2020:55", "--quarantine", "full"},
       "leave --quarantine, --q-date",
       false,
       0},
      {{"--q-date", "20/03/2020", "--scenario", dated.c_str()},
       "leave --quarantine, --q-date",
       false,
       0},
      {{"--params", "a.prc", "--scenario", dated.c_str()}, "leave --params out", false, 0},
      {{"--measure", "full:30:55"}, "starts on a date DD/MM/YYYY", false, 0},
      {{"--measure", "half:17/03/2020:55"}, "unknown policy", false, 0},
      {{"--scenario", undated.c_str()}, "has no start date", false, 0},
      {{"--fit-measures", "2020", "--q-length", "40"}, "--fit-measures 2020 holds", false, 0},
  };
  for (const Case &c : cases) {
    std::vector<const char *> argv = c.args;
    argv.insert(argv.begin(), {"torvane-sim", "--fit"});
    FILE *err = std::tmpfile();
    FitOptions o;
    // Only the parser runs, so no case starts a fit, and the data file named in one of them need
    // not exist.
    const bool taken = parse_fit_options(static_cast<int>(argv.size()), argv.data(), o, err);
    const std::string said = rewind_and_read(err);
    const std::string name = c.args.empty() ? "(none)" : c.args[0];
    EXPECT_EQ(taken, c.refusal == nullptr) << name << ": " << said;
    if (c.refusal) {
      EXPECT_NE(said.find(c.refusal), std::string::npos) << said;
      continue;
    }
    EXPECT_EQ(o.measures_2020, c.measures_2020) << name;
    EXPECT_EQ(o.timeline.count, c.periods) << name;
  }
  FitOptions o;
  const char *argv[] = {"torvane-sim", "--fit", "--scenario", dated.c_str()};
  ASSERT_TRUE(parse_fit_options(4, argv, o, stderr));
  // A scenario counts its periods from its start date, a fit keeps them as calendar days. Day 45
  // after 01/02/2020 is 17/03/2020, as 2020 is a leap year: 28 days to 29/02 and 17 more.
  EXPECT_EQ(o.timeline.period[0].start, days_from_civil(2020, 3, 17));
  // The file gives compliance in percent, the timeline as a share from 0 to 1.
  EXPECT_FLOAT_EQ(o.timeline.period[0].compliance, 0.8f);
  std::remove(dated.c_str());
  std::remove(undated.c_str());
}

// Periods of one's own that are those of 2020 fit as --fit-measures 2020
// does; a period of no measure, or kept by nobody, is left out; periods that
// clash or are more than a fit varies are refused; the fitted file replays them.
TEST(FitCli, PeriodsOfOnesOwnFitTheirCompliances) {
  if (!fit_available())
    GTEST_SKIP() << "built without NLopt";
  // The full period lasts until 10/05, so a soft one starting on 01/05 overlaps it by ten days.
  const Outcome clash = fit({"--measure", "full:17/03/2020:55", "--measure", "soft:01/05/2020:30"});
  EXPECT_EQ(clash.status, 2);
  EXPECT_NE(clash.err.find("measures: "), std::string::npos) << clash.err;
  // Five periods of five days, each starting the day after the one before ends. Nothing overlaps,
  // so their number is the only ground for the refusal.
  const Outcome many = fit({"--measure", "full:17/03/2020:5", "--measure", "soft:22/03/2020:5",
                            "--measure", "full:27/03/2020:5", "--measure", "soft:01/04/2020:5",
                            "--measure", "full:06/04/2020:5"});
  EXPECT_EQ(many.status, 2);
  EXPECT_NE(many.err.find("at most 4 periods"), std::string::npos) << many.err;
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "whole fits with measures are too slow under the sanitizers";
#endif
  const std::string data = temp_path("paris_own.csv"), fitted = temp_path("own.scenario");
  write_file(data,
             "date,code,deceased\n2020-04-01,75,150\n2020-04-15,75,900\n2020-05-01,75,1300\n");
  // Holds pointers into `data`, which therefore has to stay unchanged until both fits are done.
  const std::vector<const char *> common = {"--fit-data",  data.c_str(), "--fit-fixed", "start",
                                            "--fit-start", "2020-02-10", "--fit-level", "national"};
  std::vector<const char *> france = common, own = common;
  france.insert(france.end(), {"--fit-measures", "2020"});
  // The first and third periods are those of 2020. The `none` period and the one with compliance 0
  // lie inside them and would clash if they were not dropped first.
  own.insert(own.end(), {"--measure", "full:17/03/2020:55", "--measure", "none:01/04/2020:3",
                         "--measure", "soft:11/05/2020:64", "--measure", "full:20/05/2020:5:0",
                         "--fit-out", fitted.c_str()});
  const Outcome a = fit(france), b = fit(own);
  std::remove(data.c_str());
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  // The whole output must match, so the dropped periods may leave no row behind and asking for a
  // fitted file may add none.
  EXPECT_EQ(a.out, b.out);
  EXPECT_EQ(value_of(b.out, "compliance_3"), "");
  Scenario replay;
  // The loader returns the error text, and "" when the file was read.
  ASSERT_EQ(load_scenario_file(fitted, replay), "");
  std::remove(fitted.c_str());
  ASSERT_EQ(replay.measures.count, 2);
  EXPECT_EQ(replay.start_date, days_from_civil(2020, 2, 10));
  // Back in a scenario the start is counted from the start date again: 10/02 to 17/03 is 36 days.
  EXPECT_EQ(replay.measures.period[0].start, days_from_civil(2020, 3, 17) - replay.start_date);
  // The rows print compliances with four decimals, so the value in the file can be compared no
  // closer than that.
  EXPECT_NEAR(replay.measures.period[0].compliance,
              std::atof(value_of(b.out, "compliance_1").c_str()), 1e-4);
}

// The measures of 2020 compare the national deaths unless --fit-level says
// otherwise; without them every department's rows are compared.
TEST(FitCli, TheLevelFollowsTheMeasuresOf2020UnlessGiven) {
  // No options at all means the 2020 measures, hence the national level. A quarantine or a period
  // of one's own switches those measures off, and the level goes back to departments with them. An
  // explicit level wins even while the 2020 measures stay on.
  const struct {
    std::vector<const char *> args;
    int level;
  } cases[] = {
      {{}, FIT_NATIONAL},
      {{"--fit-measures", "2020"}, FIT_NATIONAL},
      {{"--fit-level", "department"}, FIT_DEPARTMENT},
      {{"--fit-measures", "none"}, FIT_DEPARTMENT},
      {{"--quarantine", "soft"}, FIT_DEPARTMENT},
      {{"--measure", "full:17/03/2020:55"}, FIT_DEPARTMENT},
  };
  for (const auto &c : cases) {
    std::vector<const char *> argv = c.args;
    argv.insert(argv.begin(), {"torvane-sim", "--fit"});
    FitOptions o;
    ASSERT_TRUE(parse_fit_options(static_cast<int>(argv.size()), argv.data(), o, stderr));
    EXPECT_EQ(o.level, c.level) << (c.args.empty() ? "(none)" : c.args[0]);
  }
}
