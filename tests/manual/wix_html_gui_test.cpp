// The viewer widget in a real window: events through handle(), drawing
// through an offscreen surface. Needs a display.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_RGB_Image.H>

#include "manual/manual_window.h"
#include "manual/wix_html.h"

namespace {

std::string lines(int n) {
  std::string s;
  for (int i = 0; i < n; i++)
    s += "line " + std::to_string(i) + "<br>";
  return s;
}

// The channels are ints, not bytes, so that pixel() can return -1 for a point outside the image, a
// value no real colour equals.
struct Rgb {
  int r, g, b;
  bool operator==(const Rgb &o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream &operator<<(std::ostream &os, const Rgb &c) {
  return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

class Viewer : public testing::Test {
protected:
  std::unique_ptr<Fl_Double_Window> win;
  // Owned by win: it is created while win is the current group, becomes its child and is deleted
  // with it. The pointer is stale once win is replaced.
  WixHTML *html = nullptr;
  // Holds the source text, because set_html is given a pointer to its characters and not the
  // string itself.
  std::string doc;

  // May be called again within a test. The new window is built first, then assigning it to win
  // destroys the previous one with its viewer, so blocks taken from the old viewer must not be
  // used afterwards.
  void open(const std::string &src, int w = 760, int h = 700) {
    doc = src;
    win = std::make_unique<Fl_Double_Window>(w, h, "viewer test");
    html = new WixHTML(0, 0, w, h);
    // Makes win->size() resize the viewer along with the window. The resizing tests depend on
    // this.
    win->resizable(html);
    win->end();
    html->set_html(doc.c_str());
    win->show();
    Fl::check();
    // This variable lives outside the widget and keeps its value from the test before. It is set
    // after Fl::check(), since events handled there may change it.
    lift_highlight = 1;
  }
  void TearDown() override {
    if (win)
      win->hide();
    Fl::check();
  }

  // Sets FLTK's event variables and calls the widget directly, past the window and the focus. The
  // result is the widget's own: 1 for a key taken, 0 for one left to others. State is written on
  // each call, so a Shift from an earlier event does not linger.
  int key(int k, int state = 0) {
    Fl::e_keysym = k;
    Fl::e_state = state;
    return html->handle(FL_KEYDOWN);
  }
  int wheel(int dy, int state = 0) {
    Fl::e_dy = dy;
    Fl::e_state = state;
    return html->handle(FL_MOUSEWHEEL);
  }
  // The viewer sits at 0,0, so window and widget coordinates agree. The position stays in Fl::e_x
  // and Fl::e_y after the call, and later key() and wheel() calls happen with the pointer still
  // there.
  int at(int event, int x, int y, int state = 0) {
    Fl::e_x = x;
    Fl::e_y = y;
    Fl::e_state = state;
    return html->handle(event);
  }
  int press(int x, int y) {
    // FLTK works out which mouse button an event is for from the key symbol, so the button state
    // alone is not enough.
    Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
    return at(FL_PUSH, x, y, FL_BUTTON1);
  }

  // Paints the viewer offscreen and keeps the pixels.
  std::unique_ptr<Fl_RGB_Image> snapshot() {
    // Several tests call this and drop the image, to have the widget draw itself before they read
    // block positions.
    Fl_Image_Surface surface(html->w(), html->h());
    Fl_Surface_Device::push_current(&surface);
    surface.draw(html, 0, 0);
    // Read while the surface is still current. The image has its own copy of the pixels, so it
    // outlives the surface.
    std::unique_ptr<Fl_RGB_Image> img(surface.image());
    Fl_Surface_Device::pop_current();
    return img;
  }
  static Rgb pixel(const Fl_RGB_Image &img, int x, int y) {
    if (x < 0 || y < 0 || x >= img.w() || y >= img.h())
      return {-1, -1, -1};
    // A line size of 0 means the rows are packed without padding.
    const int d = img.d(), ld = img.ld() ? img.ld() : img.w() * d;
    const unsigned char *p =
        reinterpret_cast<const unsigned char *>(img.data()[0]) + y * ld + x * d;
    return {p[0], p[1], p[2]};
  }
  // Whether some pixel of the rectangle passes `test`: glyphs are anti-aliased,
  // so text is looked for by its dominant colour.
  template <class Test>
  static bool has(const Fl_RGB_Image &img, int x0, int y0, int x1, int y1, Test test) {
    // Clipping to the image matters: pixel() gives -1 in each channel outside it, which dark()
    // would accept. The right and bottom edges are excluded, and an empty rectangle gives false.
    for (int y = std::max(y0, 0); y < std::min(y1, img.h()); y++)
      for (int x = std::max(x0, 0); x < std::min(x1, img.w()); x++)
        if (test(pixel(img, x, y)))
          return true;
    return false;
  }
  // Accepts the link colour (0,0,0xd0) but not the held lift's (0x50,0x50,0xff), whose red and
  // green sit just on the limit. No colour is both bluish and dark.
  static bool bluish(Rgb c) { return c.b > 0x90 && c.r < 0x50 && c.g < 0x50; }
  static bool dark(Rgb c) { return c.r < 0x50 && c.g < 0x50 && c.b < 0x50; }
};

TEST_F(Viewer, KeysScrollWithinTheDocument) {
  open(lines(300));
  // The largest top that still fills the 700 pixel view.
  const int end = html->doc_h - 700;
  ASSERT_GT(end, 1000);
  // Each step starts where the one before ended. An arrow moves 20 pixels and a page 680, the view
  // height less one arrow step, so two pages down give 1360. At either end further keys change
  // nothing.
  struct {
    int key, expected;
  } steps[] = {{FL_Down, 20},  {FL_Down, 40},       {FL_Up, 20},          {FL_Up, 0},
               {FL_Up, 0},     {FL_Page_Down, 680}, {FL_Page_Down, 1360}, {FL_Page_Up, 680},
               {FL_End, end},  {FL_Down, end},      {FL_Page_Down, end},  {FL_Home, 0},
               {FL_Page_Up, 0}};
  for (const auto &s : steps) {
    EXPECT_EQ(key(s.key), 1);
    EXPECT_EQ(html->top, s.expected) << s.key;
  }
  EXPECT_TRUE(html->sb_shown);
}

TEST_F(Viewer, EscapeIsLeftToTheWindowOtherKeysAreTaken) {
  open(lines(300));
  key(FL_Down);
  // A result of 0 lets FLTK offer the key to the window, which closes on Escape.
  EXPECT_EQ(key(FL_Escape), 0);
  for (int k : {FL_Left, FL_Right, int('a'), FL_F + 1, FL_Enter}) {
    EXPECT_EQ(key(k), 1) << k;
    EXPECT_EQ(html->top, 20);
  }
  EXPECT_EQ(html->handle(FL_KEYUP), 1);
  EXPECT_EQ(html->handle(FL_FOCUS), 1);
}

TEST_F(Viewer, WheelSteps) {
  open(lines(300));
  // 10 - 20 would be -10, so the step up has to be cut to 0.
  html->top = 10;
  EXPECT_EQ(wheel(-1), 1);
  EXPECT_EQ(html->top, 0) << "a step up that would pass the top stops at the top";
  html->top = 10;
  wheel(1);
  EXPECT_EQ(html->top, 30);
  // Shift makes a step four times as long: 30 + 4 * 20 = 110.
  wheel(1, FL_SHIFT);
  EXPECT_EQ(html->top, 110);
  wheel(-1);
  EXPECT_EQ(html->top, 90);
  wheel(1000);
  EXPECT_EQ(html->top, html->doc_h - 700);
  key(FL_Home);
  EXPECT_EQ(html->top, 0);
}

TEST_F(Viewer, ShortDocumentDoesNotScrollButItsBarStillFadesIn) {
  open("short<br>text");
  for (int k : {FL_Down, FL_Page_Down, FL_End})
    key(k);
  wheel(3);
  EXPECT_EQ(html->top, 0);
  sb_handler(html);
  EXPECT_FALSE(html->sb_shown);
  // The fade grows as the pointer nears the right edge, from 150 pixels away: at x = 700 it is 150
  // - (760 - 700) = 90, at x = 759 it is 149, and at x = 300 the pointer is too far away.
  at(FL_MOVE, 700, 100);
  EXPECT_EQ(html->fade, 90);
  at(FL_MOVE, 759, 100);
  EXPECT_EQ(html->fade, 149);
  EXPECT_EQ(lift_highlight, 0);
  at(FL_MOVE, 300, 100);
  EXPECT_EQ(html->fade, 0);
  EXPECT_EQ(lift_highlight, 1);
  // Brings the fade above 0 again, so that the reset on FL_LEAVE can be seen.
  at(FL_MOVE, 650, 100);
  EXPECT_EQ(html->handle(FL_LEAVE), 1);
  EXPECT_EQ(html->fade, 0);
  // Pressing and dragging on the bar keeps the view at the top.
  press(755, 300);
  at(FL_DRAG, 755, 600, FL_BUTTON1);
  EXPECT_EQ(html->top, 0);
  at(FL_RELEASE, 755, 600);
}

TEST_F(Viewer, EmptyDocumentHasALiftAsLongAsItsTrack) {
  open("");
  EXPECT_EQ(html->nblocks(), 0);
  key(FL_End);
  wheel(5);
  EXPECT_EQ(html->top, 0);
  press(755, 350);
  at(FL_DRAG, 755, 690, FL_BUTTON1);
  EXPECT_EQ(html->top, 0);
  at(FL_RELEASE, 755, 690);
  html->sb_shown = true;
  auto img = snapshot();
  // Sampled near both ends and in the middle: the lift's colour at all three heights shows that it
  // fills the track.
  for (int y : {5, 350, 695})
    EXPECT_EQ(pixel(*img, 750, y), (Rgb{0xf0, 0x10, 0x10})) << y;
  EXPECT_EQ(pixel(*img, 300, 300), (Rgb{0xff, 0xff, 0xff}));
}

TEST_F(Viewer, DraggingTheLift) {
  open(lines(300));
  const Lift l = html->lift(700);
  press(755, l.pos + 5);
  EXPECT_EQ(lift_highlight, 2);
  // The pointer may leave the window during a drag. The limit here is doc_h - 692, the track being
  // 700 pixels less 4 at each end.
  at(FL_DRAG, 755, 5000, FL_BUTTON1);
  EXPECT_EQ(html->top, html->doc_h - 700 + 8) << "8 pixels past the keys' end";
  at(FL_DRAG, 755, -50, FL_BUTTON1);
  EXPECT_EQ(html->top, 0);
  // 350 less the 4 pixel margin is 346, half of the 692 pixel track, so the view goes to half of
  // doc_h. The expected value repeats the float division and the cut to an integer.
  at(FL_DRAG, 755, 346 + 4, FL_BUTTON1);
  EXPECT_EQ(html->top, static_cast<int>(static_cast<float>(346 * html->doc_h) / 692));
  at(FL_RELEASE, 755, 350);
  EXPECT_EQ(lift_highlight, 1);
  at(FL_DRAG, 755, 600, FL_BUTTON1);
  EXPECT_EQ(html->top, static_cast<int>(static_cast<float>(346 * html->doc_h) / 692))
      << "released: the lift stays";
}

TEST_F(Viewer, ClickOnTheTrackMovesOneLiftLengthAndCanHoldOn) {
  open(lines(300));
  const Lift l = html->lift(700);
  ASSERT_GT(l.length, 40);
  // Below the lift, which starts at the top. One length further down, the lift ends near 2 *
  // length + 4, which is 56 - length above the pointer: at most 15 pixels for a length over 40,
  // near enough to be held.
  const int y = l.length + 60;
  press(755, y);
  const int moved = html->top;
  // The tolerance covers the rounding of the lift to whole pixels, each of which stands for
  // several document pixels.
  EXPECT_NEAR(moved, 700, 20) << "one lift length is one view height";
  EXPECT_EQ(lift_highlight, 2) << "the lift came within 30 pixels";
  at(FL_DRAG, 755, y + 100, FL_BUTTON1);
  EXPECT_GT(html->top, moved);
  at(FL_RELEASE, 755, y + 100);
  // Above the lift, it moves back by one length.
  const Lift now = html->lift(700);
  const int before = html->top;
  press(755, now.pos - 40);
  EXPECT_NEAR(html->top, before - 700, 20);
  at(FL_RELEASE, 755, 0);
}

TEST_F(Viewer, ClickFarFromTheLiftDoesNotHoldIt) {
  open(lines(3000));
  const Lift l = html->lift(700);
  ASSERT_LT(l.length, 30);
  // One step of under 30 pixels leaves the lift hundreds of pixels above the pointer, so the press
  // scrolls but the drag after it must not.
  press(755, 600);
  const int moved = html->top;
  EXPECT_GT(moved, 0);
  EXPECT_EQ(lift_highlight, 1);
  at(FL_DRAG, 755, 650, FL_BUTTON1);
  EXPECT_EQ(html->top, moved);
  at(FL_RELEASE, 755, 650);
}

TEST_F(Viewer, LinksShowTheHandAndJumpToTheirAnchor) {
  open("<a href=#far>jump</a> <a href=#none>nowhere</a><br>" + lines(100) +
       "<a name=far></a>target<br>" + lines(100));
  snapshot();
  const Block &link = *html->blocks[0];
  // A block's y is its baseline, so 5 pixels above it is inside the letters. With top at 0,
  // document and window coordinates are the same.
  at(FL_MOVE, link.x + 3, link.y - 5);
  ASSERT_EQ(html->hover, &link);
  press(link.x + 3, link.y - 5);
  int target = -1;
  for (int i = 0; i < html->nblocks(); i++)
    if (auto *w = dynamic_cast<const Word *>(html->blocks[i].get()); w && w->chars == "target")
      target = i;
  // The jump puts the top of the view 14 pixels above the target's baseline, so that the word
  // itself is in sight.
  EXPECT_EQ(html->top, html->blocks[target]->y - 14);
  // Away from links the hover goes; a link to nowhere does nothing.
  key(FL_Home);
  snapshot();
  at(FL_MOVE, 300, 300);
  EXPECT_EQ(html->hover, nullptr);
  const Block &dead = *html->blocks[2];
  at(FL_MOVE, dead.x + 3, dead.y - 5);
  ASSERT_EQ(html->hover, &dead);
  press(dead.x + 3, dead.y - 5);
  EXPECT_EQ(html->top, 0);
}

TEST_F(Viewer, PaintsBackgroundTextAndLinks) {
  open("<body bgcolor=#e0f0ff><br><a href=#x>link</a> plain");
  auto img = snapshot();
  EXPECT_EQ(pixel(*img, 700, 650), (Rgb{0xe0, 0xf0, 0xff}));
  const Block &link = *html->blocks[1], &plain = *html->blocks[3];
  // The leading break pushes the link down, so the 14 rows searched above its baseline are all
  // inside the image.
  ASSERT_GT(link.y, 14);
  EXPECT_TRUE(has(*img, link.x, link.y - 14, link.x + link.w, link.y, bluish));
  EXPECT_FALSE(has(*img, link.x, link.y - 14, link.x + link.w, link.y, dark));
  EXPECT_EQ(pixel(*img, link.x + 2, link.y + 2), (Rgb{0, 0, 0xd0})) << "underline";
  EXPECT_TRUE(has(*img, plain.x, plain.y - 14, plain.x + plain.w, plain.y, dark));
  // Reaches down to y + 3, an excluded bound, to take in row y + 2, where a link has its
  // underline.
  EXPECT_FALSE(has(*img, plain.x, plain.y - 14, plain.x + plain.w, plain.y + 3, bluish));
  EXPECT_FALSE(has(*img, 740, 0, 760, 700, [](Rgb c) {
    return c == Rgb{0xf0, 0x10, 0x10};
  })) << "no scroll bar yet";
}

TEST_F(Viewer, PaintsTheScrollBarInItsState) {
  open(lines(300));
  html->top = 1000;
  const Lift l = html->lift(700);
  // lx comes to 750, and ly is 5 pixels into the lift, whose position counts from the track's 4
  // pixel margin.
  const int lx = 760 - 12 - 1 + 3, ly = 4 + l.pos + 5;
  // A fade of 75 out of 150 mixes the red half way to white, rounded down: (0xf0 + 0xff) / 2 =
  // 0xf7 and (0x10 + 0xff) / 2 = 0x87. The green of highlight 0 keeps its full strength at the
  // same fade.
  struct {
    bool shown;
    int fade, highlight;
    Rgb expected;
  } cases[] = {
      {true, 0, 1, {0xf0, 0x10, 0x10}},   {true, 0, 0, {0x30, 0xff, 0x30}},
      {true, 0, 2, {0x50, 0x50, 0xff}},   {false, 150, 1, {0xf0, 0x10, 0x10}},
      {false, 75, 1, {0xf7, 0x87, 0x87}}, {false, 75, 0, {0x30, 0xff, 0x30}},
  };
  for (const auto &c : cases) {
    html->sb_shown = c.shown;
    html->fade = c.fade;
    lift_highlight = c.highlight;
    auto img = snapshot();
    EXPECT_EQ(pixel(*img, lx, ly), c.expected) << c.shown << " " << c.fade << " " << c.highlight;
    // This sample and the next share the column x = 750: 10 pixels below the lift the bar's colour
    // goes on, 40 pixels below it the background is back.
    EXPECT_EQ(pixel(*img, lx, 4 + l.pos + l.drawn + 40), (Rgb{0xff, 0xff, 0xff}));
    EXPECT_EQ(pixel(*img, 760 - 6 - 4, 4 + l.pos + l.drawn + 10), c.expected) << "the rail";
  }
  html->sb_shown = false;
  html->fade = 0;
  auto img = snapshot();
  EXPECT_EQ(pixel(*img, lx, ly), (Rgb{0xff, 0xff, 0xff})) << "hidden";
}

TEST_F(Viewer, NewWidthRewrapsAndKeepsTheReadingPosition) {
  std::string words;
  for (int i = 0; i < 3000; i++)
    words += "word" + std::to_string(i) + " ";
  open(words);
  html->top = 2000;
  snapshot();
  // Held across the change of width, so rewrapping has to move the existing blocks and not create
  // new ones.
  const Block *first = html->blocks[html->first_visible].get();
  win->size(400, 700);
  snapshot();
  EXPECT_EQ(html->layout_w, 400);
  EXPECT_EQ(html->top, first->y - first->ascent) << "the line being read stays in view";
  // Narrower lines make more of them, so the same block now lies further down the document.
  EXPECT_GT(html->top, 2000);
}

// After End, a wider window (fewer lines) or a taller one still shows the
// document down to its end: the view is never left half blank.
TEST_F(Viewer, ResizingAtTheEndKeepsTheViewFull) {
  std::string words;
  for (int i = 0; i < 3000; i++)
    words += "word" + std::to_string(i) + " ";
  struct {
    // In turn: wider, taller, and both at once. Each leaves the old top past the new end of the
    // document.
    int w0, h0, w1, h1;
  } cases[] = {{400, 700, 760, 700}, {760, 400, 760, 700}, {400, 400, 760, 700}};
  for (const auto &c : cases) {
    open(words, c.w0, c.h0);
    key(FL_End);
    snapshot();
    win->size(c.w1, c.h1);
    auto img = snapshot();
    EXPECT_EQ(html->top, html->doc_h - c.h1) << c.w0 << "x" << c.h0;
    EXPECT_TRUE(has(*img, 0, c.h1 - 60, c.w1, c.h1, dark)) << c.w0 << "x" << c.h0;
  }
}

// A document ending inside a line shows that line after End.
TEST_F(Viewer, EndShowsTheLastLine) {
  open(lines(100) + "last");
  key(FL_End);
  auto img = snapshot();
  const Block &last = *html->blocks.back();
  // Both are turned from document into window coordinates by taking off top.
  const int top = last.y - last.ascent - html->top, baseline = last.y - html->top;
  EXPECT_GE(top, 0);
  EXPECT_LE(baseline, 700) << "as far down as a last line that ends with a break";
  EXPECT_TRUE(has(*img, last.x, top, last.x + last.w, baseline, dark));
}

// The link under the pointer is looked for again after every scroll and at
// a press, not only when the pointer moves.
TEST_F(Viewer, TheLinkUnderThePointerIsFoundAfterEveryScroll) {
  open("<a href=#far>jump</a><br>" + lines(100) + "<a name=far></a>target<br>" + lines(100));
  snapshot();
  const Block &link = *html->blocks[0];
  const int px = link.x + 3, py = link.y - 5;
  at(FL_MOVE, px, py);
  ASSERT_EQ(html->hover, &link);
  // No pointer position is sent with the wheel: the viewer has to look again at the place left by
  // the last at().
  wheel(1);
  EXPECT_EQ(html->hover, nullptr) << "the wheel took the link from under the pointer";
  press(px, py);
  EXPECT_EQ(html->top, 20) << "a press there follows nothing";
  at(FL_RELEASE, px, py);
  key(FL_Up);
  EXPECT_EQ(html->hover, &link) << "back under the pointer without a move";
  press(px, py);
  EXPECT_GT(html->top, 1000) << "and followed";
  at(FL_RELEASE, px, py);
  key(FL_Home);
  EXPECT_EQ(html->hover, &link);
  // A press on the scroll bar is away from the link, whatever was hovered.
  const Lift l = html->lift(700);
  // The pointer is now at x = 755, so the link under the old position must be let go although no
  // move event came.
  press(755, l.pos + 5);
  EXPECT_EQ(html->hover, nullptr);
  EXPECT_EQ(html->top, 0);
  at(FL_DRAG, 755, l.pos + 105, FL_BUTTON1);
  EXPECT_EQ(html->hover, nullptr);
  EXPECT_GT(html->top, 0);
  at(FL_RELEASE, 755, l.pos + 105);
}

TEST_F(Viewer, PressingOnTheLiftAloneDoesNotScroll) {
  open(lines(300));
  // The start, the middle and the end. A lift pixel stands for more than two document pixels here,
  // so working top out again from the lift's position could shift the view; a press alone must
  // leave it exact.
  for (int top : {0, 1000, html->doc_h - 700}) {
    html->top = top;
    snapshot();
    const Lift l = html->lift(700);
    press(755, l.pos + l.drawn / 2);
    EXPECT_EQ(lift_highlight, 2);
    EXPECT_EQ(html->top, top);
    at(FL_RELEASE, 755, l.pos + l.drawn / 2);
  }
}

TEST(ManualWindow, OpensOnceWithTheManual) {
  show_manual_cb(nullptr, nullptr);
  Fl::check();
  Fl_Window *win = nullptr;
  int count = 0;
  // FLTK's list holds the windows now shown, so the count also reveals a second copy.
  for (Fl_Window *w = Fl::first_window(); w; w = Fl::next_window(w))
    if (std::string(w->label()) == "Torvane Documentation") {
      win = w;
      count++;
    }
  ASSERT_NE(win, nullptr);
  EXPECT_EQ(count, 1);
  EXPECT_EQ(win->w(), 760);
  EXPECT_EQ(win->h(), 700);
  EXPECT_STREQ(win->xclass(), "Torvane");
  auto *html = dynamic_cast<WixHTML *>(win->resizable());
  ASSERT_NE(html, nullptr);
  EXPECT_EQ(html->x(), 0);
  EXPECT_EQ(html->w(), 760);
  EXPECT_GT(html->nblocks(), 1000);
  // In the order of the pictures in the manual. An image stands on the baseline, so its ascent is
  // its full height. The search stops comparing after seven, and the count at the end catches a
  // missing one.
  struct {
    const char *name;
    int w, h;
  } pictures[] = {{"main-window", 669, 729},
                  {"detail", 514, 351},
                  {"curves-window", 700, 400},
                  {"curves-log-r", 640, 350},
                  {"settings", 688, 393},
                  {"curves-band", 700, 400},
                  {"sliders", 673, 37}};
  int n = 0;
  for (const auto &b : html->blocks)
    if (b->kind == K_IMG && n < 7) {
      EXPECT_EQ(b->w, pictures[n].w) << pictures[n].name;
      EXPECT_EQ(b->ascent, pictures[n].h) << pictures[n].name;
      n++;
    }
  EXPECT_EQ(n, 7);

  // Escape closes it; the next call shows it as it was.
  html->top = 1234;
  Fl::focus(html);
  Fl::e_keysym = FL_Escape;
  Fl::e_state = 0;
  // Sent through FLTK and not straight to the widget, unlike key(): the viewer refuses Escape and
  // the window then closes itself.
  Fl::handle(FL_KEYDOWN, win);
  Fl::check();
  EXPECT_FALSE(win->shown());
  show_manual_cb(nullptr, nullptr);
  Fl::check();
  EXPECT_TRUE(win->shown());
  // Closing hides the window without destroying it, so html is still valid and has kept its scroll
  // position.
  EXPECT_EQ(html->top, 1234);
  win->hide();
  Fl::check();
}

} // namespace
