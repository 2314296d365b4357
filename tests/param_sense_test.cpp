// What a colleague's parameter file can do: values outside their sense,
// negative counts, files that stop short, and Reset.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "file_text.h"
#include "params/param_form.h"

namespace {

ParamForm defaults() {
  ParamForm form;
  form.charger_valeurs_defaut();
  return form;
}

// The default text with one key line replaced.
std::string with_line(const char *key, const std::string &line) {
  // The first match of key anywhere in the text is taken, so key must occur in it: otherwise
  // replace throws std::out_of_range. The newline stays in place, so an empty line keeps the
  // following keys on their line numbers, on which the expected failing lines depend.
  std::string text = default_values;
  const size_t at = text.find(key);
  text.replace(at, text.find('\n', at) - at, line);
  return text;
}

// The highest count a department may be given. The index starts at 0 while the messages number
// from 1: index 74 is told as 75.
int population(int dept) {
  const int *t = depts[dept].tranches;
  return t[0] + t[1] + t[2] + t[3];
}

} // namespace

TEST(ParamSense, ValuesOutsideTheirSenseAreBroughtIntoItAndTold) {
  using Get = float (*)(const NumericParams &);
  struct Case {
    int field;
    const char *text;
    Get number;
    float used;          // NAN: the number it had before
    const char *message; // "" when the value is used as it is
  };
  // The second index of travel is 0 for loc_travel and 1 for rem_travel, so F_REM_TRAVEL + 1 lands
  // in travel[1][1]. 1e39 is beyond the float range yet is brought to 100, while a typed inf or
  // nan leaves the old number.
  const Case cases[] = {
      {F_REM_TRAVEL + 1, "801", [](const NumericParams &p) { return p.travel[1][1]; }, 100,
       "rem_travel (26-50): 801 is out of 0..100, using 100\n"},
      {F_LETH_RT + 2, "-55", [](const NumericParams &p) { return p.leth_rt[2]; }, 0,
       "leth_rt (51-75): -55 is out of 0..100, using 0\n"},
      {F_LOC_TRAVEL, "1e39", [](const NumericParams &p) { return p.travel[0][0]; }, 100,
       "loc_travel (0-25): 1e39 is out of 0..100, using 100\n"},
      {F_CTG_RT, "inf", [](const NumericParams &p) { return p.ctg_rt[0]; }, NAN,
       "ctg_rt (home): inf is not a number, keeping 0.02\n"},
      {F_CTG_RT + 2, "-inf", [](const NumericParams &p) { return p.ctg_rt[2]; }, NAN,
       "ctg_rt (public transportation): -inf is not a number, keeping 4\n"},
      {F_SEV_FRM_RT, "nan", [](const NumericParams &p) { return p.sev_frm_rt; }, NAN,
       "sev_frm_rt: nan is not a number, keeping 20\n"},
      {F_ILL_CONT_RT, "100", [](const NumericParams &p) { return p.ill_cont_rt; }, 100, ""},
      {F_ILL_CONT_RT, "0", [](const NumericParams &p) { return p.ill_cont_rt; }, 0, ""},
      // No leading number gives 0, as it always did.
      {F_LETH_RT + 3, "x", [](const NumericParams &p) { return p.leth_rt[3]; }, 0, ""},
  };
  for (const Case &c : cases) {
    ParamForm form = defaults();
    NumericParams p;
    form.stockage_valeurs(p);
    // p already holds the defaults here, so a refused text can be checked against the number that
    // the second store must leave alone.
    const float before = c.number(p);
    form.fields[c.field] = c.text;
    testing::internal::CaptureStderr();
    form.stockage_valeurs(p);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.text;
    EXPECT_EQ(c.number(p), std::isnan(c.used) ? before : c.used) << c.text;

    // The texts then show the numbers used, which store without a word.
    form.show_used(p);
    // A fresh set, so the number must come from the text show_used wrote and not from what p held.
    NumericParams again;
    testing::internal::CaptureStderr();
    form.stockage_valeurs(again);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "")
        << c.text << " shown as " << form.fields[c.field];
    EXPECT_EQ(c.number(again), c.number(p)) << c.text;
  }
}

