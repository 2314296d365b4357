// The program under a French locale: menus, headings, message windows and the
// manual in French, numbers that programs read still in the C locale.
#include <gtest/gtest.h>

#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Float_Input.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_Int_Input.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/fit_window.h"
#include "app/play.h"
#include "app/plan_window.h"
#include "app/results.h"
#include "i18n/i18n.h"
#include "manual/html_document.h"
#include "manual/manual_window.h"
#include "model/territory.h"
#include "params/param_form.h"
#include "params/param_grids.h"
#include "params/parameters.h"
#include "tests/app_test_support.h"
#include "tests/manual/fixed_canvas.h"
#include "tests/scratch_files.h"
#include "views/calendar.h"
#include "views/curve_geometry.h"
#include "views/curve_widget.h"
#include "views/profile_plot.h"
#include "views/r_strip.h"
#include "views/map_widget.h"

namespace {

// U+00A0 stands before a colon, a percent sign or a unit, and the narrower U+202F between groups
// of three digits. They are spelled as escapes because on screen they look like plain spaces.
const std::string NBSP = "\u00a0", THIN = "\u202f";

// The user's environment says French, as a French desktop does.
struct FrenchLocale : testing::Environment {
  // Runs once before the first test. A fatal failure here keeps GoogleTest from running any of
  // them, so a missing locale gives one clear message instead of a failure in each test.
  void SetUp() override {
    setenv("LANG", "fr_FR.UTF-8", 1);
    // LC_ALL and LC_MESSAGES override LANG, and gettext puts LANGUAGE before them all. Any of
    // these left over from the machine running the tests could choose another language.
    for (const char *v : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LC_NUMERIC"})
      unsetenv(v);
    // Comes after the environment is set, since that is where the locale is read from.
    start_translation(TORVANE_LOCALE_DIR);
    // With a null name, setlocale() only reports the current locale and changes nothing.
    ASSERT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "fr_FR.UTF-8")
        << "the fr_FR.UTF-8 locale is missing: scripts/bootstrap.sh --tests generates it";
  }
};
// Registered while globals are initialised, so it is in place before the tests start. GoogleTest
// takes ownership of the object.
testing::Environment *const french = testing::AddGlobalTestEnvironment(new FrenchLocale);

std::string heading() { return app()->map->heading; }

// The labels of a submenu, in order, from the item that opens it.
std::vector<std::string> labels_of(const Fl_Menu_Item *submenu) {
  std::vector<std::string> out;
  // FLTK keeps a menu as one flat array: the entries follow the title that opens them, and an item
  // with a null label ends them. next() steps over the contents of a nested submenu, so
  // "Exe&mples" gives a single label.
  for (const Fl_Menu_Item *m = submenu + 1; m->label(); m = m->next())
    out.push_back(m->label());
  return out;
}

TEST(French, NumbersThatProgramsReadStayInTheCLocale) {
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", 0.5);
  EXPECT_STREQ(text, "0.50");
  EXPECT_EQ(std::strtod("0.25", nullptr), 0.25);
  // The built-in parameters, as a file would give them, read and written back unchanged.
  ParamForm form;
  form.charger_valeurs_defaut();
  std::FILE *f = std::tmpfile();
  ASSERT_NE(f, nullptr);
  ASSERT_TRUE(form.save(f));
  // C requires a repositioning between writing to a stream and reading from it.
  std::rewind(f);
  char saved[4096] = {};
  // Reads one byte less than the zeroed buffer holds, so the text stays terminated for the failure
  // message.
  const size_t n = std::fread(saved, 1, sizeof saved - 1, f);
  std::fclose(f);
  // The newline in the search text makes the whole row match: extra digits after the 4 would fail.
  EXPECT_NE(std::string(saved, n).find("ctg_rt: 0.02 2 4\n"), std::string::npos) << saved;
}

TEST(French, ADecimalCommaTypedInTheDialogIsStoredAsAPoint) {
  Parameters *p = app()->params;
  p->reset_btn->do_callback();
  Fl_Input *in = p->ages->loc_in[3]; // 76+ local travel
  in->value("");
  Fl::focus(in);
  // The keys are sent as events because value() would skip the checks the field makes on typed
  // characters, and whether it accepts the comma is the point here. The widget reads the character
  // from Fl::e_text and Fl::e_length.
  for (const char *key : {"0", ",", "5"}) {
    Fl::e_text = const_cast<char *>(key);
    Fl::e_length = 1;
    Fl::e_keysym = static_cast<unsigned char>(key[0]);
    in->handle(FL_KEYBOARD);
  }
  ASSERT_STREQ(in->value(), "0,5") << "the field takes a French keyboard's comma";
  // Reads the fields into the numbers and rewrites them with a point: "0,5" becomes 0.5 in
  // travel[3][0] and "0.5" in the field.
  p->stockage_valeurs();
  EXPECT_EQ(p->travel[3][0], 0.5f);
  EXPECT_STREQ(in->value(), "0.5");

  // Saved without calling stockage_valeurs() first, so save_file() has to turn the comma into a
  // point by itself.
  in->value("0,25");
  ScratchDir dir;
  ASSERT_TRUE(p->save_file((dir / "p.prc").c_str()));
  EXPECT_NE(read_text(dir / "p.prc").find("loc_travel: 5 6 6 0.25\n"), std::string::npos);
  // The button puts the defaults back in the fields, and the next call stores them as numbers for
  // the tests that follow.
  p->reset_btn->do_callback();
  p->stockage_valeurs();
}

TEST(French, DigitsGroupWithANarrowNoBreakSpace) {
  // Groups are counted from the right and the minus sign is not a digit: -1234567 splits as -1,
  // 234, 567, while 999 needs no space.
  const struct {
    long long n;
    std::string text;
  } cases[] = {{0, "0"},
               {999, "999"},
               {1000, "1" + THIN + "000"},
               {379866, "379" + THIN + "866"},
               {-1234567, "-1" + THIN + "234" + THIN + "567"}};
  for (const auto &c : cases)
    EXPECT_EQ(grouped(c.n), c.text) << c.n;
  // Rounding comes before grouping: 999.96 becomes 1000.0, which has a group to split off, though
  // the value given has only three digits before the point.
  const struct {
    double v;
    std::string text;
  } tenths[] = {{0, "0,0"}, {183605.04, "183" + THIN + "605,0"}, {-0.26, "-0,3"},
                {-1234.55, "-1" + THIN + "234,6"}, {999.96, "1" + THIN + "000,0"}};
  for (const auto &c : tenths)
    EXPECT_EQ(grouped_tenths(c.v), c.text) << c.v;
  // A value that rounds to zero loses its sign, so -0.004 to two places is "0,00", while -0.006
  // keeps it as "-0,01". Zeros are added up to the places asked for: 0.05 to three gives "0,050".
  const struct {
    double v;
    int decimals;
    std::string text;
  } decimals[] = {{3.0702, 4, "3,0702"}, {0.822304, 6, "0,822304"}, {1.86, 2, "1,86"},
                  {-0.004, 2, "0,00"}, {-0.006, 2, "-0,01"}, {12151.4, 0, "12" + THIN + "151"}, {0.05, 3, "0,050"}};
  for (const auto &c : decimals)
    EXPECT_EQ(grouped_decimals(c.v, c.decimals), c.text) << c.v;
}

// A half is rounded away from zero: 2.5 with no decimals gives "3", where printf's "%.0f" would
// give "2", rounding to the even digit.
TEST(French, DecimalsTakeTheDecimalComma) {
  const struct {
    double v;
    int places;
    std::string text;
  } cases[] = {{1.63214, 4, "1,6321"}, {99.6912, 2, "99,69"}, {0.0755721, 6, "0,075572"},
               {-0.126, 2, "-0,13"}, {12345.5, 1, "12" + THIN + "345,5"}, {2.5, 0, "3"}};
  for (const auto &c : cases)
    EXPECT_EQ(grouped_decimals(c.v, c.places), c.text) << c.v;
}

TEST(French, TheFitsResultsAndThePlannersTimeTakeTheDecimalComma) {
  UData *ud = app();
  pick("&Simulation/&Ajuster aux décès enregistrés…");
  FitWindow *fit = fit_window(ud);
  // The start is held during this fit, so the program has to have one.
  ud->has_start_date = true;
  ud->start_date = days_from_civil(2020, 2, 24);
  fit->method->value(0);
  fit->measures->value(0);
  fit->level->value(0);
  fit->fit_quantity[FIT_START]->value(0);
  fit->fit_quantity[FIT_CONTAGION]->value(1);
  fit->fit_quantity[FIT_LETHALITY_76]->value(0);
  ASSERT_TRUE(fit->fit());
  const std::string result = fit->result_box->label();
  // Four decimals for the contagion factor, two for the lethality and six for the objective. The
  // no-break spaces are several bytes each, but as literals in the pattern they match byte for
  // byte.
  EXPECT_TRUE(std::regex_search(result, std::regex("contagion" + NBSP + "[0-9]+,[0-9]{4}, ")))
      << result;
  EXPECT_TRUE(std::regex_search(result, std::regex("76\\+" + NBSP + "[0-9]+,[0-9]{2}" + NBSP + "%")))
      << result;
  EXPECT_TRUE(std::regex_search(result, std::regex("Objectif" + NBSP + "[0-9]+,[0-9]{6} ")))
      << result;
  ProfilePlot plot(0, 0, 200, 100, nullptr);
  // The last two numbers are the ends of the interval, shown to three significant digits:
  // 0.00123456 as 0,00123 and 12.345 as 12,3.
  plot.set({0.001, 1.23456, 15}, {1, 0, 1}, 1.23456, 0.5, 0.00123456, 12.345, false);
  EXPECT_EQ(plot.range_text(), "95" + NBSP + "%" + NBSP + ": 0,00123 à 12,3") << plot.range_text();
  fit->hide();
  ud->has_start_date = false;

  pick("&Simulation/&Planifier le confinement…");
  PlanWindow *plan = plan_window(ud);
  Fl_Int_Input *in[] = {plan->start_first,  plan->start_last,  plan->start_step,
                        plan->length_first, plan->length_last, plan->length_step};
  // In the order of the fields above: start 40 to 40 and length 10 to 10, so the grid has a single
  // plan and the run is short.
  const char *grid[] = {"40", "40", "5", "10", "10", "5"};
  for (int i = 0; i < 6; ++i)
    in[i]->value(grid[i]);
  plan->members->value("0");
  ASSERT_TRUE(plan->run());
  // run() only starts the work. The loop handles events until it is done, and the time taken is
  // read from the status after that.
  while (plan->running())
    Fl::wait(0.01);
  const std::string status = plan->info->label();
  EXPECT_TRUE(std::regex_search(status, std::regex(", [0-9]+,[0-9]" + NBSP + "s\\. "))) << status;
  plan->hide();
}

TEST(French, ShortcutsNameTheShiftKeyAsFrenchKeyboardsDo) {
  // Called for what building the program sets up; the value returned is not needed.
  app();
  EXPECT_EQ(std::string(fl_shortcut_label(FL_COMMAND | FL_SHIFT | 'x')), "Ctrl+Maj+X");
}

// What `paint` draws on a white 240 x 20 surface, as RGB bytes.
template <typename Paint> std::vector<unsigned char> painted(Paint paint) {
  Fl_Image_Surface surface(240, 20);
  // Drawing calls go to the current surface, so this one has to be made current before anything is
  // painted and removed again afterwards.
  Fl_Surface_Device::push_current(&surface);
  fl_color(FL_WHITE);
  fl_rectf(0, 0, 240, 20);
  paint();
  Fl_Surface_Device::pop_current();
  Fl_RGB_Image *image = surface.image();
  const unsigned char *data = reinterpret_cast<const unsigned char *>(image->data()[0]);
  // Copied as one block of width times height times depth, so the rows are taken to follow each
  // other without padding. The copy comes before the delete because the bytes belong to the image,
  // which the caller owns.
  std::vector<unsigned char> out(data, data + image->data_w() * image->data_h() * image->d());
  delete image;
  return out;
}

// An R strip reaching 2.5: its top label reads "2,5", as printed on a blank surface.
TEST(French, TheRStripsScaleTakesTheDecimalComma) {
  app();
  static const Fl_Color blue[1] = {0x0000ff00};
  CurveWidget plot(0, 0, 700, 450);
  plot.set_data(rising_series(100), 1, 100, blue);
  plot.show_r = true;
  // A flat 2.3 makes the strip's scale end at 2.5, a label with a decimal to check.
  plot.r_eff.assign(100, 2.3);
  const Pixels drawn = draw_offscreen(&plot);
  // The frame is worked out on the height left above the strip, not on the whole 450 pixels, and
  // gives the left edge that the strip's labels are set against.
  const PlotFrame frame = curve_frame(0, 0, 700, 450 - r_strip_height(450), 100, plot.yscale,
                                      curve_label_width);
  const int top = 450 - r_strip_height(450) + 6;
  // fl_width() measures in the current font, so the font is set first, and to the size the label
  // is drawn in.
  fl_font(FL_HELVETICA, 10);
  const int label_w = static_cast<int>(fl_width("2,5"));
  // Labels are right-aligned: the text ends 10 pixels left of the frame, so its start depends on
  // its width.
  const int lx = frame.left - 10 - label_w;
  const Pixels expected = painted_on_white(700, 450, [&] {
    fl_font(FL_HELVETICA, 10);
    fl_color(FL_FOREGROUND_COLOR);
    fl_draw("2,5", lx, top + 4);
  });
  int differ = 0;
  // Only the box around the label is compared, 14 rows with the baseline at top + 4, so curves and
  // other labels do not count.
  for (int y = top - 8; y < top + 6; ++y)
    for (int x = lx; x < lx + label_w; ++x)
      differ += drawn.at(x, y) != expected.at(x, y);
  EXPECT_EQ(differ, 0);
}

TEST(French, ThePlayEntryNamesTheSpaceBarInFrenchAndTheBarStillPlays) {
  UData *ud = app();
  const Fl_Menu_Item *play = ud->menubar->find_item("&Affichage/&Lecture");
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(play->shortcut(), 0) << "the toolkit would write \"space\" beside it";
  // The entry as a menu draws it: its text on the left, "Espace" on the right.
  Fl_Label label = {};
  label.value = play->label();
  // The label type does the drawing, so using the entry's own here runs the code that adds the
  // key's name on the right.
  label.type = play->labeltype_;
  label.font = FL_HELVETICA;
  label.size = 14;
  label.color = FL_BLACK;
  const auto entry = painted([&] { label.draw(0, 0, 240, 20, FL_ALIGN_LEFT); });
  const auto expected = painted([] {
    fl_font(FL_HELVETICA, 14);
    fl_color(FL_BLACK);
    fl_draw("&Lecture", 0, 0, 240, 20, FL_ALIGN_LEFT);
    fl_draw("Espace", 0, 0, 240, 20, FL_ALIGN_RIGHT);
  });
  EXPECT_EQ(entry, expected);
  int w = 0, h = 0;
  label.measure(w, h);
  fl_font(FL_HELVETICA, 14);
  // The measured width sets how wide the menu opens. It must exceed both texts together, or the
  // key's name would touch the command.
  EXPECT_GT(w, fl_width("Lecture") + fl_width("Espace"));

  // The space bar plays, through the entry the menu does not show.
  pick("&Simulation/&Relancer");
  // Back to the first day, so there are days left to play.
  ud->day_slider->value(0);
  // Modifiers left from an earlier event would keep the plain space from matching.
  Fl::e_state = 0;
  Fl::e_keysym = ' ';
  Fl::e_text = const_cast<char *>(" ");
  Fl::e_length = 1;
  // test_shortcut() also runs the callback of the item it finds. The visible entry has no
  // shortcut, so the match is another item.
  EXPECT_NE(ud->menubar->test_shortcut(), nullptr);
  EXPECT_TRUE(playing());
  // Ends the play before the next test, which would otherwise find the day still moving.
  stop_play();
}

TEST(French, MenusAreFrenchWithUniqueAcceleratorsInEachMenu) {
  UData *ud = app();
  std::vector<std::string> bar;
  for (const Fl_Menu_Item *m = ud->menubar->menu(); m->label(); m = m->next())
    bar.push_back(m->label());
  EXPECT_EQ(bar, (std::vector<std::string>{"&Fichier", "&Simulation", "&Méthodes", "&Affichage",
                                           "Aid&e"}));
  EXPECT_EQ(labels_of(ud->menubar->find_item("&Fichier")),
            (std::vector<std::string>{"Ou&vrir un scénario…", "&Enregistrer le scénario…", "Exe&mples",
                                      "Instantané &PNG…", "Instantané &JPG…", "&Options…",
                                      "E&xporter en CSV…", "Exporter l’&animation…", "&Quitter"}));
  EXPECT_EQ(labels_of(ud->menubar->find_item("&Méthodes")),
            (std::vector<std::string>{"&Aucun confinement", "Confinement &souple",
                                      "Confinement &total"}));
  // The label found is French but the callback is the same function as ever: translating changes
  // what is shown, not what an entry does.
  EXPECT_EQ(ud->menubar->find_item("&Simulation/&Relancer")->callback(), restart_cb);
  EXPECT_EQ(ud->menubar->find_item("&Affichage/&Décès")->callback(), view_deceased_cb);

  // The bar, then each menu (from its first entry): no two visible entries share an accelerator.
  std::vector<const Fl_Menu_Item *> menus = {ud->menubar->menu()};
  // The item after a title in the bar is the first entry of its menu.
  for (const Fl_Menu_Item *m = ud->menubar->menu(); m->label(); m = m->next())
    menus.push_back(m + 1);
  for (const Fl_Menu_Item *first : menus) {
    std::set<char> keys;
    for (const Fl_Menu_Item *m = first; m->label(); m = m->next()) {
      // next() passes over hidden items, but the loop starts on the first entry itself, which may
      // be hidden.
      if (!m->visible())
        continue;
      const char *amp = std::strchr(m->label(), '&');
      ASSERT_NE(amp, nullptr) << m->label() << " has no accelerator";
      // FLTK ignores case in accelerators, so "&A" and "&a" would clash. The cast is needed
      // because tolower() must not be given the negative char that an accented letter's byte can
      // be.
      const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(amp[1])));
      EXPECT_TRUE(keys.insert(key).second) << m->label() << " repeats '" << key << "'";
    }
  }
}

