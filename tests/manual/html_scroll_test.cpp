#include <gtest/gtest.h>

#include "manual/html_document.h"
#include "tests/manual/fixed_canvas.h"

namespace {

// `lift`, `drag_top` and `clamp_top` are tested with just these two values and a view height.
struct Scroll {
  FixedCanvas canvas;
  HtmlDocument doc{canvas};
  Scroll(int doc_h, int top) {
    doc.doc_h = doc_h;
    doc.top = top;
  }
};

struct LiftCase {
  int view_h, doc_h, top;
  Lift expected; // track, length, pos, drawn
};

TEST(Scroll, LiftGeometry) {
  // The track is the view height less 8. For a height of 2800 the length is 692 * 700 / 2800 =
  // 173, and at top 2108 the position is 520, leaving 692 - 520 = 172 to draw. A height of zero or
  // less takes the whole track, since it can't be divided by.
  const LiftCase cases[] = {
      {700, 2800, 0, {692, 173, 0, 173}},      {700, 2800, 2100, {692, 173, 519, 173}},
      {700, 2800, 2108, {692, 173, 520, 172}}, // dragged past the end: cut at the track's end
      {100, 100000, 500, {92, 0, 0, 4}},       // never shorter than 4
      {700, 500, 0, {692, 968, 0, 692}},       // short document: the whole track
      {700, 0, 0, {692, 692, 0, 692}},         // empty document
      {700, -18, 0, {692, 692, 0, 692}},
  };
  for (const LiftCase &c : cases) {
    Scroll s(c.doc_h, c.top);
    const Lift l = s.doc.lift(c.view_h);
    EXPECT_EQ(l.track, c.expected.track);
    EXPECT_EQ(l.length, c.expected.length) << c.doc_h << " " << c.top;
    EXPECT_EQ(l.pos, c.expected.pos) << c.doc_h << " " << c.top;
    EXPECT_EQ(l.drawn, c.expected.drawn) << c.doc_h << " " << c.top;
  }
}

TEST(Scroll, DraggingReachesEightPixelsPastTheKeys) {
  Scroll s(2800, 0);
  EXPECT_EQ(s.doc.drag_top(10000, 0, 700), 2800 - 700 + 8);
  EXPECT_EQ(s.doc.drag_top(-50, 0, 700), 0);
  // A pointer at 346 is half of the 692-pixel track, hence half of 2800.
  EXPECT_EQ(s.doc.drag_top(346, 0, 700), 1400);
  EXPECT_EQ(s.doc.drag_top(356, 10, 700), 1400) << "the grip is kept";
  Scroll short_doc(300, 0);
  EXPECT_EQ(short_doc.doc.drag_top(500, 0, 700), 0) << "never above the document";
  EXPECT_EQ(Scroll(2800, 0).doc.drag_top(5, 0, 8), 0) << "no track at all";
}

// The top is held between 0 and the document height less the view height. A document no taller
// than the view is put back to 0 and asks for no redraw.
TEST(Scroll, KeyAndWheelStepsStayInTheDocument) {
  struct {
    int doc_h, top, expected;
    bool redraw;
  } cases[] = {{2800, -20, 0, true}, {2800, 3000, 2100, true}, {2800, 700, 700, true},
               {500, 20, 0, false},  {700, 60, 0, false},      {0, 10, 0, false}};
  for (const auto &c : cases) {
    Scroll s(c.doc_h, c.top);
    EXPECT_EQ(s.doc.clamp_top(700), c.redraw);
    EXPECT_EQ(s.doc.top, c.expected);
  }
}

TEST(Scroll, LinkJumpPutsTheAnchorLine14PixelsBelowTheTop) {
  Scroll s(0, 0);
  // The width must be set before `set_html`, which does the layout.
  s.doc.layout_w = 300;
  std::string src;
  for (int i = 0; i < 200; i++)
    src += "line<br>";
  s.doc.set_html(src.c_str());
  ASSERT_EQ(s.doc.doc_h, 200 * 18 - 18);
  const int h = 300;
  EXPECT_EQ(s.doc.jump_top(0, h), 0) << "a baseline at 13 or above goes to the top";
  EXPECT_EQ(s.doc.jump_top(2, h), 18 - 14) << "line 2's baseline is 18";
  EXPECT_EQ(s.doc.jump_top(100, h), 50 * 18 - 14);
  EXPECT_EQ(s.doc.jump_top(398, h), s.doc.doc_h - h) << "as close as the document allows";
  EXPECT_EQ(s.doc.jump_top(s.doc.nblocks(), h), s.doc.doc_h - h) << "past the last element";
}

TEST(Scroll, LinkUnderThePointer) {
  Scroll s(0, 0);
  s.doc.layout_w = 760;
  s.doc.set_html("plain <a href=#x>ab cd</a><br>more<br><a href=#x>ef</a>");
  EXPECT_EQ(s.doc.link_at(10, 0, 100), -1) << "nothing painted yet";
  s.doc.paint(0, 100);
  struct {
    // "ab" spans 48 to 62 and "cd" 69 to 83, both edges included; at 62, shared with the blank,
    // the earlier element wins. Vertically a line reaches from 14 above its baseline to 4 below.
    int x, y, expected;
  } cases[] = {
      {47, 0, -1}, {48, 0, 2},  {61, -14, 2}, {62, 0, 2},  {63, 0, 3},  {75, 4, 4},   {83, 0, 4},
      {84, 0, -1}, {50, 5, -1}, {20, 0, -1},  {10, 36, 8}, {10, 40, 8}, {10, 41, -1},
  };
  for (const auto &c : cases)
    EXPECT_EQ(s.doc.link_at(c.x, c.y, 100), c.expected) << c.x << "," << c.y;
  // Pointer positions are relative to the view: with the top at 36 the third line's baseline is at
  // 0. The document is painted again before asking, as `link_at` relies on what was painted.
  s.doc.top = 36;
  s.doc.paint(0, 100);
  EXPECT_EQ(s.doc.link_at(10, 0, 100), 8);
  EXPECT_EQ(s.doc.link_at(50, -36, 100), -1) << "scrolled out of the view";
}

TEST(Scroll, FadeBlendsIntoTheBackground) {
  EXPECT_EQ(fade_colour(0xf0101000, 0xffffff00, 150), 0xf0101000u);
  EXPECT_EQ(fade_colour(0xf0101000, 0xffffff00, 0), 0xffffff00u);
  // The last argument is the share of the first colour out of 150. At 75 the red is (0xf0 + 0xff)
  // / 2 = 247.5, cut to 0xf7.
  EXPECT_EQ(fade_colour(0xf0101000, 0xffffff00, 75), 0xf7878700u);
  EXPECT_EQ(fade_colour(0x30ff3000, 0x00000000, 30), 0x09330900u);
}

} // namespace