TEST(ParamSense, CountsStayBetweenZeroAndTheDepartmentsPopulation) {
  ParamForm form = defaults();
  FILE *f = std::tmpfile();
  // 18446744073709551615 is 2^64 - 1 and comes back as -1, so it falls to 0 like the plain -5.
  // 2147483647 passes the load without a word, since the upper bound is applied only when the
  // counts are stored.
  std::fputs(
      with_line("init_ctg_z", "init_ctg_z: 74:2147483647 76:-5 0:18446744073709551615 3:7").c_str(),
      f);
  std::rewind(f);
  testing::internal::CaptureStderr();
  EXPECT_EQ(form.load(f), 0);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "init_ctg_z (77): -5 is below 0, using 0\ninit_ctg_z (1): -1 is below 0, using 0\n");
  std::fclose(f);
  EXPECT_EQ(form.counts[76], 0u);
  EXPECT_EQ(form.counts[0], 0u);
  EXPECT_EQ(form.counts[3], 7u);

  FILE *out = std::tmpfile();
  ASSERT_TRUE(form.save(out));
  const std::string text = rewind_and_read(out);
  // A count brought to 0 is not written at all, while the oversized one is saved as loaded.
  EXPECT_EQ(text.find("76:"), std::string::npos) << text;
  EXPECT_NE(text.find(" 74:2147483647"), std::string::npos) << text;

  NumericParams p;
  testing::internal::CaptureStderr();
  form.stockage_valeurs(p);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "init_ctg_z (75): 2147483647 is out of 0..1944736, using 1944736\n");
  EXPECT_EQ(p.init_ctg_z[74], population(74));
  EXPECT_EQ(p.init_ctg_z[3], 7);
}

TEST(ParamSense, LoadTellsTheFirstKeyLineThatFailed) {
  struct Case {
    std::string text;
    int bad_line;
  };
  const Case cases[] = {
      {default_values, 0},
      {with_line("init_ctg_z", ""), 0}, // no counts is no error
      {with_line("ctg_rt", "ctg_rt 1 2 3"), 5},
      // A short line takes the next key as its value: the next line fails.
      {with_line("ctg_rt", "ctg_rt: 1 2"), 6},
      {with_line("sim_length", "sim_lenght: 5"), 8},
      {"", 1},
      {std::string("leth_rt: 1 2 3") + '\0' + " 4\n", 1},
      // A NUL byte ends a file as it ends a text.
      {with_line("sev_frm_rt", std::string("sev_frm_rt: 2") + '\0' + "0"), 8},
  };
  for (const Case &c : cases) {
    ParamForm form = defaults();
    FILE *f = std::tmpfile();
    // Written by size, since fputs would stop at the NUL bytes inside some cases.
    std::fwrite(c.text.data(), 1, c.text.size(), f);
    std::rewind(f);
    testing::internal::CaptureStderr();
    EXPECT_EQ(form.load(f), c.bad_line) << c.text;
    // The text is dropped, but the call is needed: GoogleTest allows one stderr capture at a time,
    // so the next pass could not start its own.
    testing::internal::GetCapturedStderr();
    std::fclose(f);
  }
  ParamForm form;
  testing::internal::CaptureStderr();
  // No further key follows to be taken as a value, so the short second line fails itself.
  EXPECT_EQ(form.load_text("leth_rt: 1 2 3 4\nill_dur: 1"), 2);
  testing::internal::GetCapturedStderr();
}

TEST(ParamSense, DefaultsBringBackTheDefaultCounts) {
  ParamForm form = defaults();
  // Every count is made nonzero first, so a reset that wrote only the listed defaults would leave
  // 1076 at index 76.
  std::string every = "init_ctg_z:";
  for (int i = 0; i < NB_DEPTS; ++i)
    every += " " + std::to_string(i) + ":" + std::to_string(1000 + i);
  form.load_text(with_line("init_ctg_z", every).c_str());
  EXPECT_EQ(form.counts[76], 1076u);
  form.charger_valeurs_defaut();
  const ParamForm fresh = defaults();
  for (int i = 0; i < NB_DEPTS; ++i)
    EXPECT_EQ(form.counts[i], fresh.counts[i]) << depts[i].nom;
  EXPECT_EQ(form.counts[76], 0u);  // Seine-et-Marne: not in the defaults
  EXPECT_EQ(form.counts[74], 65u); // Paris
}
