// Periods as text, scenario files, and the runner's --measure and --scenario.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/sim_cli.h"
#include "file_text.h"
#include "model/zone.h"
#include "model_state.h"
#include "params/measures_text.h"
#include "params/param_file.h"
#include "params/scenario_file.h"
#include "scratch_files.h"

namespace {

// The check is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
std::string written(const Scenario &s) {
  FILE *f = std::tmpfile();
  EXPECT_TRUE(write_scenario(f, s));
  return rewind_and_read(f);
}

// Takes the options without the program name, which is put in front as argv[0]. The vector is
// passed by value, so the caller's list stays as it was and can be quoted in a failure message.
// What the parser prints goes to said when the caller wants it.
bool parse(std::vector<const char *> args, SimOptions &o, std::string *said = nullptr) {
  args.insert(args.begin(), "torvane-sim");
  FILE *err = std::tmpfile();
  const bool ok = parse_sim_options(static_cast<int>(args.size()), args.data(), o, err);
  const std::string text = rewind_and_read(err);
  if (said)
    *said = text;
  return ok;
}

// Each run from the generator and travel direction the program starts with.
std::string run(const SimOptions &o, int &status, std::string *said = nullptr) {
  reset_model_state();
  FILE *out = std::tmpfile();
  FILE *err = std::tmpfile();
  status = run_sim(o, out, err);
  const std::string text = rewind_and_read(err);
  if (said)
    *said = text;
  // run_sim works on the shared Zone::measures, so the periods are cleared here, or the next test
  // would start with them.
  Zone::measures = Measures{};
  return rewind_and_read(out);
}

const char HEAD[] = "# torvane scenario 1\n";

} // namespace

