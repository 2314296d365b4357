/*
 * Drives the application's window through menu picks, a key shortcut and direct callbacks, and
 * checks zooming, the zoom indicator, saved snapshots and the about box. Tests that need the
 * window get it from app() and read the outcome from the UData it returns or from FLTK's list of
 * shown windows. Snapshots are decoded again with libpng and libjpeg and compared with pixels read
 * from the screen. Window state carries on from step to step within a test, so the order of the
 * zoom calls matters.
 */
#include <gtest/gtest.h>

#include <FL/Fl_Box.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_SVG_Image.H>
#include <FL/fl_draw.H>

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/commands.h"
#include "app/zoom.h"
#include "app_test_support.h"
#include "views/image_writers.h"
#include "views/map_widget.h"

namespace {

// Finds the indicator by its window class. FLTK lists only windows that are shown, so the result
// is null before the first zoom step and again once the indicator has hidden.
Fl_Window *indicator() {
  for (Fl_Window *w = Fl::first_window(); w; w = Fl::next_window(w))
    if (w->xclass() && std::string(w->xclass()) == "nodec")
      return w;
  return nullptr;
}

// Gives an empty string when no indicator is showing, so a missing one fails a comparison rather
// than crashing.
std::string indicator_text() {
  Fl_Window *w = indicator();
  return w && w->visible() ? static_cast<Fl_Box *>(w->child(0))->label() : "";
}

std::vector<unsigned char> window_pixels(UData *ud) {
  settle();
  // fl_read_image() reads from the current window, so this has to come first.
  ud->window->make_current();
  // Given a null buffer, fl_read_image() allocates one with new[], which the caller must release.
  // Without an alpha argument it holds 3 bytes per pixel.
  uchar *rgb = fl_read_image(nullptr, ud->map->x(), ud->map->y(), ud->map->w(), ud->map->h());
  std::vector<unsigned char> v(rgb, rgb + ud->map->w() * ud->map->h() * 3);
  delete[] rgb;
  return v;
}

} // namespace

TEST(Zoom, StepsLimitsAndFontSizes) {
  UData *ud = app();
  // A step is 82 pixels on the normal 825: 825 + 5 x 82 = 1235 is the upper limit and 825 - 5 x 82
  // = 415 the lower one.
  const int sizes[] = {907, 989, 1071, 1153, 1235};
  const char *shown[] = {"110 %", "120 %", "130 %", "140 %", "150 %"};
  for (int k = 0; k < 5; ++k) {
    pick("&View/Zoom &In");
    EXPECT_EQ(ud->map_size, sizes[k]);
    EXPECT_EQ(indicator_text(), shown[k]);
  }
  // The font follows the map and is cut to an integer: 13 x 1235 / 825 = 19.46 gives 19, and 13 x
  // 415 / 825 = 6.54 gives 6.
  EXPECT_EQ(ud->map->fontsize, 19);
  EXPECT_EQ(ud->window->w(), 1235);
  EXPECT_EQ(ud->window->h(), 1235 + 43);
  // A sixth step, past the limit, must change nothing.
  zoom_in_cb(nullptr, ud);
  EXPECT_EQ(ud->map_size, 1235);

  pick("&View/Reset &zoom");
  EXPECT_EQ(ud->map_size, 825);
  // Ctrl+= zooms in although no visible entry shows it.
  Fl::e_state = FL_CTRL;
  // test_shortcut() looks at FLTK's current event, so the key press is written into its fields by
  // hand.
  Fl::e_keysym = '=';
  Fl::e_text = const_cast<char *>("=");
  Fl::e_length = 1;
  EXPECT_NE(ud->menubar->test_shortcut(), nullptr); // finds and picks the entry
  EXPECT_EQ(ud->map_size, 907);
  // The state is global; left set, later code would still see Ctrl held down.
  Fl::e_state = 0;
  pick("&View/Reset &zoom");
  EXPECT_EQ(indicator_text(), "100 %");
  for (int k = 0; k < 5; ++k)
    zoom_out_cb(nullptr, ud);
  EXPECT_EQ(ud->map_size, 415);
  EXPECT_EQ(ud->map->fontsize, 6);
  EXPECT_EQ(indicator_text(), "50 %");
  zoom_out_cb(nullptr, ud);
  EXPECT_EQ(ud->map_size, 415);

  // The quarantine rows stay with the zoomed window.
  pick("&Methods/S&oft Quarantine ");
  zoom_in_cb(nullptr, ud);
  // One step up from 415 is 497. The 43 pixels are the part of the window outside the map, and the
  // soft quarantine adds two slider rows.
  EXPECT_EQ(ud->window->h(), 497 + 43 + 2 * ud->slider_h);
  pick("&Methods/&None");
  EXPECT_EQ(ud->window->h(), 497 + 43);
  zoom_reset_cb(nullptr, ud);
  // Back at exactly 13 after passing through 19 and 6, so the rounding does not build up.
  EXPECT_EQ(ud->map->fontsize, 13);
}

TEST(Zoom, TheIndicatorHidesAfterTheLastStepAndTakesNoEvents) {
  UData *ud = app();
  ud->window->take_focus();
  zoom_in_cb(nullptr, ud);
  // The pointer is kept because indicator() can no longer find the window once it has hidden.
  Fl_Window *w = indicator();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->visible());
  // Returning 0 tells FLTK that the event was not used.
  EXPECT_EQ(w->handle(FL_PUSH), 0);
  EXPECT_EQ(w->handle(FL_KEYDOWN), 0);
  EXPECT_TRUE(w->tooltip_window());
  zoom_out_cb(nullptr, ud);
  // Fl::wait() is what runs timeouts and redraws, so a plain sleep would not let the indicator
  // hide. The loop gives it at most about 1.5 seconds.
  for (int i = 0; i < 150 && w->visible(); ++i)
    Fl::wait(0.01);
  EXPECT_FALSE(w->visible());
}

