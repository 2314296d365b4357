/*
 * Works the parameter dialog as a user would, by setting widget texts and running button
 * callbacks, then reads the form, the applied values and the model's globals. An edit passes
 * through stages: typed text stays in its widget, Set moves a count into form.counts, and Submit
 * applies everything and runs the model. Load and Reset change only the first two stages. The
 * tests work on the dialog held by app(), and several expect default texts or counts at their
 * start, so edits left behind matter to whatever follows in the same process.
 */
#include <gtest/gtest.h>

#include <FL/Fl_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Int_Input.H>

#include <cstdio>
#include <string>

#include "app_test_support.h"
#include "model/run.h"
#include "params/param_grids.h"
#include "params/parameters.h"

namespace {

Parameters *dialog() { return app()->params; }

// The path is "Region/Department" as in the menu. Choosing an item by code runs no callback, so it
// is called here to bring the department's count into the field. A failed ASSERT leaves only this
// helper, not the calling test.
void choose(const char *path) {
  const Fl_Menu_Item *item = dialog()->dept_choice->find_item(path);
  ASSERT_NE(item, nullptr) << path;
  dialog()->dept_choice->value(item);
  dialog()->dept_choice->do_callback();
}

// Runs the callback directly, without a mouse event, so the dialog need not be on screen.
void press(Fl_Button *b) { b->do_callback(); }

} // namespace

TEST(Dialog, StartsWithTheDefaultTextsAndItsMenu) {
  Parameters *p = dialog();
  EXPECT_STREQ(p->ages->leth_in[0]->value(), "10");
  EXPECT_STREQ(p->ages->dur_in[3]->value(), "14");
  EXPECT_STREQ(p->ages->loc_in[3]->value(), "0.5");
  EXPECT_STREQ(p->ages->rem_in[3]->value(), "0.4");
  EXPECT_STREQ(p->lieux->rate_in[0]->value(), "0.02");
  EXPECT_STREQ(p->cont_input->value(), "1");
  EXPECT_STREQ(p->sev_input->value(), "20");
  EXPECT_STREQ(p->len_input->value(), "720");
  // The menu starts on a region heading, which has no count of its own, so the field is empty.
  EXPECT_STREQ(p->count_input->value(), "");
  EXPECT_EQ(n_menu_dep, 122);
  EXPECT_STREQ(p->dept_choice->text(), "Ile de France");
  EXPECT_EQ(p->submit_btn->x(), 611);
  EXPECT_EQ(p->submit_btn->y(), 340);
  EXPECT_EQ(p->ages->dur_in[0]->x(), 198);
  EXPECT_EQ(p->len_input->y(), 292);

  // "Set" on a region heading changes nothing.
  p->count_input->value("5");
  const unsigned long before = p->form.counts[0];
  // The Set button has no member in Parameters. It is found as the child added right after
  // count_input, so a widget inserted between them would break this cast.
  press(static_cast<Fl_Button *>(p->child(p->find(p->count_input) + 1)));
  EXPECT_EQ(p->form.counts[0], before);
}

TEST(Dialog, SetThenSubmitRunsWithTheNewCount) {
  UData *ud = app();
  Parameters *p = dialog();
  choose("Ile de France/Paris");
  EXPECT_STREQ(p->count_input->value(), "65");
  p->count_input->value("100");
  Fl_Button *set = static_cast<Fl_Button *>(p->child(p->find(p->count_input) + 1));
  press(set);
  EXPECT_EQ(p->form.counts[74], 100u);
  p->len_input->value("30");
  press(p->submit_btn);
  EXPECT_EQ(p->init_ctg_z[74], 100);
  EXPECT_EQ(duree_sim, 30);
  EXPECT_TRUE(ud->has_run);
  EXPECT_EQ(ud->zones[74]->series[2][0], 100); // nobody else is infected on day 1
  // Days count from 0, so a run of 30 days ends on day 29 at the latest, or earlier if the
  // epidemic dies out.
  EXPECT_LE(ud->last_day, 29);

  // A negative count is refused: the entry keeps its count.
  p->count_input->value("-4");
  press(set);
  EXPECT_EQ(p->form.counts[74], 100u);
  EXPECT_STREQ(p->count_input->value(), "100");
  // An empty field sets 0.
  p->count_input->value("");
  press(set);
  EXPECT_EQ(p->form.counts[74], 0u);
}