// Each text is parsed and, if accepted, written out and parsed again, so that reading and writing
// are held to the same form.
TEST(MeasureText, ReadsPeriodsAndTellsWhatIsWrong) {
  struct Case {
    const char *text;
    char sep;
    bool ok;
    int policy, start, length;
    float compliance;
    const char *depts; // "" for every department
  };
  // Compliance is written in percent and kept as a fraction: 60 becomes 0.6 and 0.5 becomes 0.005.
  // Left out, it is 1, and left-out departments mean all of them. Codes may come in any order,
  // without their leading zero or in lower case. A start of 0 is accepted but a length of 0 is
  // not, and an empty last field is refused rather than taken as left out.
  const Case cases[] = {
      {"full:66:55", ':', true, FULL, 66, 55, 1.0f, ""},
      {"soft:0:10:60", ':', true, SOFT, 0, 10, 0.6f, ""},
      {"full:3:4:80:75+92+2A+1", ':', true, FULL, 3, 4, 0.8f, "01+2A+75+92"},
      {"full:3:4:0.5:01+2b", ':', true, FULL, 3, 4, 0.005f, "01+2B"},
      {"none:1:1:100:all", ':', true, NO_QUARANTINE, 1, 1, 1.0f, ""},
      {"full  66 \t55 100   all", ' ', true, FULL, 66, 55, 1.0f, ""},
      {"lockdown:1:2", ':', false, 0, 0, 0, 0, ""},
      {"full:1", ':', false, 0, 0, 0, 0, ""},
      {"full:1:2:3:75:x", ':', false, 0, 0, 0, 0, ""},
      {"full:-1:2", ':', false, 0, 0, 0, 0, ""},
      {"full:1:0", ':', false, 0, 0, 0, 0, ""},
      {"full:1:2:101", ':', false, 0, 0, 0, 0, ""},
      {"full:1:2:80%", ':', false, 0, 0, 0, 0, ""},
      {"full:1:2:-5", ':', false, 0, 0, 0, 0, ""},
      {"full:1:2:nan", ':', false, 0, 0, 0, 0, ""},
      {"full:1:2:50:99", ':', false, 0, 0, 0, 0, ""},
      {"full:1:2:50:75+", ':', false, 0, 0, 0, 0, ""},
      {"full:1:2:50:", ':', false, 0, 0, 0, 0, ""},
      {"full:17/03/2020:2", ':', false, 0, 0, 0, 0, ""},
      {"full:1:2:", ':', false, 0, 0, 0, 0, ""},
  };
  for (const Case &c : cases) {
    Period p;
    // No accepted period starts at -7, so finding it again after a refusal shows that the period
    // was not touched.
    p.start = -7;
    // An empty string means success; otherwise it is the reason for the refusal. The null pointer
    // says that day 0 has no date, which is why the table's 17/03/2020 is refused.
    const std::string why = parse_period(c.text, c.sep, nullptr, p);
    EXPECT_EQ(why.empty(), c.ok) << c.text << ": " << why;
    if (!c.ok) {
      EXPECT_EQ(p.start, -7) << c.text;
      continue;
    }
    EXPECT_EQ(p.policy, c.policy) << c.text;
    EXPECT_EQ(p.start, c.start) << c.text;
    EXPECT_EQ(p.length, c.length) << c.text;
    EXPECT_EQ(p.compliance, c.compliance) << c.text;
    EXPECT_EQ(p.everywhere, !*c.depts) << c.text;
    // Written and read back, the period is the same.
    const std::string text = format_period(p, c.sep);
    Period back;
    ASSERT_EQ(parse_period(text.c_str(), c.sep, nullptr, back), "") << text;
    // The second writing must equal the first, and compliance must come back as exactly the same
    // float, so the percent needs enough digits when written.
    EXPECT_EQ(format_period(back, c.sep), text);
    EXPECT_EQ(back.compliance, p.compliance) << text;
    if (*c.depts) {
      EXPECT_NE(text.find(c.depts), std::string::npos) << text;
    }
  }
  // With a date for day 0, a start may be a date on or after it.
  const int day0 = 18338; // 17/03/2020
  Period p;
  EXPECT_EQ(parse_period("full:17/03/2020:55", ':', &day0, p), "");
  EXPECT_EQ(p.start, 0);
  EXPECT_EQ(parse_period("soft:11/05/2020:30", ':', &day0, p), "");
  EXPECT_EQ(p.start, 55);
  // The day before day 0 would be a start of -1, and 31 February does not exist: both are refused.
  EXPECT_NE(parse_period("soft:16/03/2020:30", ':', &day0, p), "");
  EXPECT_NE(parse_period("soft:31/02/2020:30", ':', &day0, p), "");
}