TEST(Snapshot, PngAndJpegHoldTheWindowsPixels) {
  UData *ud = app();
  pick("&Simulation/&Restart");
  // Read once and compared with both files, so the map must not change between here and the second
  // save.
  const std::vector<unsigned char> shown = window_pixels(ud);
  const int W = ud->map->w(), H = ud->map->h();

  FILE *f = std::tmpfile();
  ASSERT_TRUE(ud->map->save_png(f));
  // Saving leaves the position at the end of the file; the decoder has to start from the
  // beginning.
  std::rewind(f);
  png_image image = {};
  // libpng's simplified reader refuses an image whose version is not set; the other fields must
  // start at zero.
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_stdio(&image, f));
  EXPECT_EQ(static_cast<int>(image.width), W);
  EXPECT_EQ(static_cast<int>(image.height), H);
  EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
  std::vector<unsigned char> png(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means rows without padding, the same layout as `shown`, so the vectors can
  // be compared whole. PNG is lossless, hence the exact match.
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, png.data(), 0, nullptr));
  std::fclose(f);
  EXPECT_EQ(png, shown);

  f = std::tmpfile();
  ASSERT_TRUE(ud->map->save_jpg(f));
  std::rewind(f);
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  // Set before jpeg_create_decompress(), which may already report an error through it.
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, f);
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  // The output sizes are valid only after jpeg_start_decompress().
  ASSERT_EQ(static_cast<int>(cinfo.output_width), W);
  ASSERT_EQ(static_cast<int>(cinfo.output_height), H);
  ASSERT_EQ(cinfo.output_components, 3);
  EXPECT_FALSE(cinfo.progressive_mode);
  std::vector<unsigned char> jpg(static_cast<size_t>(W) * H * 3);
  while (cinfo.output_scanline < cinfo.output_height) {
    // The library advances output_scanline as it reads, so the row pointer is worked out anew each
    // time.
    JSAMPROW row = &jpg[cinfo.output_scanline * W * 3];
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(f);
  // JPEG is lossy, so the mean difference per colour value is bounded instead of asking for
  // equality.
  double diff = 0;
  for (size_t i = 0; i < jpg.size(); ++i)
    diff += std::abs(static_cast<int>(jpg[i]) - static_cast<int>(shown[i]));
  // Quality 85 blurs the figures' edges a little; another image would be far off.
  EXPECT_LT(diff / jpg.size(), 8.0);
}

TEST(Snapshot, AFullDiskIsReportedAndTheProgramGoesOn) {
  const unsigned char rgb[4 * 4 * 3] = {};
  for (auto write : {write_png_rgb, write_jpg_rgb}) {
    // On Linux this device opens normally and fails every write with "no space left", so the error
    // appears only once buffered data is flushed.
    FILE *f = std::fopen("/dev/full", "wb");
    ASSERT_NE(f, nullptr);
    // Keeps the expected messages out of the test output; the text is dropped and only the return
    // value is checked.
    testing::internal::CaptureStderr();
    // Large enough to overflow stdio's buffer on the way.
    std::vector<unsigned char> big(300 * 300 * 3);
    // Varied bytes compress badly, so the encoded file stays large: i = 1 gives 7919 >> 3 = 989,
    // stored as 221.
    for (size_t i = 0; i < big.size(); ++i)
      big[i] = static_cast<unsigned char>(i * 7919 >> 3);
    EXPECT_FALSE(write(f, big.data(), 300, 300));
    testing::internal::GetCapturedStderr();
    std::fclose(f);
  }
  FILE *ok = std::tmpfile();
  // A failed write must not leave the writer unusable for the next file.
  EXPECT_TRUE(write_png_rgb(ok, rgb, 4, 4));
  std::fclose(ok);
}

TEST(About, CentredOverTheMainWindowAndClosedByAClick) {
  UData *ud = app();
  ud->window->resize(100, 50, 825, 868);
  settle();
  pick("&Help/&About");
  Fl_Window *about = nullptr;
  for (Fl_Window *w = Fl::first_window(); w; w = Fl::next_window(w))
    if (std::string(w->label() ? w->label() : "") == "About Torvane")
      about = w;
  ASSERT_NE(about, nullptr);
  // 100 + (825 - 320) / 2 = 352, the half pixel being dropped.
  EXPECT_EQ(about->x(), 352);
  EXPECT_EQ(about->y(), 369);
  EXPECT_EQ(about->w(), 320);
  // Asked for again while open, the box must be reused, so the count below stays at 1.
  about_cb(nullptr, ud);
  int abouts = 0;
  for (Fl_Window *w = Fl::first_window(); w; w = Fl::next_window(w))
    abouts += std::string(w->label() ? w->label() : "") == "About Torvane";
  EXPECT_EQ(abouts, 1);
  const Pixels p = draw_offscreen(about->child(0));
  EXPECT_EQ(p.at(2, 2), 0xfffff0u);
  // The click is reported as used and also hides the box.
  EXPECT_EQ(about->child(0)->handle(FL_PUSH), 1);
  EXPECT_FALSE(about->visible());
}