TEST(French, HeadingsWriteFrenchNumbersAndColons) {
  pick("&Simulation/&Relancer");
  // Adds up the departments on the run's last day, the figure the heading should show; the run
  // itself differs with the parameters, so the number is not written out.
  const long long deceased = [] {
    long long sum = 0;
    for (int i = 0; i < NB_DEPTS; ++i)
      sum += app()->zones[i]->series[DECEASED][app()->last_day];
    return sum;
  }();
  EXPECT_EQ(heading(), "Simulation (" + std::string(date(0, false)) + ")" + NBSP + ": " +
                           grouped(deceased) + " décès");
  pick("&Affichage/&Statistiques réelles");
  EXPECT_EQ(heading(), "Statistiques réelles (13/07/2020)" + NBSP + ": 19" + THIN + "443 décès");
  // Returns to the deaths view, which the other tests expect to find.
  pick("&Affichage/&Décès");
}

TEST(French, MessageWindowsSpeakFrench) {
  pick("&Affichage/&Effacer la référence");
  // With the recorded statistics on display there is no simulation to keep, which brings up the
  // message.
  pick("&Affichage/&Statistiques réelles");
  const std::string shown = alert_shown_by([] { pick("&Affichage/&Garder comme référence"); });
  // The text returned is the message, then a bar, then the button's label, so one comparison
  // covers both translations.
  EXPECT_EQ(shown, "Garder comme référence" + NBSP +
                       ": aucune simulation affichée à garder.|Fermer");
  pick("&Affichage/&Décès");
}