// One list of departments for the scenario file, the runner and the
// Measures window; what each writes reads back.
TEST(MeasureText, DepartmentListsReadAsOneRule) {
  // other_all is a second word for every department, accepted beside "all" only when it is given:
  // "tous" is refused as an unknown code without it. A '+' must stand between two codes, though
  // spaces alone also separate them. One "all" in the list outweighs the single codes beside it.
  struct Case {
    const char *text;
    const char *other_all;
    const char *read; // the codes read, or the code refused
    bool ok;
  } cases[] = {
      {"all", nullptr, "all", true},
      {"", nullptr, "all", true},
      {"   ", nullptr, "all", true},
      {"75", nullptr, "75", true},
      {"75+92+2A+1", nullptr, "01+2A+75+92", true},
      {"01+2b", nullptr, "01+2B", true},
      {"75+92 93", nullptr, "75+92+93", true},
      {" 2a + 1 ", nullptr, "01+2A", true},
      {"75 all", nullptr, "all", true},
      {"75+all", nullptr, "all", true},
      {"tous", "tous", "all", true},
      {"75 tous", "tous", "all", true},
      {"tous", nullptr, "tous", false},
      {"75+96", nullptr, "96", false},
      {"Paris", nullptr, "Paris", false},
      {"0075", nullptr, "0075", false},
      {"75+", nullptr, "+", false},
      {"+75", nullptr, "+", false},
      {"75++92", nullptr, "+", false},
      {"75 + + 92", nullptr, "+", false},
      {"+", nullptr, "+", false},
  };
  for (const Case &c : cases) {
    Period p;
    // The period starts with one department already set. A refusal must leave just that one, and a
    // successful read must replace it instead of adding to it.
    p.everywhere = false;
    p.depts.set(5);
    std::string bad;
    EXPECT_EQ(read_department_list(c.text, c.other_all, p, bad), c.ok) << c.text;
    if (!c.ok) {
      EXPECT_EQ(bad, c.read) << c.text;
      EXPECT_FALSE(p.everywhere) << c.text;
      EXPECT_EQ(p.depts.count(), 1u) << c.text;
      continue;
    }
    // Codes are written in a fixed order with two characters each, so "75+92+2A+1" comes back as
    // "01+2A+75+92".
    EXPECT_EQ(department_codes(p), c.read) << c.text;
    Period back;
    ASSERT_TRUE(read_department_list(department_codes(p).c_str(), nullptr, back, bad)) << c.text;
    EXPECT_EQ(back.everywhere, p.everywhere) << c.text;
    EXPECT_EQ(back.depts, p.depts) << c.text;
  }
  // A stray '+' gets its own sentence, since calling it an unknown department code would mislead.
  EXPECT_EQ(department_list_fault("96"), "no department has the code '96'");
  EXPECT_EQ(department_list_fault("+"), "a '+' needs a department code on each side");
}

TEST(ScenarioFile, DefaultsAreTheParameterFileAfterTheVersionLine) {
  const Scenario s;
  const std::string text = written(s);
  EXPECT_EQ(text, std::string(HEAD) + default_values + "\nmethod: stochastic\n");
  // A parameter file is a scenario of parameters alone.
  Scenario read;
  // Set away from the default first, so the check below shows that a file without a method line
  // puts the method back to stochastic.
  read.stochastic = false;
  ASSERT_EQ(read_scenario(default_values, read), "");
  EXPECT_TRUE(read.stochastic);
  EXPECT_EQ(written(read), text);
}

// Sets values away from their defaults, writes them, reads them into a fresh scenario and compares
// the two texts, which covers every written key at once.
TEST(ScenarioFile, WrittenAndReadBackTheSame) {
  Scenario s;
  s.params.fields[F_SIM_LENGTH] = "200";
  s.params.fields[F_CTG_RT + 1] = "2.5";
  for (unsigned long &c : s.params.counts)
    c = 0;
  s.params.counts[74] = 300;
  s.stochastic = false;
  s.seeded = true;
  // The largest 64-bit unsigned value: a seed read through a signed type or a double would not
  // survive the trip.
  s.seed = 18446744073709551615ull;
  s.members = 40;
  s.has_start_date = true;
  s.start_date = 18338;
  // The first period covers days 20 to 74 and the second starts on day 75, so they touch without
  // overlapping. The third shares days 80 to 99 with the second but names another department,
  // which is allowed.
  ASSERT_EQ(parse_period("full 20 55 100 all", ' ', nullptr, s.measures.period[0]), "");
  ASSERT_EQ(parse_period("soft 75 30 60 75+92+93+94", ' ', nullptr, s.measures.period[1]), "");
  ASSERT_EQ(parse_period("full 80 20 60 13", ' ', nullptr, s.measures.period[2]), "");
  // parse_period fills one slot only; the count of periods in use is set apart.
  s.measures.count = 3;
  const std::string text = written(s);
  EXPECT_NE(text.find("\nmeasure: soft 75 30 60 75+92+93+94\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nstart_date: 17/03/2020\n"), std::string::npos) << text;
  Scenario back;
  ASSERT_EQ(read_scenario(text.c_str(), back), "") << text;
  EXPECT_EQ(written(back), text);
  EXPECT_EQ(back.measures.count, 3);
  // The default seeds do not come back for departments that the file leaves out of its init_ctg_z
  // line.
  EXPECT_EQ(back.params.counts[1], 0u);

  // Keys in any order, comments, blank lines and CRLF line ends; absent
  // keys keep their defaults.
  Scenario loose;
  ASSERT_EQ(read_scenario("# torvane scenario 1\r\n\n# a comment\nmethod: deterministic\r\n"
                          "measure:   soft 1 2\nsim_length: 30\n",
                          loose),
            "");
  EXPECT_FALSE(loose.stochastic);
  EXPECT_EQ(loose.params.fields[F_SIM_LENGTH], "30");
  EXPECT_EQ(loose.params.fields[F_LETH_RT], "10");
  EXPECT_EQ(loose.params.counts[74], 65u);
  // An init_ctg_z line seeds only what it lists; an empty one, nothing.
  Scenario none = back;
  for (unsigned long &c : none.params.counts)
    c = 0;
  const std::string unseeded = written(none);
  EXPECT_NE(unseeded.find("\ninit_ctg_z:\nmethod:"), std::string::npos) << unseeded;
  ASSERT_EQ(read_scenario(unseeded.c_str(), loose), "");
  EXPECT_EQ(loose.params.counts[74], 0u);
  EXPECT_EQ(loose.measures.period[0].compliance, 1.0f);
}

