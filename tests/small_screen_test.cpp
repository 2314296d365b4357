// Run by small_screen.sh on an X server of a chosen size: the window starts
// at the largest zoom step that fits the screen, as the zoom commands size it.
#include <gtest/gtest.h>

#include <FL/Fl_SVG_Image.H>
#include <FL/platform.H>

#include "app/zoom.h"
#include "app_test_support.h"
#include "views/map_widget.h"

TEST(SmallScreen, StartsAtTheLargestStepThatFits) {
  struct Case {
    int screen_w, screen_h, map_size;
  };
  const Case cases[] = {{1366, 768, 661}, {1024, 768, 661}, {800, 600, 497}, {1600, 1200, 825}};
  fl_open_display();
  const Case *c = nullptr;
  for (const Case &k : cases)
    if (k.screen_w == Fl::w() && k.screen_h == Fl::h())
      c = &k;
  ASSERT_NE(c, nullptr) << "no case for a " << Fl::w() << "x" << Fl::h() << " screen";

  UData *ud = app();
  settle();
  EXPECT_EQ(ud->map_size, c->map_size);
  EXPECT_EQ(ud->map->fontsize, zoom_fontsize(c->map_size));
  const int width = c->map_size == DEFAULT_MAP ? 822 : c->map_size;
  EXPECT_EQ(ud->width, width);
  EXPECT_EQ(ud->height, c->map_size + 43);
  EXPECT_EQ(ud->window->w(), width);
  EXPECT_EQ(ud->window->h(), c->map_size + 43);
  EXPECT_LE(ud->window->h(), Fl::h());
  // The drawing is rendered for the new size, and no zoom indicator shows.
  EXPECT_LE(ud->svg->h(), c->map_size);
  int shown = 0;
  for (Fl_Window *w = Fl::first_window(); w; w = Fl::next_window(w))
    shown += w->shown() && w->visible();
  EXPECT_EQ(shown, 1);

  // The zoom commands go on from there.
  pick("&View/Zoom &In");
  EXPECT_EQ(ud->map_size, c->map_size + ZOOM_STEP);
  pick("&View/Reset &zoom");
  EXPECT_EQ(ud->map_size, DEFAULT_MAP);
}