TEST(French, TheManualIsFrenchAndParsesWithoutComplaint) {
  FixedCanvas canvas;
  HtmlDocument doc{canvas};
  // The parser's complaints go to stderr, so an empty capture means that it accepted the whole
  // manual.
  testing::internal::CaptureStderr();
  doc.set_html(manual_document());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  std::string words;
  // Flattens the page to one string: words as they are, blanks as a space and any other block as a
  // bar. A heading is therefore found only if its words are separated by blanks alone.
  for (const auto &b : doc.blocks)
    words += b->kind == K_WORD ? static_cast<const Word &>(*b).chars : b->kind == K_BLANK ? " " : "|";
  size_t at = 0;
  for (const std::string heading :
       {"Documentation de Torvane", "1. Présentation", "1.1. Premiers pas",
        "1.2. La fenêtre principale", "1.3. Commandes",
        "1.5. Ajuster le modèle aux décès enregistrés"}) {
    // Each search starts where the last heading was found, so the headings must be in this order
    // as well as present.
    const size_t found = words.find(heading, at);
    ASSERT_NE(found, std::string::npos) << heading;
    at = found;
  }
  EXPECT_EQ(words.find("Overview"), std::string::npos);
  // The manual names the commands as the French menus show them.
  const char *const commands[][2] = {
      {"&File", "&PNG Snapshot..."},   {"&File", "&Options..."},
      {"&File", "E&xport CSV..."},     {"&Simulation", "&Restart"},
      {"&Simulation", "Start &date..."}, {"&Simulation", "Fit to recorded deaths..."},
      {"&Methods", "&None"},           {"&Methods", "S&oft Quarantine "},
      {"&View", "Reset &zoom"},        {"&View", "&Real stats"},
      {"&View", "Keep as r&eference"}, {"&Help", "&User manual"},
      {"&Help", "&About"}};
  // Translates a label and drops the ampersand that marks its accelerator, as the menu does on
  // screen: "&File" gives "&Fichier", then "Fichier".
  auto shown = [](const char *msgid) {
    std::string s;
    for (const char *c = _(msgid); *c; ++c)
      if (*c != '&')
        s += *c;
    return s;
  };
  for (const auto &c : commands) {
    const std::string path = shown(c[0]) + " -> " + shown(c[1]);
    EXPECT_NE(words.find(path), std::string::npos) << path;
  }
}

} // namespace