// Each text has one fault, and the message must name its line. The scenario passed in must stay as
// it was, even when good lines come before the bad one.
TEST(ScenarioFile, BadFilesNameTheLineAndChangeNothing) {
  struct Case {
    std::string text;
    const char *said;
  };
  const std::string head = HEAD, len = "sim_length: 100\n";
  // A period covers its start and the days up to start + length - 1. 10 with 20 days ends on day
  // 29, so a second one from day 20 meets it on day 20. One from day 30 with 80 days would end at
  // 110, past a run of 100. Periods are held against the run length wherever sim_length stands in
  // the file. A last line without its line end is taken as cut short, since its final number may
  // have lost digits.
  const Case cases[] = {
      {head + len + "measure: lockdown 1 10\n", "line 3: unknown policy 'lockdown'"},
      {head + len + "measure: full 10 20 100 75\nmeasure: soft 20 10 50 75+92\n",
       "line 4: periods 1 and 2 both cover department 75 on day 20"},
      {head + len + "measure: full 10 20 100 75+96\n", "line 3: no department has the code '96'"},
      {head + "measure: full 10 20\n" + len + "measure: soft 30 80\n",
       "line 4: period 2: its length runs past the end of the run"},
      {head + len + "measure: full 10 20 100.5\n",
       "line 3: '100.5' is not a compliance in percent from 0 to 100"},
      {head + len + "measure: full 10 20 100", "line 3: the line is cut short"},
      {head + len + "measure: full 10\n", "line 3: 'full 10' is not POLICY START LENGTH"},
      {head + "leth_rt: 10 15 20\n", "line 2: leth_rt needs 4 values, not 3"},
      {head + "ctg_rt: 0.02 2 x4\n", "line 2: 'x4' is not a number"},
      {head + len + "sim_length: 90\n", "line 3: sim_length is given twice (first in line 2)"},
      {head + "init_ctg_z: 74:65 96:1\n", "line 2: '96:1' is not a pair INDEX:COUNT"},
      {head + "method: exact\n", "line 2: the method is stochastic or deterministic"},
      {head + "members: 10001\n", "line 2: '10001' is not a number of members"},
      {head + "start_date: 30/02/2020\n", "line 2: '30/02/2020' is not a date"},
      {head + "sim_length 100\n", "line 2: not a line KEY: VALUES"},
      {"# torvane scenario one\n", "line 1: the version is not a number"},
      {head + "colour: red\n", "unknown keys: 'colour' (line 2)"},
      {"# torvane scenario 2\nsim_length: 9\nweather: rain\nmood: calm 3\n",
       "later version of Torvane (scenario 2), with keys this one does not know: 'weather' "
       "(line 3), 'mood' (line 4)"},
      {head + "ill_dur: " + std::string(5000, '7') + "\n", "line 2: longer than 4096 characters"},
      {"leth_rt: 10 15 20 55\nill_dur 7 8 10 14\n", "line 2: format error"},
  };
  for (const Case &c : cases) {
    Scenario s;
    // A marker no reader would write, so a partly applied file would show.
    s.params.fields[0] = "kept";
    const std::string why = read_scenario(c.text.c_str(), s);
    EXPECT_NE(why.find(c.said), std::string::npos) << c.text << "\n" << why;
    EXPECT_EQ(s.params.fields[0], "kept") << c.text;
  }
  // A later version whose keys this one knows opens.
  Scenario later;
  // The version number alone does not refuse a file; only keys that this program does not know do.
  EXPECT_EQ(read_scenario("# torvane scenario 7\nsim_length: 9\n", later), "");

  ScratchDir dir;
  const std::string huge = dir / "huge.scenario";
  // The version line plus PARAM_FILE_MAX characters puts the file just over the limit.
  write_text(huge, head + std::string(PARAM_FILE_MAX, '#'));
  Scenario s;
  std::string why = load_scenario_file(huge, s);
  EXPECT_NE(why.find("huge.scenario: larger than 1 MiB"), std::string::npos) << why;
  const std::string nul = dir / "nul.scenario";
  // The length of 20 is needed: built from the literal alone, the string would end at the NUL byte
  // and the file would not contain it.
  write_text(nul, head + len + std::string("method: sto\0chastic\n", 20));
  why = load_scenario_file(nul, s);
  EXPECT_NE(why.find("line 3: a NUL byte"), std::string::npos) << why;
  // A path that opens but is no ordinary file, here the directory itself, gets its own message.
  why = load_scenario_file(dir.path(), s);
  EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
}

