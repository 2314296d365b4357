// The dialog's Save, Load and Reset with the files users pass around: a
// failure changes nothing, loses nothing and is told in a message window.
#include <gtest/gtest.h>

#include <FL/Fl_Button.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Int_Input.H>

#include <string>

#include "app_test_support.h"
#include "params/param_grids.h"
#include "params/parameters.h"
#include "scratch_files.h"

namespace {

// Widget texts, form.counts and the applied values all live in this one object, so a test that
// edits them puts the defaults back with Reset for whatever uses the dialog next.
Parameters *dialog() { return app()->params; }

// Each key but init_ctg_z, so that a test can append its own line of counts and still have a
// complete file.
const char *const good_keys = "leth_rt: 1 2 3 4\nill_dur: 5 6 7 8\nloc_travel: 1 1 1 1\n"
                              "rem_travel: 0 0 0 0\nctg_rt: 1 2 3\nill_cont_rt: 4\n"
                              "sev_frm_rt: 5\nsim_length: 60\n";

} // namespace

// Loading gives each entry a count that no default has, so a count that Reset fails to replace
// shows up in the sum.
TEST(DialogFiles, ResetBringsBackTheDefaultCounts) {
  Parameters *p = dialog();
  ScratchDir dir;
  // Entry i gets 100000 + i, so entry 76 must read 100076. A mix-up of entries would show in the
  // last digits.
  std::string every = std::string(good_keys) + "init_ctg_z:";
  for (int i = 0; i < NB_DEPTS; ++i)
    every += " " + std::to_string(i) + ":" + std::to_string(100000 + i);
  write_text(dir / "all.prc", every + "\n");
  ASSERT_TRUE(p->load_file((dir / "all.prc").c_str()));
  EXPECT_EQ(p->form.counts[76], 100076u); // Seine-et-Marne
  p->reset_btn->do_callback();
  // Reset refills only the form. This call copies the form into init_ctg_z, which the checks below
  // read.
  p->stockage_valeurs();
  long long seeded = 0;
  for (int c : p->init_ctg_z)
    seeded += c;
  EXPECT_EQ(seeded, 905);
  // A load keeps the counts its file does not name, but Reset must also clear those that have no
  // default, such as this one.
  EXPECT_EQ(p->init_ctg_z[76], 0);
  EXPECT_EQ(p->init_ctg_z[74], 65);
}

TEST(DialogFiles, AFileThatFailsLeavesTheDialogAsItWas) {
  Parameters *p = dialog();
  ScratchDir dir;
  p->reset_btn->do_callback();
  // Setting the text runs no callback, so "33" exists only in the widget. The failed load must not
  // replace it with the file's valid 1.
  p->ages->leth_in[0]->value("33"); // typed, not yet submitted
  p->form.counts[3] = 9;
  // Line 3 is short: it takes "rem_travel:" as a value and what follows fails.
  write_text(dir / "bad.prc", "leth_rt: 1 2 3 4\nill_dur: 5 6 7 8\nloc_travel: 1 1 1\n"
                              "rem_travel: 0 0 0 0\nctg_rt: 1 2 3\ninit_ctg_z: 74:7\n");
  // A failure is told twice, in the window and on stderr, so both are caught and checked.
  testing::internal::CaptureStderr();
  const std::string shown =
      alert_shown_by([&] { EXPECT_FALSE(p->load_file((dir / "bad.prc").c_str())); });
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("Could not load " + dir / "bad.prc" + ": format error in line 4"),
            std::string::npos)
      << shown;
  EXPECT_NE(err.find("Line 4: format error...\n"), std::string::npos) << err;
  EXPECT_NE(err.find("Could not load "), std::string::npos) << err;
  EXPECT_STREQ(p->ages->leth_in[0]->value(), "33");
  EXPECT_STREQ(p->ages->loc_in[0]->value(), "5");
  EXPECT_STREQ(p->ages->rem_in[0]->value(), "1");
  EXPECT_EQ(p->form.counts[74], 65u);
  EXPECT_EQ(p->form.counts[3], 9u);

  // Files that are no parameter files at all: the same.
  for (const std::string &path : {dir.path(), std::string("/dev/zero"), dir / "missing.prc"}) {
    // The three paths are a folder, a device whose zero bytes never end, so the load has to stop
    // by itself, and a name that does not exist.
    testing::internal::CaptureStderr();
    const std::string text = alert_shown_by([&] { EXPECT_FALSE(p->load_file(path.c_str())); });
    testing::internal::GetCapturedStderr();
    EXPECT_NE(text.find("Could not load " + path), std::string::npos) << text;
    EXPECT_STREQ(p->ages->leth_in[0]->value(), "33");
  }

  // A clean file with a negative count: loaded, the count read as 0.
  write_text(dir / "neg.prc", std::string(good_keys) + "init_ctg_z: 74:-5 3:4\n");
  testing::internal::CaptureStderr();
  EXPECT_EQ(alert_shown_by([&] { EXPECT_TRUE(p->load_file((dir / "neg.prc").c_str())); }), "");
  // The message counts entries from 1, so index 74 appears as 75. The exact match also proves that
  // nothing else was written.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "init_ctg_z (75): -5 is below 0, using 0\n");
  EXPECT_STREQ(p->ages->leth_in[0]->value(), "1");
  EXPECT_EQ(p->form.counts[74], 0u);
  EXPECT_EQ(p->form.counts[3], 4u);
  p->reset_btn->do_callback();
}

