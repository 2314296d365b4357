// The runner's usage written from its option tables, and the documents that
// list the policies by hand kept in step with the policy table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/fit_cli.h"
#include "cli/sim_cli.h"
#include "cli/usage_table.h"
#include "file_text.h"
#include "model/policies.h"

namespace {

TEST(UsageTable, SynopsisNestsBracketsAndBreaksLines) {
  const std::vector<UsageOption> options = {
      {"--run", "", nullptr, 0, false, false, true},
      {"--a", "N", nullptr},
      {"--b", "", nullptr, 0, true},
      {"--c", "K", nullptr, 1},
      {"--d", "", nullptr, 1},
      {"--e", "X:Y", nullptr, 0, true, true},
  };
  EXPECT_EQ(usage_synopsis("usage: prog", 6, options), "usage: prog --run [--a N]\n"
                                                       "      [--b [--c K] [--d]]\n"
                                                       "      [--e X:Y]...\n");
}

TEST(UsageTable, OptionListPutsTheHelpInItsColumn) {
  const std::vector<UsageOption> options = {
      {"--a", "N", "short help"},
      {"--listed-elsewhere", "", nullptr},
      {"--a-very-long-option", "WITH|A|LONG|VALUE|FORM", "on the next line"},
      {"--b", "", "word word word word word word word word word word word word word word word"},
  };
  EXPECT_EQ(usage_option_list(options), "  --a N                         short help\n"
                                        "  --a-very-long-option WITH|A|LONG|VALUE|FORM\n"
                                        "                                on the next line\n"
                                        "  --b                           word word word word word "
                                        "word word word word word word word word\n"
                                        "                                word word\n");
}

// The values listed after `option` in `text` (the first "option" followed by
// a space), its separators given by `cleaned` away.
std::vector<std::string> listed_after(const std::string &text, const std::string &option,
                                      const std::vector<std::string> &cleaned) {
  const size_t at = text.find(option + " ");
  if (at == std::string::npos)
    return {};
  std::string line =
      text.substr(at + option.size(), text.find_first_of("]\n", at) - at - option.size());
  for (const std::string &c : cleaned)
    for (size_t p; (p = line.find(c)) != std::string::npos;)
      line.replace(p, c.size(), c == "\\fR|\\fP" ? "|" : "");
  std::vector<std::string> values;
  for (size_t from = 0; from <= line.size();) {
    const size_t bar = std::min(line.find('|', from), line.size());
    values.push_back(line.substr(from, bar - from));
    from = bar + 1;
  }
  return values;
}

bool has(const std::vector<std::string> &values, const char *name) {
  for (const std::string &v : values)
    if (v == name)
      return true;
  return false;
}

// A menu label as the manual writes it: without its '&' and trailing spaces.
std::string manual_label(const char *menu_label) {
  std::string s;
  for (const char *c = menu_label; *c; ++c)
    if (*c != '&')
      s += *c;
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

// A policy is a row of POLICY_TABLE; the man page, the README and the manual
// write the list by hand, so a new row must be written there too.
TEST(UsageTable, EveryPolicyIsInTheUsageAndTheDocuments) {
  const std::string src = TORVANE_SOURCE_DIR;
  const std::string man = read_file_text(src + "/dist/torvane-sim.1.in");
  const std::string readme = read_file_text(src + "/README.md");
  const std::string manual = read_file_text(src + "/manual/manual_text.cpp");
  ASSERT_FALSE(man.empty() || readme.empty() || manual.empty());
  const std::string man_options = man.substr(man.find(".SH OPTIONS"));
  const std::vector<std::string> in_man =
      listed_after(man_options, ".BI \\-\\-quarantine", {"\\fR|\\fP", "\"", " "});
  const std::vector<std::string> in_readme = listed_after(readme, "[--quarantine", {" "});
  const std::vector<std::string> in_sim = listed_after(sim_usage(), "[--quarantine", {" "});
  const std::vector<std::string> in_fit = listed_after(fit_usage(), "[--quarantine", {" "});
  for (const PolicyInfo &p : POLICY_TABLE) {
    EXPECT_TRUE(has(in_man, p.runner_name))
        << p.runner_name << ": add it to --quarantine in dist/torvane-sim.1.in";
    EXPECT_TRUE(has(in_readme, p.runner_name))
        << p.runner_name << ": add it to --quarantine in README.md";
    EXPECT_TRUE(has(in_sim, p.runner_name)) << p.runner_name << ": the runner's usage";
    EXPECT_TRUE(has(in_fit, p.runner_name)) << p.runner_name << ": the fit's usage";
    const std::string entry = "Methods -&gt; " + manual_label(p.menu_label) + "</font>";
    EXPECT_NE(manual.find(entry), std::string::npos)
        << entry << ": describe its Methods entry in manual/manual_text.cpp";
  }
}

} // namespace