TEST(MeasureOption, PeriodsAndTheirRefusals) {
  SimOptions o;
  ASSERT_TRUE(parse({"--measure", "full:20:30", "--measure", "soft:50:10:60:75+92", "--days", "80"},
                    o));
  // The first period also fills the older quarantine, q_start and q_length options, so both ways
  // of giving it agree.
  EXPECT_EQ(o.quarantine, FULL);
  EXPECT_EQ(o.q_start, 20);
  EXPECT_EQ(o.q_length, 30);
  ASSERT_EQ(o.timeline.measures.count, 2);
  EXPECT_EQ(o.timeline.measures.period[1].compliance, 0.6f);
  // Bit 74 is department 75: the set is indexed by the department's place, not by its code.
  EXPECT_TRUE(o.timeline.measures.period[1].depts.test(74));

  // These fail while the options are read. Without a scenario, --measure and the quarantine
  // options exclude each other, whichever comes first.
  const std::vector<std::vector<const char *>> refused = {
      {"--measure"},
      {"--measure", "full:1"},
      {"--measure", "full:1:2:120"},
      {"--measure", "full:1:2:50:2C"},
      {"--measure", "full:1:2", "--quarantine", "soft"},
      {"--q-start", "3", "--measure", "full:1:2"},
      {"--measure", "full:1:2", "--q-length", "9"},
      {"--scenario", "/nonexistent/a.scenario"},
      {"--scenario", ""},
  };
  for (const auto &args : refused) {
    SimOptions b;
    std::string said;
    EXPECT_FALSE(parse(args, b, &said)) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_NE(said.find("torvane-sim: "), std::string::npos);
  }

  // Periods that do not hold in the run: status 2, nothing printed.
  const std::vector<std::vector<const char *>> unsound = {
      {"--measure", "full:20:30", "--days", "40"},
      {"--measure", "full:50:10", "--days", "40"},
      {"--measure", "full:10:20", "--measure", "soft:25:5:50:13", "--days", "40"},
  };
  for (const auto &args : unsound) {
    SimOptions b;
    ASSERT_TRUE(parse(args, b));
    // Starts at 0 so that the 2 must come from run_sim.
    int status = 0;
    std::string said;
    EXPECT_EQ(run(b, status, &said), "");
    EXPECT_EQ(status, 2);
    EXPECT_NE(said.find("torvane-sim: measures: period"), std::string::npos) << said;
  }
}