TEST(DialogFiles, ASaveThatFailsKeepsTheOldFileAndTellsWhy) {
  Parameters *p = dialog();
  ScratchDir dir;
  const std::string path = dir / "p.prc";
  // Longer than the 100 bytes allowed below, so a save that wrote straight over this file would
  // leave it visibly damaged.
  const std::string old_text(360, 'o');
  write_text(path, old_text);
  p->reset_btn->do_callback();
  std::string shown;
  testing::internal::CaptureStderr();
  {
    // The limit lasts only for this block. The save to the same path at the end of the test needs
    // it lifted.
    WriteLimit full(100);
    shown = alert_shown_by([&] { EXPECT_FALSE(p->save_file(path.c_str())); });
  }
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("Could not save " + path + ": File too large"), std::string::npos) << shown;
  EXPECT_EQ(err, "Could not save " + path + ": File too large\n");
  EXPECT_EQ(read_text(path), old_text);
  // Only p.prc may remain: a partly written helper file left in the folder would be a second name.
  EXPECT_EQ(dir.names().size(), 1u);

  const std::string nowhere = dir / "no/such/folder.prc";
  testing::internal::CaptureStderr();
  shown = alert_shown_by([&] { EXPECT_FALSE(p->save_file(nowhere.c_str())); });
  testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("Could not save " + nowhere + ": No such file or directory"),
            std::string::npos)
      << shown;

  EXPECT_EQ(alert_shown_by([&] { EXPECT_TRUE(p->save_file(path.c_str())); }), "");
  // Reset came before the saves, so the file must hold the default text and a newline, with none
  // of the old 360 characters behind it.
  EXPECT_EQ(read_text(path), std::string(default_values) + "\n");
}

// Numbers outside their range move to the nearest bound, while a text that is no finite number
// leaves the value as it was. The widgets must then show what is used.
TEST(DialogFiles, SubmitShowsValuesBroughtIntoTheirSense) {
  Parameters *p = dialog();
  p->reset_btn->do_callback();
  p->ages->rem_in[2]->value("801");
  p->ages->leth_in[1]->value("-55");
  p->lieux->rate_in[0]->value("inf");
  testing::internal::CaptureStderr();
  p->stockage_valeurs();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_STREQ(p->ages->rem_in[2]->value(), "100");
  EXPECT_STREQ(p->ages->leth_in[1]->value(), "0");
  EXPECT_STREQ(p->lieux->rate_in[0]->value(), "0.02");
  // Row 2 is the age group and column 1 the remote rate, so 801 typed in rem_in[2] arrives here as
  // 100.
  EXPECT_EQ(p->travel[2][1], 100);
  EXPECT_EQ(p->leth_rt[1], 0);
  EXPECT_EQ(p->ctg_rt[0], 0.02f);
  EXPECT_NE(err.find("ctg_rt (home): inf is not a number, keeping 0.02"), std::string::npos);
  p->reset_btn->do_callback();
  // Reset alone would leave the applied values at 100 and 0, so the defaults are stored as well.
  p->stockage_valeurs();
}
