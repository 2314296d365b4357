// The program under a French locale: menus, headings, message windows and the
// manual in French, numbers that programs read still in the C locale.
#include <gtest/gtest.h>

#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/results.h"
#include "i18n/i18n.h"
#include "manual/html_document.h"
#include "manual/manual_window.h"
#include "model/territory.h"
#include "params/param_form.h"
#include "tests/app_test_support.h"
#include "tests/manual/fixed_canvas.h"
#include "views/map_widget.h"

namespace {

const std::string NBSP = "\u00a0", THIN = "\u202f";

// The user's environment says French, as a French desktop does.
struct FrenchLocale : testing::Environment {
  void SetUp() override {
    setenv("LANG", "fr_FR.UTF-8", 1);
    for (const char *v : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LC_NUMERIC"})
      unsetenv(v);
    start_translation(TORVANE_LOCALE_DIR);
    ASSERT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "fr_FR.UTF-8")
        << "the fr_FR.UTF-8 locale is missing: scripts/bootstrap.sh --tests generates it";
  }
};
testing::Environment *const french = testing::AddGlobalTestEnvironment(new FrenchLocale);

std::string heading() { return app()->map->heading; }

// The labels of a submenu, in order, from the item that opens it.
std::vector<std::string> labels_of(const Fl_Menu_Item *submenu) {
  std::vector<std::string> out;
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
  std::rewind(f);
  char saved[4096] = {};
  const size_t n = std::fread(saved, 1, sizeof saved - 1, f);
  std::fclose(f);
  EXPECT_NE(std::string(saved, n).find("ctg_rt: 0.02 2 4\n"), std::string::npos) << saved;
}

TEST(French, DigitsGroupWithANarrowNoBreakSpace) {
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
  const struct {
    double v;
    std::string text;
  } tenths[] = {{0, "0,0"}, {183605.04, "183" + THIN + "605,0"}, {-0.26, "-0,3"},
                {-1234.55, "-1" + THIN + "234,6"}, {999.96, "1" + THIN + "000,0"}};
  for (const auto &c : tenths)
    EXPECT_EQ(grouped_tenths(c.v), c.text) << c.v;
  const struct {
    double v;
    int decimals;
    std::string text;
  } decimals[] = {{3.0702, 4, "3,0702"}, {0.822304, 6, "0,822304"}, {1.86, 2, "1,86"},
                  {-0.004, 2, "0,00"}, {-0.006, 2, "-0,01"}, {12151.4, 0, "12" + THIN + "151"}, {0.05, 3, "0,050"}};
  for (const auto &c : decimals)
    EXPECT_EQ(grouped_decimals(c.v, c.decimals), c.text) << c.v;
}

TEST(French, ShortcutsNameTheShiftKeyAsFrenchKeyboardsDo) {
  app();
  EXPECT_EQ(std::string(fl_shortcut_label(FL_COMMAND | FL_SHIFT | 'x')), "Ctrl+Maj+X");
}

TEST(French, MenusAreFrenchWithUniqueAcceleratorsInEachMenu) {
  UData *ud = app();
  std::vector<std::string> bar;
  for (const Fl_Menu_Item *m = ud->menubar->menu(); m->label(); m = m->next())
    bar.push_back(m->label());
  EXPECT_EQ(bar, (std::vector<std::string>{"&Fichier", "&Simulation", "&Méthodes", "&Affichage",
                                           "Aid&e"}));
  EXPECT_EQ(labels_of(ud->menubar->find_item("&Fichier")),
            (std::vector<std::string>{"Instantané &PNG…", "Instantané &JPG…", "&Options…",
                                      "&Quitter", "E&xporter en CSV…", "Exporter l’&animation…"}));
  EXPECT_EQ(labels_of(ud->menubar->find_item("&Méthodes")),
            (std::vector<std::string>{"&Aucun confinement", "Confinement &souple",
                                      "Confinement &total"}));
  EXPECT_EQ(ud->menubar->find_item("&Simulation/&Relancer")->callback(), restart_cb);
  EXPECT_EQ(ud->menubar->find_item("&Affichage/&Décès")->callback(), view_deceased_cb);

  // The bar, then each menu (from its first entry): no two visible entries share an accelerator.
  std::vector<const Fl_Menu_Item *> menus = {ud->menubar->menu()};
  for (const Fl_Menu_Item *m = ud->menubar->menu(); m->label(); m = m->next())
    menus.push_back(m + 1);
  for (const Fl_Menu_Item *first : menus) {
    std::set<char> keys;
    for (const Fl_Menu_Item *m = first; m->label(); m = m->next()) {
      if (!m->visible())
        continue;
      const char *amp = std::strchr(m->label(), '&');
      ASSERT_NE(amp, nullptr) << m->label() << " has no accelerator";
      const char key = static_cast<char>(std::tolower(static_cast<unsigned char>(amp[1])));
      EXPECT_TRUE(keys.insert(key).second) << m->label() << " repeats '" << key << "'";
    }
  }
}

TEST(French, HeadingsWriteFrenchNumbersAndColons) {
  pick("&Simulation/&Relancer");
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
  pick("&Affichage/&Décès");
}

TEST(French, MessageWindowsSpeakFrench) {
  pick("&Affichage/&Effacer la référence");
  pick("&Affichage/&Statistiques réelles");
  const std::string shown = alert_shown_by([] { pick("&Affichage/&Garder comme référence"); });
  EXPECT_EQ(shown, "Garder comme référence" + NBSP +
                       ": aucune simulation affichée à garder.|Fermer");
  pick("&Affichage/&Décès");
}

TEST(French, TheManualIsFrenchAndParsesWithoutComplaint) {
  FixedCanvas canvas;
  HtmlDocument doc{canvas};
  testing::internal::CaptureStderr();
  doc.set_html(manual_document());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  std::string words;
  for (const auto &b : doc.blocks)
    words += b->kind == K_WORD ? static_cast<const Word &>(*b).chars : b->kind == K_BLANK ? " " : "|";
  size_t at = 0;
  for (const std::string heading :
       {"Documentation de Torvane", "1. Présentation", "1.1. Premiers pas",
        "1.2. La fenêtre principale", "1.3. Commandes",
        "1.5. Ajuster le modèle aux décès enregistrés"}) {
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