TEST(MeasureOption, OnePeriodRunsAsTheQuarantineOptions) {
  SimOptions a, b;
  ASSERT_TRUE(parse({"--method", "deterministic", "--quarantine", "full", "--q-start", "10",
                     "--q-length", "20", "--days", "60"},
                    a));
  ASSERT_TRUE(parse({"--method", "deterministic", "--measure", "full:10:20:100:all", "--days", "60"},
                    b));
  // Both start at 1, so a status of 0 must have been set by the run.
  int sa = 1, sb = 1;
  const std::string ra = run(a, sa), rb = run(b, sb);
  EXPECT_EQ(sa, 0);
  EXPECT_EQ(sb, 0);
  // Two empty outputs would also be equal, so the size is checked before the comparison.
  EXPECT_GT(ra.size(), 900u);
  EXPECT_EQ(ra, rb);
}

// Options apply from left to right, and --scenario replaces what was set before it.
TEST(ScenarioOption, LaterOptionsOverrideTheFile) {
  ScratchDir dir;
  const std::string path = dir / "a.scenario";
  write_text(path, std::string(HEAD) +
                       "sim_length: 60\nmethod: deterministic\nseed: 9\nstart_date: 17/03/2020\n"
                       "measure: full 10 20 80 all\nmeasure: soft 40 10 100 75\n");
  SimOptions o;
  ASSERT_TRUE(parse({"--days", "5", "--quarantine", "soft", "--scenario", path.c_str()}, o));
  EXPECT_FALSE(o.stochastic);
  // The 5 given before --scenario is gone and days is back at -1, so it no longer overrides the
  // file's length.
  EXPECT_EQ(o.days, -1);
  EXPECT_EQ(o.quarantine, FULL);
  EXPECT_EQ(o.timeline.measures.count, 2);
  EXPECT_TRUE(o.ensemble.seeded);
  EXPECT_EQ(o.ensemble.seed, 9u);

  SimOptions after;
  // After a scenario, --q-start edits its first period and keeps the 80 percent compliance, while
  // --measure adds a period behind the file's two. Its date counts from the file's start_date:
  // 17/03/2020 to 20/04/2020 is 34 days.
  ASSERT_TRUE(parse({"--scenario", path.c_str(), "--method", "stochastic", "--q-start", "5",
                     "--measure", "full:20/04/2020:5:100:13"},
                    after));
  EXPECT_TRUE(after.stochastic);
  EXPECT_EQ(after.timeline.measures.period[0].start, 5);
  EXPECT_EQ(after.timeline.measures.period[0].compliance, 0.8f);
  ASSERT_EQ(after.timeline.measures.count, 3);
  EXPECT_EQ(after.timeline.measures.period[2].start, 34);

  // The file and the options that say the same run the same.
  SimOptions file, options;
  // The method is overridden so that the file's seed matters: equal outputs then show that both
  // runs drew the same numbers.
  ASSERT_TRUE(parse({"--scenario", path.c_str(), "--method", "stochastic"}, file));
  ASSERT_TRUE(parse({"--days", "60", "--seed", "9", "--measure", "full:10:20:80",
                     "--measure", "soft:40:10:100:75"},
                    options));
  int sf = 1, so = 1;
  const std::string rf = run(file, sf), ro = run(options, so);
  EXPECT_EQ(sf, 0);
  EXPECT_EQ(so, 0);
  EXPECT_GT(rf.size(), 1000u);
  EXPECT_EQ(rf, ro);
}
