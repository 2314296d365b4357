/*
 * Parses short HTML texts and checks the elements, fonts, links and messages that come out.
 * `Parsed` runs one text through `set_html` and keeps the document, its canvas and the captured
 * error output together. `outline` then writes the elements as a line of text, while `at`, `word`
 * and `find` reach single elements for their sizes, faces and targets. Link targets are element
 * indices, so tests compare them with the result of `find`.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "manual/html_document.h"
#include "tests/manual/fixed_canvas.h"

namespace {

struct Parsed {
  // Must stay declared before `doc`, which is constructed with a reference to it.
  FixedCanvas canvas;
  HtmlDocument doc{canvas};
  std::string errors;

  // Standard error is captured just around the parse, so `errors` holds what this text alone
  // caused.
  explicit Parsed(const std::string &src) {
    testing::internal::CaptureStderr();
    doc.set_html(src.c_str());
    errors = testing::internal::GetCapturedStderr();
  }
  // `at` checks the index, so a wrong one throws and fails the test rather than reading past the
  // elements.
  const Block &at(int i) const { return *doc.blocks.at(i); }
  const Word &word(int i) const { return dynamic_cast<const Word &>(at(i)); }
  /// The element of the word `w`.
  int find(const std::string &w) const {
    // The first match wins, so a test should use distinct words. Pre-formatted blocks match too,
    // as they are also of type `Word`.
    for (int i = 0; i < doc.nblocks(); i++)
      if (auto *x = dynamic_cast<const Word *>(&at(i)); x && x->chars == w)
        return i;
    return -1;
  }
  // For a word that isn't there `find` gives -1, which becomes a huge index in `at` and throws.
  const Word &word(const std::string &w) const { return word(find(w)); }
  /// The kinds of the elements, with the text of words.
  std::string outline() const {
    // Kinds without a case of their own are written as "k" and their number, with a slash when
    // closing: k7 is a centred part, k8 a list, k9 a list item and k10 a quote.
    std::string out;
    for (const auto &b : doc.blocks) {
      if (!out.empty())
        out += ' ';
      switch (b->kind) {
      case K_PREFORMAT:
        out += "pre";
        break;
      case K_WORD:
        out += static_cast<const Word &>(*b).chars;
        break;
      case K_IMG:
        out += "img";
        break;
      case K_BLANK:
        out += "_";
        break;
      case K_BREAKER:
        out += "br";
        break;
      default:
        out += std::string(b->closing() ? "/" : "") + "k" + std::to_string(b->kind);
      }
    }
    return out;
  }
};

TEST(Parser, DocumentWithoutHtmlHeadOrBodyIsReadFromItsFirstElement) {
  Parsed p("  hello world");
  EXPECT_EQ(p.outline(), "hello _ world");
  EXPECT_EQ(p.errors, "");
}

TEST(Parser, FullDocument) {
  Parsed p("<html>\n<head>\n<title>The title</title>\n</head>\n"
           "<body text=#112233 bgcolor=#445566>\nSome text\n</body>\n</html>\n");
  // The newline after `<body ...>` leaves no blank, while the one before `</body>` does. The title
  // makes no elements.
  EXPECT_EQ(p.outline(), "Some _ text _");
  EXPECT_EQ(p.errors, "");
  // Colours are packed as red, green, blue and a zero low byte.
  EXPECT_EQ(p.doc.text_colour, 0x11223300u);
  EXPECT_EQ(p.doc.bg_colour, 0x44556600u);
}

// Colour names are not read: the text falls back to black and the background to white.
TEST(Parser, BodyColoursThatDoNotReadTakeTheirDefaults) {
  Parsed p("<body text=red bgcolor=white>x");
  EXPECT_EQ(p.doc.text_colour, 0u);
  EXPECT_EQ(p.doc.bg_colour, 0xffffff00u);
  EXPECT_EQ(p.outline(), "x");
}

TEST(Parser, MissingHeadEndIsReportedAndParsingGoesOn) {
  Parsed p("<html><head><title>T</title><body>x</body></html>");
  EXPECT_EQ(p.errors, "No </head>...\n");
  EXPECT_EQ(p.outline(), "x");
}

TEST(Parser, TextAfterTheEndIsASyntaxErrorButWhatCameBeforeIsShown) {
  Parsed p("<body>a b</body></html>c");
  EXPECT_EQ(p.errors, "syntax error\n");
  EXPECT_EQ(p.outline(), "a _ b");
  // The layout still runs after the error: a left margin of 6, then 7 pixels each for "a" and the
  // blank.
  EXPECT_EQ(p.word("b").x, 6 + 7 + 7);
}

TEST(Parser, DocumentEndingWithoutBodyEndEndsAtItsEnd) {
  Parsed p("<body>a<br>");
  EXPECT_EQ(p.errors, "");
  EXPECT_EQ(p.outline(), "a br");
}

TEST(Parser, UpperCaseTagsHaveNoEffect) {
  Parsed p("<B>x</B> <CENTER>y");
  EXPECT_EQ(p.outline(), "x _ y");
  EXPECT_EQ(p.word("x").font, FACE_TIMES);
}

// Sizes are relative to the current one: 14 - 3 = 11 for "b", and 11 + 5 = 16 for "a" inside it.
// The inner tag sets no colour and keeps the outer one.
TEST(Parser, FontSizesAndColoursNestAndRestore) {
  Parsed p("<font size=-3 color=#000080><font size=5>a</font>b</font>c"
           "<font face=x size=5>d</font>e");
  EXPECT_EQ(p.word("a").size, 16);
  EXPECT_EQ(p.word("a").colour, 0x00008000u);
  EXPECT_EQ(p.word("b").size, 11);
  EXPECT_EQ(p.word("c").size, 14);
  EXPECT_EQ(p.word("c").colour, 0u);
  EXPECT_EQ(p.word("d").size, 14) << "face ends the attributes";
}

// Times is face 8 and Courier 4. Bold adds 1 and italic 2, so bold italic Times is 11. `<kbd>`
// gives 5, and bold inside it 6. The surplus `</i>` tags must not take the face below 8.
TEST(Parser, FaceArithmetic) {
  Parsed p("<b>a</b><i>b</i><b><i>c</i></b><kbd>d<b>e</b></kbd><tt>f</tt>g"
           "</i></i></i></i></i>h");
  struct {
    const char *word;
    int face;
  } cases[] = {{"a", 9}, {"b", 10}, {"c", 11}, {"d", 5}, {"e", 6}, {"f", 4}, {"g", 8}, {"h", 8}};
  for (const auto &c : cases)
    EXPECT_EQ(p.word(c.word).font, c.face) << c.word;
  // Italic faces are measured one pixel larger.
  EXPECT_EQ(p.word("b").ascent, 15);
  EXPECT_EQ(p.word("a").ascent, 14);
}

// A closing list tag makes an element even when no list is open. The item at index 3 is in a
// numbered list and gets 1; the one at index 7 is outside any list and gets 0.
TEST(Parser, RestoresWithNothingSavedChangeNothing) {
  Parsed p("<font size=2></font></font></tt></kbd>a</ul><ol><li>b</ol></ol><li>c");
  EXPECT_EQ(p.word("a").size, 14);
  EXPECT_EQ(p.word("a").font, FACE_TIMES);
  EXPECT_EQ(p.outline(), "a /k8 k8 k9 b /k8 /k8 k9 c");
  EXPECT_EQ(dynamic_cast<const Item &>(p.at(3)).number, 1);
  EXPECT_EQ(dynamic_cast<const Item &>(p.at(7)).number, 0);
}

TEST(Parser, SavesDeeperThan32AreNotKept) {
  std::string src;
  for (int i = 0; i < 40; i++)
    src += "<font size=1><tt>";
  src += "a";
  for (int i = 0; i < 40; i++)
    src += "</tt></font>";
  src += "b";
  Parsed p(src);
  // Sizes go on changing past the 32nd level: 14 + 40 = 54. The forty closing tags still end at
  // the starting size and face.
  EXPECT_EQ(p.word("a").size, 54);
  EXPECT_EQ(p.word("a").font, FACE_COURIER);
  EXPECT_EQ(p.word("b").size, 14);
  EXPECT_EQ(p.word("b").font, FACE_TIMES);
}

// The long number must not overflow on its way to the upper limit. The picture's ascent is its
// height of 14 plus the limited offset, and a quote's indent is limited on the negative side too.
TEST(Parser, SizesAndOffsetsStayInRange) {
  Parsed p("<font size=99999999999999999999>a</font><font size=-500>b</font>"
           "<img src=default.png offset=123456789><blockquote offset=-99999>c");
  EXPECT_EQ(p.word("a").size, MAX_FONT_SIZE);
  EXPECT_EQ(p.word("b").size, MIN_FONT_SIZE);
  EXPECT_EQ(p.at(2).ascent, 14 + MAX_OFFSET);
  EXPECT_EQ(p.at(3).w, -MAX_OFFSET);
}

// The link comes before its anchor, so its target can only be known once the anchor has been read.
// A link to a missing name keeps `is_link` but has target -1, so code that follows links must
// check for it.
TEST(Parser, LinksLeadToTheElementAfterTheirAnchor) {
  Parsed p("<a href=#cw>go there</a> x <a href=#nowhere>y</a> <a name=cw></a>target");
  const int target = p.find("target");
  for (const char *w : {"go", "there"}) {
    EXPECT_TRUE(p.word(w).is_link) << w;
    EXPECT_EQ(p.word(w).target, target) << w;
  }
  EXPECT_TRUE(p.at(1).is_link) << "the blank inside the link";
  EXPECT_EQ(p.at(1).target, target);
  EXPECT_FALSE(p.at(3).is_link) << "the blank after the link";
  EXPECT_FALSE(p.word("x").is_link);
  EXPECT_TRUE(p.word("y").is_link);
  EXPECT_EQ(p.word("y").target, -1);
  EXPECT_FALSE(p.word("target").is_link);
}

// The anchors here bear the very names the links ask for, and still nothing matches: an empty name
// and one starting with `$$` are not places in the document.
TEST(Parser, EmptyAndCommandTargetsLeadNowhere) {
  Parsed p("<a name=></a><a name=$$cmd></a><a href=#>a</a> <a href=>b</a> "
           "<a href=#$$cmd>c</a>");
  for (const char *w : {"a", "b", "c"}) {
    EXPECT_TRUE(p.word(w).is_link) << w;
    EXPECT_EQ(p.word(w).target, -1) << w;
  }
}

// The target equals the number of elements, so it is one past the last valid index. Code that uses
// a target as an index must allow for this.
TEST(Parser, AnchorAtTheEndLeadsPastTheLastElement) {
  Parsed p("<a href=#end>a</a><a name=end>");
  EXPECT_EQ(p.word("a").target, 1);
  EXPECT_EQ(p.doc.nblocks(), 1);
}

// The word "x" is lost in all three. The blank after it stays for `<a>` and `<img>`, but goes
// after `<blockquote>`, as it does after other block elements.
TEST(Parser, TagsWithoutAttributesLoseTheTokenThatFollows) {
  EXPECT_EQ(Parsed("<a>x y").outline(), "_ y");
  EXPECT_EQ(Parsed("<img>x y").outline(), "img _ y");
  EXPECT_EQ(Parsed("<blockquote>x y").outline(), "k10 y");
}

// Only the blank after such an element goes; the one before it is kept, as in "a _ br b".
TEST(Parser, BlankAfterBlockElementsAndPreIsDropped) {
  EXPECT_EQ(Parsed("a <br> b <p> c <ul> <li> d </li> </ul> e").outline(),
            "a _ br b _ br c _ k8 k9 d _ /k9 /k8 e");
  EXPECT_EQ(Parsed("<center> a </center> <blockquote offset=3> b </blockquote> c").outline(),
            "k7 a _ /k7 k10 b _ /k10 c");
  EXPECT_EQ(Parsed("<pre>a\n</pre> b").outline(), "pre b");
}

// `<br>` adds no height of its own, while `<p>` adds the current font size, here 14 + 2 = 16. The
// last of several offsets counts, and one that doesn't read gives an indent of 40.
TEST(Parser, BreakersAndQuotes) {
  Parsed p("<br><font size=2><p></font><blockquote offset=20 offset=30><blockquote offset=zz>");
  EXPECT_EQ(p.at(0).ascent, 0);
  EXPECT_EQ(p.at(1).ascent, 16);
  EXPECT_EQ(p.at(2).w, 30);
  EXPECT_EQ(p.at(3).w, 40);
}

// An inner list doesn't disturb the outer count: "d" is item 3 after the nested list closes. Items
// of an unnumbered list have number 0.
TEST(Parser, ListsNumberTheirItems) {
  Parsed p("<ol><li>a<li>b<ul><li>c</ul><li>d</ol><ul><li>e</ul>");
  EXPECT_EQ(p.outline(), "k8 k9 a k9 b k8 k9 c /k8 k9 d /k8 k8 k9 e /k8");
  std::vector<int> numbers;
  for (const auto &b : p.doc.blocks)
    if (b->kind == K_ITEM)
      numbers.push_back(static_cast<const Item &>(*b).number);
  EXPECT_EQ(numbers, (std::vector<int>{1, 2, 0, 3, 0}));
}

// The text holds two newlines, each adding a line of 18 to the descent, which is -4 for a block of
// a single line. The width counts the six characters of the string at 7 pixels, newlines included.
TEST(Parser, PreformattedBlock) {
  Parsed p("<b><pre>\nab\ncd\n</pre></b><pre>x</pre>");
  const Word &pre = p.word(0);
  EXPECT_EQ(pre.kind, K_PREFORMAT);
  EXPECT_EQ(pre.chars, "ab\ncd\n");
  EXPECT_EQ(pre.font, 5) << "the bold face of Courier";
  EXPECT_EQ(pre.ascent, 14);
  EXPECT_EQ(pre.descent, 2 * 18 - 4);
  EXPECT_EQ(pre.w, 6 * 7);
  EXPECT_EQ(p.word(1).descent, -4);
}

// Pictures are looked up by file name without the directory. An offset is added only when the
// picture is found, as 14 + 5 = 19; otherwise a 14 by 14 box is used and the offset ignored. The
// order of the attributes doesn't matter.
TEST(Parser, Pictures) {
  struct {
    const char *src;
    int w, ascent;
  } cases[] = {
      {"<img src=/tmp/default.png>", 14, 14},
      {"<img src=default.png offset=5>", 14, 19},
      {"<img offset=-3 src=dir/default.png>", 14, 11},
      {"<img src=/tmp/nothing.png offset=5>", 14, 14},
      {"<img src=default.png/>", 14, 14},
      {"<img offset=7>", 14, 14},
  };
  for (const auto &c : cases) {
    Parsed p(c.src);
    ASSERT_EQ(p.doc.nblocks(), 1) << c.src;
    EXPECT_EQ(p.at(0).kind, K_IMG);
    EXPECT_EQ(p.at(0).w, c.w) << c.src;
    EXPECT_EQ(p.at(0).ascent, c.ascent) << c.src;
    EXPECT_EQ(p.at(0).descent, 0);
  }
}

// The element store grows with the document: short words and blanks make
// more elements than half the source's bytes.
TEST(Parser, EveryWordIsKeptHoweverShort) {
  EXPECT_EQ(Parsed("a b c d e f").outline(), "a _ b _ c _ d _ e _ f");
  EXPECT_EQ(Parsed("x").outline(), "x");
  // Twenty words and nineteen blanks make 39 elements out of 39 bytes.
  std::string twenty;
  for (int i = 0; i < 20; i++)
    twenty += i ? " a" : "a";
  Parsed p(twenty);
  int words = 0;
  for (const auto &b : p.doc.blocks)
    words += b->kind == K_WORD;
  EXPECT_EQ(words, 20);
}

// The first anchor counts for the link before both of them and for the one after.
TEST(Parser, ALinkLeadsToTheFirstOfAnchorsOfTheSameName) {
  Parsed p("<a href=#d>go</a> <a name=d></a>one <a name=d></a>two <a href=#d>back</a>");
  EXPECT_EQ(p.word("go").target, p.find("one"));
  EXPECT_EQ(p.word("back").target, p.find("one"));
}

TEST(Parser, InterningGivesOnePointerPerName) {
  // Two separate strings, so that equal pointers can only come from equal contents.
  const std::string a1 = "name", a2 = "name";
  const char *p1 = intern(a1.c_str());
  // `intern(nullptr)` empties the table, so pointers handed out earlier must not be used after it.
  EXPECT_EQ(intern(a2.c_str()), p1);
  EXPECT_NE(intern("other"), p1);
  EXPECT_EQ(intern(nullptr), nullptr);
  // Emptied: a new copy, which may or may not reuse the old address.
  EXPECT_STREQ(intern(a1.c_str()), "name");
  // The table is shared by the whole program, so it is left empty for the tests that follow.
  intern(nullptr);
}

// The table is overfilled by about 50 names. `n5` is interned first, by the opening link, and
// works; the name numbered INTERN_SLOTS + 20 finds no slot, so its link has target -1.
TEST(Parser, NamesPastTheInternTableLeadNowhere) {
  std::string src = "<a href=#n5>early</a>";
  for (int i = 0; i < INTERN_SLOTS + 50; i++)
    src += "<a name=n" + std::to_string(i) + "></a>x" + std::to_string(i) + " ";
  src += "<a href=#n" + std::to_string(INTERN_SLOTS + 20) + ">late</a>";
  Parsed p(src);
  EXPECT_EQ(p.word("early").target, p.find("x5"));
  EXPECT_EQ(p.word("late").target, -1);
}

TEST(Parser, ASecondDocumentReplacesTheFirst) {
  Parsed p("<a href=#x>one two");
  // Values left from viewing the first document, which `set_html` has to reset.
  p.doc.first_visible = 2;
  p.doc.top = 500;
  p.doc.set_html("three");
  EXPECT_EQ(p.outline(), "three");
  EXPECT_FALSE(p.word("three").is_link) << "a link left open does not go on";
  EXPECT_EQ(p.doc.first_visible, -1);
  EXPECT_EQ(p.doc.top, 0);
}

// The parser must come back from each of these texts and leave only faces from 0 to 15, however
// unbalanced the tags.
TEST(Parser, MalformedInputNeverStopsTheParser) {
  const char *inputs[] = {"<",
                          "&",
                          "<pre>",
                          "</",
                          "<a href",
                          "<<<>>>",
                          "\x80\xff\xfe",
                          "</body></body></html>",
                          "<html><html><head><head>",
                          "<head><title>",
                          "<body text=",
                          "<font size=3 size=4 size=5 size=6 size=7>x",
                          "<img src=a src=b src=c src=d src=e>",
                          "<a href=#a href=#b href=#c href=#d>x",
                          "<li><li></li></ol></ul></center></blockquote>x",
                          "<pre x>y</pre>",
                          "<b></b></b></b></i></i>&&&;;;x"};
  for (const char *src : inputs) {
    Parsed p(src);
    for (const auto &b : p.doc.blocks)
      if (b->kind == K_WORD || b->kind == K_BLANK || b->kind == K_PREFORMAT) {
        // A blank is not read as a `Word` here, so it counts as face 0.
        const int face = b->kind == K_BLANK ? 0 : static_cast<const Word &>(*b).font;
        EXPECT_GE(face, 0) << src;
        EXPECT_LT(face, 16) << src;
      }
  }
}

} // namespace
