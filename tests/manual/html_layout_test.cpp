/*
 * Lays out small HTML sources on FixedCanvas and checks where each element lands; its round
 * metrics let every coordinate be worked out by hand. set_html() builds doc.blocks, whose x and y
 * are document positions with y on the baseline and the left margin at 6. paint() moves them by
 * the scroll position top, writes to the canvas log and notes the first visible element, which
 * relayout() then uses to hold the view in place. A test of a new width therefore paints before it
 * calls relayout().
 */
#include <gtest/gtest.h>

#include <string>

#include "manual/html_document.h"
#include "tests/manual/fixed_canvas.h"

// With the fixed canvas at size 14: characters and blanks 7 pixels wide, line
// height 18 with an ascent of 14; the right limit is the width - 18.
namespace {

// One laid out document with its canvas. The canvas is declared first because members are built in
// that order and the document is given a reference to it.
struct Laid {
  FixedCanvas canvas;
  HtmlDocument doc{canvas};

  Laid(const std::string &src, int width) {
    // The width must be set before the source, as set_html() places the blocks with it and the
    // tests read the positions straight after.
    doc.layout_w = width;
    doc.set_html(src.c_str());
  }
  // The index counts every element of the source, including blanks, breaks and list tags; one out
  // of range throws.
  const Block &at(int i) const { return *doc.blocks.at(i); }
  // Finds the first word with exactly this text, so the words a test asks for should be distinct.
  // A missing word throws and fails the test.
  const Block &word(const std::string &w) const {
    for (const auto &b : doc.blocks)
      if (auto *x = dynamic_cast<const Word *>(b.get()); x && x->chars == w)
        return *b;
    throw std::runtime_error("no word " + w);
  }
  std::string pos(const std::string &w) const {
    const Block &b = word(w);
    return std::to_string(b.x) + "," + std::to_string(b.y);
  }
};

TEST(Layout, WordsWrapAtTheRightLimit) {
  Laid l("aaaa bbbb cccc", 100); // right limit 82
  EXPECT_EQ(l.pos("aaaa"), "6,0") << "the first baseline is at 0";
  EXPECT_EQ(l.pos("bbbb"), "41,0");
  EXPECT_EQ(l.at(3).x, 69) << "a blank that fits stays";
  EXPECT_EQ(l.pos("cccc"), "6,18");
}

TEST(Layout, BlankThatDoesNotFitIsDroppedAtTheEndOfItsLine) {
  Laid l("aaaaaaaaaa bb", 95); // right limit 77: the word ends at 76
  const Block &blank = l.at(1);
  // The blank would end at 83. It keeps its place at the end of the first line instead of
  // indenting the second.
  EXPECT_EQ(blank.x, 76);
  EXPECT_EQ(blank.y, 0);
  EXPECT_EQ(l.pos("bb"), "6,18") << "the next line starts with the word";
}

TEST(Layout, WordWiderThanTheLineOverflowsOnALineOfItsOwn) {
  // Fifteen characters are 105 pixels wide and only 76 are free, so no line can hold the word; the
  // word after it has to start another line.
  Laid l("xxxxxxxxxxxxxxx y", 100);
  EXPECT_EQ(l.pos("xxxxxxxxxxxxxxx"), "6,18") << "first on its line: that line stays empty";
  EXPECT_EQ(l.pos("y"), "6,36");
  Laid m("a xxxxxxxxxxxxxxx", 100);
  EXPECT_EQ(m.pos("a"), "6,0");
  EXPECT_EQ(m.pos("xxxxxxxxxxxxxxx"), "6,18");
}

TEST(Layout, EveryLineOfACentredBlockIsCentred) {
  // The tag ends the current line even though it is empty, so the text starts at 18. The blank
  // after bbbb fits and counts in the 70 pixels: 28 + 7 + 28 + 7.
  Laid l("<center>aaaa bbbb cccc</center>d", 100);
  // Line 1 holds 70 pixels of 76: moved by 3; line 2 holds 28: moved by 24.
  EXPECT_EQ(l.pos("aaaa"), "9,18");
  EXPECT_EQ(l.pos("bbbb"), "44,18");
  EXPECT_EQ(l.pos("cccc"), "30,36");
  EXPECT_EQ(l.pos("d"), "6,54");
}

TEST(Layout, LineWithLessThanTwoPixelsToSpareIsNotMoved) {
  struct {
    int width, x;
  } cases[] = {{95, 6}, {96, 7}, {97, 7}, {98, 8}};
  // The line has width - 24 pixels. At 95 one is to spare and nothing moves; at 97 three are, and
  // half of that rounded down moves the word by 1.
  for (const auto &c : cases) {
    Laid l("<center>aaaaaaaaaa</center>", c.width); // 70 pixels
    EXPECT_EQ(l.word("aaaaaaaaaa").x, c.x) << c.width;
  }
}

TEST(Layout, TallElementLowersItsWholeLine) {
  // The picture is 14 high and raised by 20, so it reaches 34 above the baseline where text
  // reaches 14. The baseline moves down by the difference of 20, and the next line follows at the
  // usual 18.
  Laid l("a <img src=default.png offset=20>b<br>c", 760);
  EXPECT_EQ(l.pos("a"), "6,20");
  EXPECT_EQ(l.at(2).y, 20);
  EXPECT_EQ(l.pos("b"), "34,20");
  EXPECT_EQ(l.pos("c"), "6,38");
}

TEST(Layout, ListsAndItems) {
  Laid l("<ul><li>a<ul><li>b</ul></ul>c", 760);
  // The elements are the list start, the item, a, the inner list start and the inner item, hence 1
  // and 4.
  const Block &outer = l.at(1), &inner = l.at(4);
  EXPECT_EQ(outer.kind, K_ITEM);
  EXPECT_EQ(outer.x, 30);
  // For an item, descent holds the depth of its list. Each depth moves the item by 40, and its
  // text stands 16 to the right of it.
  EXPECT_EQ(outer.descent, 1);
  EXPECT_EQ(l.word("a").x, 46);
  EXPECT_EQ(outer.y, l.word("a").y) << "the bullet stands on its item's line";
  EXPECT_EQ(inner.x, 70);
  EXPECT_EQ(inner.descent, 2);
  EXPECT_EQ(l.word("b").x, 86);
  EXPECT_EQ(l.word("c").x, 6);
  // Each list start or end rises by 4, each item start by 6.
  EXPECT_EQ(l.word("a").y, 18 - 4 + 18 - 6);
}

TEST(Layout, NestedQuotesLeaveTheMarginShiftedByTheirDifference) {
  Laid l("<blockquote offset=30><blockquote offset=10>a</blockquote></blockquote>b"
         "<blockquote>x c",
         760);
  // a stands at 6 + 30 + 10 = 46. The two ends take off 20 in all, so b stays at 26, which is 30 -
  // 10 to the right of the margin.
  EXPECT_EQ(l.word("a").x, 46);
  EXPECT_EQ(l.word("b").x, 26);
  EXPECT_EQ(l.word("c").x, 66);
}

TEST(Layout, PreformattedBlocks) {
  // The longer line is 140 pixels wide and cannot follow a, so the block starts a new line at the
  // margin.
  Laid l("a <pre>\nxxxxxxxxxxxxxxxxxxxx\nyy\n</pre>b", 100);
  const Block &pre = l.at(2);
  EXPECT_EQ(pre.kind, K_PREFORMAT);
  EXPECT_EQ(pre.x, 6);
  EXPECT_EQ(pre.y, 18);
  EXPECT_EQ(l.pos("b"), "6," + std::to_string(18 + 14 + 2 * 18 - 4));
  Laid inline_pre("a <pre>bc\n</pre>d", 760);
  EXPECT_EQ(inline_pre.at(2).x, 20) << "a block that fits flows like a word";
  EXPECT_EQ(inline_pre.at(2).y, 0);
}

TEST(Layout, ParagraphsAndDocumentHeight) {
  Laid l("a<br>b<p>c<br>", 760);
  EXPECT_EQ(l.pos("b"), "6,18");
  EXPECT_EQ(l.pos("c"), "6,50");
  // c stands at 18 + 18 + 14 = 50. The break after it leads to 68, and the height takes one line
  // of 18 off again.
  EXPECT_EQ(l.doc.doc_h, 68 - 18);
}

// A document that ends inside a line is as high as one whose last line ends
// with a break: its last line counts.
TEST(Layout, TheLastLineCountsInTheHeight) {
  EXPECT_EQ(Laid("a<br>b<p>c", 760).doc.doc_h, 68 - 18);
  EXPECT_EQ(Laid("a<br>b", 760).doc.doc_h, 18);
  // The height is the baseline of the last line counted from a first baseline of 0, so one line
  // gives 0 and an empty document, which has none, one line less.
  EXPECT_EQ(Laid("a", 760).doc.doc_h, 0);
  EXPECT_EQ(Laid("a b<br>", 760).doc.doc_h, Laid("a b", 760).doc.doc_h);
  EXPECT_EQ(Laid("", 760).doc.doc_h, -18);
}

// "(" and the word after it with no blank between stay on one line, and so
// do a word and the ")" or punctuation that follows it; after a blank the
// line may end.
TEST(Layout, NoBreakAfterAnOpeningBracketOrBeforeAClosingOne) {
  // Full 6..34, Quarantine 41..111, "(" 118..125, Ctrl+F 125..167: right limit 140.
  const std::string kbd = "Full Quarantine (<kbd>Ctrl+F</kbd>) x";
  // Quarantine 6..76, f( 83..97, the italic x 97..104 (one pixel taller): right limit 102.
  const std::string call = "Quarantine f(<i>x</i>)";
  // In the case with the full stop, end takes 118 to 139 and fits the limit of 140, but "." would
  // end at 146. Both move down: end takes 6 to 27 and "." follows at 27.
  struct {
    std::string src;
    int width;
    const char *word, *pos;
  } cases[] = {
      {kbd, 158, "Quarantine", "41,0"},
      {kbd, 158, "(", "6,18"},
      {kbd, 158, "Ctrl+F", "13,18"},
      {kbd, 158, ")", "55,18"},
      {"Full Quarantine ( Ctrl+F", 158, "(", "118,0"},
      {"Full Quarantine ( Ctrl+F", 158, "Ctrl+F", "6,18"},
      {call, 120, "f(", "6,19"},
      {call, 120, "x", "20,19"},
      // ")" 167..174 does not fit a right limit of 170: "(Ctrl+F)" moves down whole.
      {kbd, 188, "(", "6,18"},
      {kbd, 188, ")", "55,18"},
      {"Full Quarantine <b>end</b>. x", 158, "end", "6,18"},
      {"Full Quarantine <b>end</b>. x", 158, ".", "27,18"},
      // First on its line, the bracket stays there: no empty line is left.
      {"(<b>xxxxxxxxxxxxxxx</b>", 100, "(", "6,0"},
      {"(<b>xxxxxxxxxxxxxxx</b>", 100, "xxxxxxxxxxxxxxx", "6,18"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(Laid(c.src, c.width).pos(c.word), c.pos) << c.src << " / " << c.word;
}

TEST(Layout, StrayListEndsNeverMoveTheMarginLeftOfTheDocument) {
  Laid l("</ul></ol>a<ul><li>b</ul>c", 760);
  EXPECT_EQ(l.word("a").x, 6);
  EXPECT_EQ(l.word("b").x, 46);
  EXPECT_EQ(l.word("c").x, 6);
  // The two stray ends are elements too: they take 0 and 1, then come a, the list start and the
  // item at 4.
  const Block &item = *l.doc.blocks.at(4);
  ASSERT_EQ(item.kind, K_ITEM);
  EXPECT_EQ(item.descent, 1) << "the list is at depth 1";
}

// Numbers the words from w0 up, so that each is distinct and can be found again by its text after
// a new layout.
std::string long_text(int words) {
  std::string s;
  for (int i = 0; i < words; i++)
    s += "w" + std::to_string(i) + " ";
  return s;
}

TEST(Layout, NewWidthKeepsTheFirstVisibleElementAtTheTop) {
  Laid l(long_text(2000), 400);
  l.doc.top = 1000;
  l.doc.paint(0, 300);
  ASSERT_GE(l.doc.first_visible, 0);
  // The text is copied so that the same word can be looked up at its new place. The cast needs
  // that element to be a word.
  const std::string first = static_cast<const Word &>(l.at(l.doc.first_visible)).chars;
  l.doc.relayout(250, 300);
  EXPECT_EQ(l.doc.layout_w, 250);
  EXPECT_EQ(l.doc.top, l.word(first).y - l.word(first).ascent) << "the top of its line";
  EXPECT_GT(l.doc.top, 1000) << "narrower: more lines above";
}

TEST(Layout, NewWidthKeepsTheTopOfATallLine) {
  Laid l(long_text(100) + "<br>a <img src=default.png offset=30> b " + long_text(400), 400);
  const Block &a = l.word("a");
  // The view starts 5 above the baseline, inside the line, so the picture's upper part is already
  // scrolled out.
  l.doc.top = a.y - 5;
  l.doc.paint(0, 300);
  ASSERT_EQ(&l.at(l.doc.first_visible), &a);
  l.doc.relayout(300, 300);
  EXPECT_EQ(l.doc.top, a.y - 44) << "the picture's line is 44 above its baseline";
}

TEST(Layout, NewWidthNearTheEndStaysInTheDocument) {
  Laid l(long_text(2000), 250);
  l.doc.top = l.doc.doc_h - 300;
  l.doc.paint(0, 300);
  l.doc.relayout(500, 300);
  // The top is held at the document's height less the 300 of the view, so no empty space appears
  // below the end.
  EXPECT_EQ(l.doc.top, l.doc.doc_h - 300) << "wider: fewer lines, the view still full";
  Laid short_doc(long_text(20), 250);
  short_doc.doc.top = 30;
  short_doc.doc.paint(0, 300);
  short_doc.doc.relayout(500, 300);
  // The whole document is lower than the view, which would make that limit negative; the top is 0
  // then.
  EXPECT_EQ(short_doc.doc.top, 0);
}

TEST(Layout, NewWidthNearTheTopGoesToTheTop) {
  // At width 400 the second line starts with w16; at 500 this word fits on the first line, whose
  // top would be 0 - 14. The view never starts above 0.
  Laid l(long_text(2000), 400);
  l.doc.top = 20;
  l.doc.paint(0, 300);
  l.doc.relayout(500, 300);
  EXPECT_EQ(l.doc.top, 0);
}

TEST(Paint, DrawsOnlyWhatIsVisibleAndNotesTheFirstTextElement) {
  Laid l("<br>" + long_text(300), 200);
  l.doc.top = 100;
  l.doc.paint(10, 50);
  ASSERT_FALSE(l.canvas.log.empty());
  const Block &first = l.at(l.doc.first_visible);
  EXPECT_GE(first.y + first.descent, 100);
  // rfind with position 0 only tests the beginning of the entry. The drawn y is the document's y
  // less the scroll position 100 plus the 10 where the view starts.
  EXPECT_EQ(l.canvas.log.front().rfind("text 8 14 " + std::to_string(first.x) + " " +
                                           std::to_string(first.y - 100 + 10) + " ",
                                       0),
            0u)
      << l.canvas.log.front();
  for (const std::string &entry : l.canvas.log) {
    // The head "text 8 14 " is 10 characters long, so the next blank ends x and the number after
    // it is y.
    const int y = std::stoi(entry.substr(entry.find(' ', 10) + 1));
    // A baseline may lie up to 4 above the view, where the descent still reaches in, and less than
    // 14 below it, where the ascent does.
    EXPECT_GE(y, 10 - 4);
    EXPECT_LT(y, 10 + 50 + 14);
  }
}

TEST(Paint, LinksAreBlueAndUnderlined) {
  Laid l("<a href=#x>ab cd</a> e", 760);
  l.doc.paint(0, 100);
  const std::string blue = std::to_string(LINK_COLOUR);
  // The blank inside the link is underlined from 20 to 27 but draws no text, so the line has no
  // gap; the blank after the link has none.
  const std::vector<std::string> expected = {"text 8 14 6 0 ab",       "line 6 2 20 2 " + blue,
                                             "line 20 2 27 2 " + blue, "text 8 14 27 0 cd",
                                             "line 27 2 41 2 " + blue, "text 8 14 48 0 e"};
  EXPECT_EQ(l.canvas.log, expected);
}

TEST(Paint, ItemsShowNumbersAndBullets) {
  Laid l("<ol><li>a<li>b</ol><ul><li>c<ul><li>d<ul><li>e</ul></ul></ul>", 760);
  l.doc.paint(0, 500);
  std::vector<std::string> marks;
  for (const std::string &entry : l.canvas.log) {
    const std::string shown = entry.substr(entry.rfind(' ') + 1);
    // Leaves out the items' own words a to e. What remains is the marker, kept with the font and
    // size it was drawn in.
    if (shown.size() != 1 || shown[0] < 'a' || shown[0] > 'e')
      marks.push_back(entry.substr(0, 10) + shown);
  }
  // Bullets change with the depth of the list: each of the three levels has its own sign and size.
  const std::vector<std::string> expected = {"text 8 14 1)", "text 8 14 2)",
                                             "text 4 20 \xE2\x80\xA2", "text 4 16 \xE2\x80\xA3",
                                             "text 4 20 ."};
  EXPECT_EQ(marks, expected);
}

TEST(Paint, PreformattedLinesAndPictures) {
  // Each line of the block that ends with a newline is drawn, 18 below the one before; the text
  // after the last newline is not.
  Laid l("<pre>ab\ncd\nlost</pre><br><img src=default.png offset=30><img src=default.png>", 760);
  l.doc.paint(0, 500);
  const std::vector<std::string> expected = {
      "text 4 14 6 0 ab", "text 4 14 6 18 cd",
      // After the text, a tall picture stands on the baseline, a short one
      // hangs from the top of the line.
      "image 14x14 6 " + std::to_string(l.at(2).y - 44),
      "image 14x14 20 " + std::to_string(l.at(3).y - 14)};
  EXPECT_EQ(l.canvas.log, expected);
}

} // namespace