// Cancel only hides the window: the typed 50 stays in its field, and the model sees it at the next
// Submit.
TEST(Dialog, CancelKeepsTheEditsAndTheModel) {
  Parameters *p = dialog();
  const float gravite = Zone::gravite[3];
  p->window()->show();
  p->sev_input->value("50");
  press(p->cancel_btn);
  EXPECT_FALSE(p->window()->visible());
  EXPECT_STREQ(p->sev_input->value(), "50");
  EXPECT_EQ(Zone::gravite[3], gravite);
  EXPECT_FLOAT_EQ(p->sev_frm_rt, 20);
  press(p->submit_btn);
  // The severe rate times the last age group's lethality: 50 % of 55 % is 0.275. The cast matches
  // the stored float, so the comparison can be exact.
  EXPECT_EQ(Zone::gravite[3], static_cast<float>(0.5 * 0.55));
}

TEST(Dialog, OutOfRangeValuesShowAsUsed) {
  Parameters *p = dialog();
  p->ages->dur_in[1]->value("30");
  p->len_input->value("5000");
  testing::internal::CaptureStderr();
  press(p->submit_btn);
  testing::internal::GetCapturedStderr();
  EXPECT_STREQ(p->ages->dur_in[1]->value(), "14");
  EXPECT_STREQ(p->len_input->value(), "1500");
  EXPECT_EQ(Zone::duree[1], 14);
  EXPECT_EQ(duree_sim, 1500);
}

TEST(Dialog, LoadAndResetReplaceTextsWithoutApplying) {
  Parameters *p = dialog();
  // Kept to prove that the file's length of 60 reaches the field but not the applied value.
  const int applied = p->sim_length;
  FILE *f = std::tmpfile();
  std::fputs("leth_rt: 1 2 3 4\nill_dur: 5 6 7 8\nloc_travel: 1 1 1 1\nrem_travel: 0 0 0 0\n"
             "ctg_rt: 1 2 3\nill_cont_rt: 4\nsev_frm_rt: 5\nsim_length: 60\ninit_ctg_z: 74:7\n",
             f);
  // Writing left the position at the end of the file. Without this the load would find nothing to
  // read.
  std::rewind(f);
  p->load(f);
  std::fclose(f);
  EXPECT_STREQ(p->ages->leth_in[3]->value(), "4");
  EXPECT_STREQ(p->len_input->value(), "60");
  EXPECT_EQ(p->form.counts[74], 7u);
  EXPECT_EQ(p->form.counts[92], 140u); // not named: kept
  EXPECT_EQ(p->sim_length, applied);   // not applied before Submit
  press(p->reset_btn);
  EXPECT_STREQ(p->ages->leth_in[3]->value(), "55");
  EXPECT_EQ(p->form.counts[74], 65u);
}

TEST(Dialog, ReturnSubmitsAndOptionsCentresTheDialog) {
  UData *ud = app();
  Parameters *p = dialog();
  p->len_input->value("40");
  // FLTK takes the key of the current event from this variable, so setting it stands in for a real
  // key press. The result 1 below means that the dialog used the event.
  Fl::e_keysym = FL_Enter;
  EXPECT_EQ(p->handle(FL_SHORTCUT), 1);
  EXPECT_EQ(duree_sim, 40);

  ud->window->resize(100, 50, 825, 868);
  // The new position and size must be in effect before the menu item is picked, because the dialog
  // is placed relative to the window.
  settle();
  pick("&File/&Options...");
  // 172 is 72 to the right of the window's left edge and 300 is 250 below its top: half the space
  // that the dialog leaves free each way.
  EXPECT_EQ(p->window()->x(), 172);
  EXPECT_EQ(p->window()->y(), 300);
  p->window()->hide();
}
