/*
 * Checks the text of the manual that ships with the program: its tags, headings, commands, links,
 * pictures and some statements about the model. The `Manual` fixture parses the document before
 * each of its tests and captures the parser's messages. Tests on markup search the raw `text`,
 * while tests on wording search `words()`, which shows what a reader sees. The picture tests also
 * look the names up in the built-in image table, for English and French alike.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "manual/doc_images.h"
#include "manual/html_document.h"
#include "manual/manual_language.h"
#include "manual/manual_window.h"
#include "tests/manual/fixed_canvas.h"

namespace {

struct Manual : testing::Test {
  FixedCanvas canvas;
  HtmlDocument doc{canvas};
  std::string errors;
  // Kept as a member so that the characters given to `set_html` stay valid while a test body runs.
  const std::string text = manual_document();

  // Runs before each test of the fixture, so a test starts with a freshly parsed document.
  void SetUp() override {
    testing::internal::CaptureStderr();
    doc.set_html(text.c_str());
    errors = testing::internal::GetCapturedStderr();
  }
  // The words of the document, blanks as spaces.
  std::string words() const {
    // Breaks, pictures, list marks and other elements become '|', so a phrase is found only if
    // none of them stands inside it. Font and link tags make no elements and don't interrupt a
    // phrase.
    std::string out;
    for (const auto &b : doc.blocks)
      if (b->kind == K_WORD)
        out += static_cast<const Word &>(*b).chars;
      else if (b->kind == K_BLANK)
        out += ' ';
      else
        out += '|';
    return out;
  }
};

// The lower bounds catch a parse that stops early without printing anything.
TEST_F(Manual, ParsesWithoutComplaint) {
  EXPECT_EQ(errors, "");
  EXPECT_GT(doc.nblocks(), 1000);
  EXPECT_GT(doc.doc_h, 3000);
}

TEST_F(Manual, UsesOnlyTheTagsAndEntitiesTheViewerKnows) {
  const std::set<std::string> allowed = {"html", "head", "title",  "body", "font", "b",  "i", "kbd",
                                         "br",   "p",    "center", "img",  "a",    "ul", "li"};
  // The check looks at the source rather than the elements, because the lexer turns an unknown tag
  // into code 0 and the parser passes over it without a message. Tag names are case-sensitive, so
  // an upper-case tag fails here too.
  for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
    // Skips the slash of a closing tag, so both forms are checked under one name.
    const size_t start = text[at + 1] == '/' ? at + 2 : at + 1;
    const std::string name = text.substr(start, text.find_first_of(" >", start) - start);
    EXPECT_TRUE(allowed.count(name)) << name;
  }
  // The arrows of the menu paths need `&gt;`; other entities, even ones the lexer decodes, are not
  // accepted in the manual.
  for (size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1))
    EXPECT_EQ(text.substr(at, 4), "&gt;");
  EXPECT_EQ(std::count(text.begin(), text.end(), '<'), std::count(text.begin(), text.end(), '>'))
      << "a '>' in the text would be dropped";
}

TEST_F(Manual, HasItsSectionsInOrder) {
  const std::string w = words();
  // The search for a heading starts where the previous one was found, so a heading that is present
  // but too early counts as missing.
  size_t at = 0;
  for (const char *heading : {"Torvane online documentation", "1. Overview", "1.1. Quick start",
                              "1.2. Anatomy of the main window", "1.3. Commands",
                              "1.5. Fitting the model to the recorded deaths", "1.6. Files",
                              ".torvane-XXXXXX.tmp", "1.7. Planning a quarantine"}) {
    const size_t found = w.find(heading, at);
    ASSERT_NE(found, std::string::npos) << heading;
    at = found;
  }
}

TEST_F(Manual, ListsTheCommandsInMenuOrder) {
  const std::string w = words();
  // Starting at the section's heading keeps mentions in earlier sections from matching. If the
  // heading itself is missing, `at` is `npos` and the first command fails.
  size_t at = w.find("1.3. Commands");
  for (const char *command : {"File -> PNG Snapshot...",
                              "File -> JPG Snapshot...",
                              "File -> Options... (Ctrl+P)",
                              "File -> Export CSV... (Ctrl+X)",
                              "File -> Export animation... (Shift+Ctrl+X)",
                              "File -> Quit (Ctrl+Q)",
                              "Simulation -> Restart (Ctrl+L)",
                              "Simulation -> Mean of 10 (Ctrl+M)",
                              "Simulation -> Stochastic (Ctrl+S)",
                              "Simulation -> Deterministic (Ctrl+E)",
                              "Simulation -> Start date... (Ctrl+T)",
                              "Simulation -> Ensemble of 100 (Ctrl+B)",
                              "Simulation -> Fit to recorded deaths... (Ctrl+G)",
                              "Methods -> None (Ctrl+N)",
                              "Methods -> Soft Quarantine (Ctrl+O)",
                              "Methods -> Full Quarantine (Ctrl+F)",
                              "View -> Reset zoom (Ctrl+0)",
                              "View -> Zoom In (Ctrl++ or Ctrl+=)",
                              "View -> Zoom Out (Ctrl+-)",
                              "View -> Real stats (Ctrl+R)",
                              "View -> Deceased (Ctrl+D)",
                              "View -> Contaminated (Ctrl+C)",
                              "View -> Hospitalised (Ctrl+H)",
                              "View -> Ill (Ctrl+I)",
                              "View -> Keep as reference (Ctrl+K)",
                              "View -> Clear reference (Ctrl+J)",
                              "View -> Play (Space)",
                              "View -> Play speed",
                              "Help -> User manual (Ctrl+U)",
                              "Help -> About (Ctrl+A)"}) {
    // The commands are written with "->" because `words()` holds the text after `&gt;` has been
    // decoded.
    const size_t found = w.find(command, at);
    ASSERT_NE(found, std::string::npos) << command;
    at = found;
  }
}

TEST_F(Manual, LinksLeadToTheirAnchors) {
  const std::string w = words();
  std::vector<std::string> links;
  for (const auto &b : doc.blocks)
    if (b->is_link) {
      // These stop the test before `target` is used as an index below. The upper check is needed
      // because an anchor at the very end leads one past the last element.
      ASSERT_GE(b->target, 0);
      ASSERT_LT(b->target, doc.nblocks());
      // Blanks inside a link have their target checked but are not listed. Each entry pairs a word
      // of the link with the word its anchor stands before.
      if (b->kind == K_WORD)
        links.push_back(static_cast<const Word &>(*b).chars + "->" +
                        static_cast<const Word &>(*doc.blocks[b->target]).chars);
    }
  const std::vector<std::string> expected = {"curve->A", "windows->A", "parameters->File",
                                             "dialog->File", "R(t)->R(t)"};
  EXPECT_EQ(links, expected);
}

// The pictures of a manual's text, in order, each alone in its <center>.
void centred_pictures(const std::string &text, std::vector<std::string> &names) {
  // The search finds "<img", which is 8 characters into this opening, the length of "<center>".
  // Going back by 8 therefore compares the whole opening, and the name starts right after "/tmp/".
  const std::string open = "<center><img src=/tmp/", close = "></center>";
  for (size_t at = text.find("<img"); at != std::string::npos; at = text.find("<img", at + 1)) {
    // A failure here leaves only this helper. The caller goes on with the names collected so far,
    // and its own comparison then fails too.
    ASSERT_EQ(text.compare(at - 8, open.size(), open), 0);
    // The name runs up to the next '>', so a further attribute would end up in it and show as a
    // wrong name.
    const size_t name = at - 8 + open.size(), end = text.find('>', name);
    EXPECT_EQ(text.compare(end, close.size(), close), 0);
    names.push_back(text.substr(name, end - name));
  }
}

// Both language tests compare against this list, order included, so a picture added to the manual
// must be added here at its place.
const std::vector<std::string> manual_pictures = {
    "main-window.png", "detail.png",  "curves-window.png", "curves-log-r.png", "settings.png",
    "curves-band.png", "sliders.png", "plan.png",          "plan-risk.png", "measures.png"};

TEST_F(Manual, ShowsItsPicturesCentred) {
  std::vector<std::string> names;
  centred_pictures(text, names);
  EXPECT_EQ(names, manual_pictures);
  // A name missing from the built-in table would show only the placeholder box in the viewer.
  for (const std::string &n : names)
    EXPECT_NE(find_doc_image(n.c_str()), nullptr) << n;
}

// The French manual shows the same pictures taken from the program in French.
TEST(FrenchManual, ShowsTheSamePicturesInFrench) {
  std::vector<std::string> names, expected;
  // The French text is named directly, so this test needs neither the fixture nor a parse.
  centred_pictures(_html_man_fr, names);
  for (const std::string &n : manual_pictures)
    expected.push_back(n.substr(0, n.size() - 4) + "-fr.png");
  // Expected names put "-fr" before the extension: "plan.png" loses its last 4 characters and
  // becomes "plan-fr.png".
  EXPECT_EQ(names, expected);
  for (const std::string &n : names)
    EXPECT_NE(find_doc_image(n.c_str()), nullptr) << n;
}

TEST_F(Manual, UsesUtf8AndKeepsItWhole) {
  EXPECT_NE(words().find("\xC3\x8Ele-de-France"), std::string::npos);
}

TEST(DocImages, PlaceholderIsBuiltInAndRowsAreSorted) {
  // The lookup goes by the file name after the last slash, so the directory written in the manual
  // plays no part.
  const DocImage *placeholder = find_doc_image("/tmp/default.png");
  ASSERT_NE(placeholder, nullptr);
  EXPECT_STREQ(placeholder->name, "default.png");
  EXPECT_GT(placeholder->size, 24);
  // The name must match in full, extension included, and a path that ends in a slash names no
  // picture.
  EXPECT_EQ(find_doc_image("default"), nullptr);
  EXPECT_EQ(find_doc_image("/tmp/"), nullptr);
  // The table ends with a row whose name is null, and the loop stops before comparing against it.
  // The strict order also rules out two rows of the same name.
  for (const DocImage *row = _doc_images; row->name && row[1].name; row++)
    EXPECT_LT(std::string(row->name), std::string(row[1].name));
}

} // namespace

namespace {

// What the manual tells of the model is what the model does: deaths only on
// the 14th day of illness (Run.OnlyTheOldestBracketDiesWithTheDefaultDurations)
// and deterministic runs that alternate when the travel direction carries
// over (Run.DeterministicRunsRepeatForEvenLengthsAndAlternateForOdd).
TEST_F(Manual, TellsWhenDeathsHappenAndWhyDeterministicRunsAlternate) {
  // Searching `words()` rather than `text` lets a sentence match wherever its source lines break,
  // since a newline reads as one blank.
  const std::string w = words();
  // Wordings that would contradict the model must be absent, and the correct ones present. A
  // change to the model's durations or travel rule calls for a change to these sentences as well.
  EXPECT_EQ(w.find("die at the end of their illness"), std::string::npos);
  EXPECT_NE(w.find("Deaths happen only on the 14th day of illness"), std::string::npos);
  EXPECT_NE(w.find("only the rate of the 76+ bracket matters"), std::string::npos);
  EXPECT_EQ(w.find("always gives the same result"), std::string::npos);
  EXPECT_NE(w.find("carries over from one run to the next"), std::string::npos);
  EXPECT_NE(w.find("consecutive deterministic runs alternate between two results"),
            std::string::npos);
}

TEST_F(Manual, GivesTheFilmsSizesAsTheyAre) {
  // At the normal zoom the MP4 of a run is about as large as its GIF, not smaller.
  EXPECT_EQ(words().find("a smaller MP4"), std::string::npos);
  // The sizes are compared as text only; no film is made here, so new figures have to be measured
  // and entered in both the manual and this test.
  EXPECT_NE(words().find("a GIF of about 1.6 megabytes"), std::string::npos);
  EXPECT_NE(words().find("an MP4 of about 1.9"), std::string::npos);
}

// Ties the manual's wording to the window's behaviour, but checks the sentence alone, not the
// window.
TEST_F(Manual, SaysThatApplyClosesTheFitWindow) {
  EXPECT_NE(words().find("Apply then closes the fit window"), std::string::npos);
}

} // namespace
