/*
 * Checks the parameter form from its text file to the model's settings. Texts are saved and loaded
 * through temporary files, with the messages on standard error compared as part of the result;
 * stockage_valeurs() then turns the texts into clamped numbers, and copy_to_model() into the
 * model's static rates. Loading is tolerant: a bad line is reported and the form stays usable, so
 * the tests look at what each field holds afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/run.h"
#include "model/zone.h"
#include "file_text.h"
#include "params/param_form.h"

namespace {

std::string saved(const ParamForm &form) {
  FILE *f = std::tmpfile();
  form.save(f);
  return rewind_and_read(f);
}

// Loads `text` through a real file and returns what went to standard error.
std::string load(ParamForm &form, const std::string &text) {
  // The file is written and read through one stream, so it must be rewound in between. The capture
  // starts just before the load and holds its messages alone.
  FILE *f = std::tmpfile();
  std::fputs(text.c_str(), f);
  std::rewind(f);
  testing::internal::CaptureStderr();
  form.load(f);
  std::fclose(f);
  return testing::internal::GetCapturedStderr();
}

ParamForm defaults() {
  ParamForm form;
  form.charger_valeurs_defaut();
  return form;
}

const char *const errors_2_to_8 = "Line 2: format error...\nLine 3: format error...\n"
                                  "Line 4: format error...\nLine 5: format error...\n"
                                  "Line 6: format error...\nLine 7: format error...\n"
                                  "Line 8: format error...\n";

} // namespace

TEST(ParamForm, DefaultsSaveAsTheDefaultTextAndLoadBack) {
  EXPECT_EQ(std::strlen(default_values), 345u);
  ParamForm form = defaults();
  // The four age groups sit side by side from F_LETH_RT, so + 3 is the oldest.
  EXPECT_EQ(form.fields[F_LETH_RT + 3], "55");
  EXPECT_EQ(form.fields[F_CTG_RT], "0.02");
  EXPECT_EQ(form.counts[74], 65u);
  EXPECT_EQ(form.counts[92], 140u);
  const std::string text = saved(form);
  EXPECT_EQ(text, std::string(default_values) + "\n");

  ParamForm again;
  EXPECT_EQ(load(again, text), "");
  for (int i = 0; i < NB_PARAM_FIELDS; ++i)
    EXPECT_EQ(again.fields[i], form.fields[i]);
  for (int i = 0; i < NB_DEPTS; ++i)
    EXPECT_EQ(again.counts[i], form.counts[i]);
}

TEST(ParamForm, NoCountsMeansEightLines) {
  ParamForm form = defaults();
  // By reference, or the form's own counts would stay as they were.
  for (unsigned long &c : form.counts)
    c = 0;
  const std::string text = saved(form);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 8);
  EXPECT_EQ(text.find("init_ctg_z"), std::string::npos);
}

TEST(ParamForm, EmptyFirstFieldShiftsTheFollowingKeys) {
  ParamForm form = defaults();
  form.fields[F_LETH_RT] = "";
  const std::string text = saved(form);
  EXPECT_EQ(text.substr(0, 19), "leth_rt:  15 20 55\n");
  ParamForm back = defaults();
  EXPECT_EQ(load(back, text), errors_2_to_8);
  EXPECT_EQ(back.fields[F_LETH_RT + 3], "ill_dur:");
}

TEST(ParamForm, UnreadableFilesKeepTheLastTexts) {
  const std::string all_errors = std::string("Line 1: format error...\n") + errors_2_to_8;
  for (const char *text : {"", "\nleth_rt: 1 2 3 4\n"}) {
    ParamForm form = defaults();
    // Neither the typed "99" nor the count field survives the failed load: the form goes back to
    // the last texts it was given, here the defaults with their 720.
    form.fields[F_SIM_LENGTH] = "99"; // typed by the user, then a failed load
    form.count_field = "12";
    EXPECT_EQ(load(form, text), all_errors);
    EXPECT_EQ(form.fields[F_SIM_LENGTH], "720");
    EXPECT_EQ(form.count_field, "");
    EXPECT_EQ(form.counts[74], 65u);
  }
}

TEST(ParamForm, MissingKeysReportTheirRows) {
  std::string text = default_values;
  std::string no_ctg = text;
  no_ctg.erase(no_ctg.find("ctg_rt:"), std::strlen("ctg_rt: 0.02 2 4\n"));
  ParamForm form = defaults();
  // A missing key costs its own row here and the rows after it are still read; without sev_frm_rt,
  // below, row 8 is reported too.
  EXPECT_EQ(load(form, no_ctg), "Line 5: format error...\n");
  EXPECT_EQ(form.fields[F_ILL_CONT_RT], "1");

  std::string no_sev = text;
  no_sev.erase(no_sev.find("sev_frm_rt:"), std::strlen("sev_frm_rt: 20\n"));
  EXPECT_EQ(load(form, no_sev), "Line 7: format error...\nLine 8: format error...\n");
}

TEST(ParamForm, PairsLastOneWinsAndUnknownIndicesAreIgnored) {
  ParamForm form = defaults();
  // Whole length less the length from "init_ctg_z" on: the default text cut just before the
  // counts.
  const std::string keys = std::string(default_values).substr(0, std::strlen(default_values) - 
                           std::strlen(std::strstr(default_values, "init_ctg_z")));
  // Department 74 is named twice and keeps the later 10; index 200 is past the last department and
  // is dropped without a message.
  EXPECT_EQ(load(form, keys + "init_ctg_z: 74:65 74:10 200:7 3:4\n"), "");
  EXPECT_EQ(form.counts[74], 10u);
  EXPECT_EQ(form.counts[3], 4u);
  EXPECT_EQ(form.counts[92], 140u); // not named: keeps its count

  EXPECT_EQ(load(form, keys), "");
  EXPECT_EQ(form.counts[74], 10u);

  // Only 96 pairs are kept; the rest are read and dropped.
  std::string many = keys + "init_ctg_z:";
  // These 96 pairs fill the limit, all for department 1, whose last value is 95. The pair 5:77 is
  // the 97th, so department 5 stays at 0.
  for (int i = 0; i < 96; ++i)
    many += " 1:" + std::to_string(i);
  many += " 5:77 6:88\n";
  EXPECT_EQ(load(form, many), "");
  EXPECT_EQ(form.counts[1], 95u);
  EXPECT_EQ(form.counts[5], 0u);
}

TEST(ParamForm, LongValuesAreCutNotOverflowed) {
  ParamForm form = defaults();
  std::string text = default_values;
  const std::string long_value(300, '7');
  text.replace(text.find("720"), 3, long_value);
  const std::string err = load(form, text);
  // 300 digits are cut to 63, and the rest must be passed over so that the counts on the next line
  // are still read.
  EXPECT_EQ(err, "Line 8: value cut to 63 characters\n");
  EXPECT_EQ(form.fields[F_SIM_LENGTH], std::string(63, '7'));
  EXPECT_EQ(form.counts[74], 65u);
}

TEST(ParamForm, StoredNumbersAreClampedToTheModelLimits) {
  ParamForm form = defaults();
  NumericParams p;
  form.fields[F_SIM_LENGTH] = "30";
  form.stockage_valeurs(p);
  EXPECT_EQ(p.sim_length, 30);
  EXPECT_EQ(p.ill_dur[3], 14);
  EXPECT_FLOAT_EQ(p.travel[3][0], 0.5f);
  EXPECT_FLOAT_EQ(p.travel[3][1], 0.4f);
  EXPECT_EQ(p.init_ctg_z[94], 70);

  // Only leading digits count: "days" reads as 0 and is raised to 1, "20x" reads as 20 and is
  // lowered to 14. "abc" also gives 0, which a lethality may be.
  form.fields[F_SIM_LENGTH] = "days";
  form.fields[F_ILL_DUR] = "0";
  form.fields[F_ILL_DUR + 3] = "20x";
  form.fields[F_LETH_RT] = "abc";
  // The counts are unsigned, so -5 wraps to a huge number. It is taken as signed again when
  // stored, hence 0 in the model and -5 in the message.
  form.counts[7] = static_cast<unsigned long>(-5L);
  testing::internal::CaptureStderr();
  form.stockage_valeurs(p);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(p.sim_length, 1);
  EXPECT_EQ(p.ill_dur[0], 1);
  EXPECT_EQ(p.ill_dur[3], 14);
  EXPECT_EQ(p.leth_rt[0], 0);
  EXPECT_EQ(p.init_ctg_z[7], 0);
  EXPECT_NE(err.find("sim_length: 0 is out of 1..1500, using 1"), std::string::npos) << err;
  EXPECT_NE(err.find("ill_dur (76+): 20 is out of 1..14, using 14"), std::string::npos) << err;
  EXPECT_NE(err.find("init_ctg_z (8): -5"), std::string::npos) << err;
}

TEST(ParamForm, CopyGivesTheModelItsSettings) {
  ParamForm form = defaults();
  NumericParams p;
  form.stockage_valeurs(p);
  copy_to_model(p);
  // Each rate is the group's lethality times the share of severe forms: 55 % of 20 % gives 0.11.
  const float gravite[4] = {0.02f, 0.03f, 0.04f, 0.11f};
  // The first four are column 0 of `travel`, the last four column 1, from percentages to
  // fractions: 0.5 becomes 0.005.
  const float pr_voy[8] = {0.05f, 0.06f, 0.06f, 0.005f, 0.01f, 0.01f, 0.01f, 0.004f};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(Zone::gravite[k], gravite[k]);
    EXPECT_EQ(Zone::duree[k], p.ill_dur[k]);
  }
  for (int k = 0; k < 8; ++k)
    EXPECT_EQ(Zone::pr_voy[k], pr_voy[k]);
  // Compared exactly, so the expected value is written as the same float division.
  EXPECT_EQ(Zone::pr_inf[0], 0.02f / 100);
  EXPECT_EQ(Zone::pr_inf[2], 0.04f);
  EXPECT_EQ(Zone::tx_patients_cont, 0.01f);
  EXPECT_EQ(duree_sim, 720);

  p.sev_frm_rt = 0;
  copy_to_model(p);
  for (float g : Zone::gravite)
    EXPECT_EQ(g, 0);
}

// Lines after init_ctg_z that no optional key names are passed over, as
// anything there always was, and are not written back.
TEST(ParamForm, LinesNoOptionalKeyNamesArePassedOver) {
  // The second tail repeats a known key after the counts; the saved text shows that it does not
  // replace the 720 read before.
  for (const char *tail : {"\nlater_key: 3\n", "\nlater_key:3\nsim_length: 5\n", "\n# a comment\n"}) {
    ParamForm form;
    EXPECT_EQ(load(form, std::string(default_values) + tail), "") << tail;
    EXPECT_TRUE(form.optional_fields.empty()) << tail;
    EXPECT_EQ(saved(form), std::string(default_values) + "\n") << tail;
  }
  EXPECT_EQ(optional_param("later_key"), nullptr);
  EXPECT_EQ(optional_param("sim_length"), nullptr);
}
