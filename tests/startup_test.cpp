/*
 * Checks two decisions made at program start: what the command line asks for, and how large the
 * map can be on a given screen. Both are tables of cases fed to plain functions,
 * parse_program_args and fitting_map_size, so no window is opened. The parser takes a scenario
 * file only from callers that pass a place for its name; the first and last tests cover the two
 * ways of calling it.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "app/program_args.h"
#include "app/zoom.h"

namespace {

// The arguments leave out the program name, which the test loop puts in front.
struct ArgsCase {
  std::vector<const char *> args;
  ProgramAction action;
};

} // namespace

TEST(ProgramArgs, OwnOptionsToolkitSwitchesAndRefusals) {
  // Help wins over version even when it comes second, but a bad argument after --help still gives
  // an error. Switches match whatever their case, as -KBD shows.
  const ArgsCase cases[] = {
      {{}, ProgramAction::run},
      {{"--help"}, ProgramAction::help},
      {{"-h"}, ProgramAction::help},
      {{"--version"}, ProgramAction::version},
      {{"--version", "--help"}, ProgramAction::help},
      // The toolkit's switches, abbreviated as it allows, with their values.
      {{"-display", ":9", "-geometry", "10x10+0+0", "-iconic"}, ProgramAction::run},
      {{"-g", "10x10", "-di", ":1", "-bg", "red", "-bg2", "blue", "-fg", "#000"}, ProgramAction::run},
      {{"-scheme", "gtk+", "-title", "x", "-name", "y", "-nokbd", "-nodnd", "-notooltips"},
       ProgramAction::run},
      {{"-KBD", "-dnd", "-tooltips", "--version"}, ProgramAction::version},
      // A switch that lacks its value, unknown options, stray arguments.
      {{"-geometry"}, ProgramAction::error},
      {{"--frobnicate"}, ProgramAction::error},
      {{"-x"}, ProgramAction::error},
      {{"-d"}, ProgramAction::error}, // too short for -display, -dnd
      {{"--display", ":1"}, ProgramAction::error},
      {{"-"}, ProgramAction::error},
      {{"params.prc"}, ProgramAction::error},
      {{"--help", "-bogus"}, ProgramAction::error},
  };
  for (const ArgsCase &c : cases) {
    std::vector<const char *> argv{"torvane"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    FILE *err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    const ProgramAction got = parse_program_args(static_cast<int>(argv.size()), argv.data(), err);
    // The position in err tells whether anything was written: a message must appear for an error
    // and for no other action.
    const long said = std::ftell(err);
    std::fclose(err);
    std::string joined;
    for (const char *a : c.args)
      joined += std::string(a) + " ";
    EXPECT_EQ(static_cast<int>(got), static_cast<int>(c.action)) << joined;
    EXPECT_EQ(said > 0, c.action == ProgramAction::error) << joined;
  }
}

TEST(StartSize, LargestZoomStepThatFits) {
  struct Case {
    int work_w, work_h, expected;
  };
  // The start window is 822 x 868; 43 pixels lie above the map.
  const Case cases[] = {
      {1600, 1200, 825}, {822, 868, 825},  {821, 868, 743}, {822, 867, 743},
      {1366, 768, 661},  {1366, 736, 661}, {1024, 768, 661}, {1024, 703, 579},
      {800, 600, 497},   {640, 480, 415},  {320, 200, 415},  {1920, 786, 743},
  };
  for (const Case &c : cases)
    EXPECT_EQ(fitting_map_size(c.work_w, c.work_h, 822, 868, 43), c.expected)
        << c.work_w << "x" << c.work_h;
}

TEST(ProgramArgs, OneScenarioFileWhenTheCallerTakesOne) {
  struct Case {
    std::vector<const char *> args;
    ProgramAction action;
    const char *file;
  };
  // The file may stand among the switches, but a second file or a lone dash is an error.
  const Case cases[] = {
      {{}, ProgramAction::run, nullptr},
      {{"spring.scenario"}, ProgramAction::run, "spring.scenario"},
      {{"-geometry", "10x10", "spring.scenario", "-iconic"}, ProgramAction::run, "spring.scenario"},
      {{"a.scenario", "b.scenario"}, ProgramAction::error, nullptr},
      {{"-", "a.scenario"}, ProgramAction::error, nullptr},
      {{"--help", "a.scenario"}, ProgramAction::help, nullptr},
  };
  for (const Case &c : cases) {
    std::vector<const char *> argv{"torvane"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    FILE *err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    // A run without a file must overwrite this with null or an empty string; left as it is, the
    // text would fail the comparison below.
    const char *file = "unset";
    const ProgramAction got = parse_program_args(static_cast<int>(argv.size()), argv.data(), err, &file);
    std::fclose(err);
    EXPECT_EQ(static_cast<int>(got), static_cast<int>(c.action)) << (c.args.empty() ? "" : c.args[0]);
    // The file name is checked for runs only; after help or an error this test expects nothing of
    // it.
    if (c.action == ProgramAction::run) {
      EXPECT_STREQ(file ? file : "", c.file ? c.file : "");
    }
  }
}
