// Snapshots drawn offscreen whatever the screen shows, saved without ever
// destroying the file they replace.
#include <gtest/gtest.h>

#include <png.h>

#include <string>
#include <vector>

#include "app/commands.h"
#include "app_test_support.h"
#include "scratch_files.h"
#include "views/map_widget.h"

namespace {

// A decoded picture with three bytes a pixel and no padding between rows. The sizes stay 0 if the
// file could not be read.
struct Png {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
};

Png read_png(const std::string &path) {
  Png out;
  png_image image = {};
  // libpng's simplified API needs the version set before the first call.
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str()))
    return out;
  // The format must be set before PNG_IMAGE_SIZE, which computes the buffer size from it.
  image.format = PNG_FORMAT_RGB;
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
    out.w = static_cast<int>(image.width);
    out.h = static_cast<int>(image.height);
  }
  return out;
}

} // namespace

TEST(SnapshotFiles, ZoomedPastTheScreenTheWholeViewIsSaved) {
  UData *ud = app();
  pick("&Simulation/&Restart");
  for (int k = 0; k < 5; ++k)
    zoom_in_cb(nullptr, ud);
  settle();
  // Without this overhang, a snapshot copied from the screen could pass the test too.
  ASSERT_GT(ud->window->y() + ud->map->y() + ud->map->h(), Fl::h())
      << "the view must pass the screen";
  ScratchDir dir;
  ASSERT_TRUE(save_snapshot(ud, (dir / "big.png").c_str(), true));
  const Png png = read_png(dir / "big.png");
  EXPECT_EQ(png.w, ud->map->w());
  ASSERT_EQ(png.h, ud->map->h());
  // A row counts as black only if all its bytes are 0; the inner loop stops at the first other
  // byte.
  int black_rows = 0;
  for (int y = 0; y < png.h; ++y) {
    bool black = true;
    for (int i = 0; i < png.w * 3 && black; ++i)
      black = png.rgb[static_cast<size_t>(y) * png.w * 3 + i] == 0;
    black_rows += black;
  }
  EXPECT_EQ(black_rows, 0);
  // The last row is the view's background.
  const size_t last = static_cast<size_t>(png.h - 1) * png.w * 3;
  EXPECT_EQ(png.rgb[last], 0xdf);
  EXPECT_EQ(png.rgb[last + 1], 0xd8);
  EXPECT_EQ(png.rgb[last + 2], 0xd0);
  // An ASSERT that fails above ends the test before this line and leaves the map zoomed in.
  zoom_reset_cb(nullptr, ud);
}

TEST(SnapshotFiles, ASaveThatFailsKeepsTheOldPictureAndTellsWhy) {
  UData *ud = app();
  ScratchDir dir;
  for (const bool as_png : {true, false}) {
    const std::string path = dir / (as_png ? "map.png" : "map.jpg");
    ASSERT_TRUE(save_snapshot(ud, path.c_str(), as_png));
    const std::string old_picture = read_text(path);
    // The picture must be well above the 4096 bytes allowed below, or the second save would not
    // reach the limit.
    ASSERT_GT(old_picture.size(), 10000u);
    std::string shown;
    testing::internal::CaptureStderr();
    {
      // The limit holds for the whole process, so the block ends it before the captured stderr is
      // read and the next picture is saved.
      WriteLimit full(4096);
      shown = alert_shown_by([&] { EXPECT_FALSE(save_snapshot(ud, path.c_str(), as_png)); });
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("Could not save " + path + ": "), std::string::npos) << shown;
    // This is the system's text for EFBIG, the error of a write past the limit.
    EXPECT_NE(shown.find("File too large"), std::string::npos) << shown;
    EXPECT_NE(err.find("Could not save " + path + ": "), std::string::npos) << err;
    EXPECT_EQ(read_text(path), old_picture);
    // The failed save may leave no partial file behind: the folder holds map.png after the first
    // round and map.jpg as well after the second.
    EXPECT_EQ(dir.names().size(), as_png ? 1u : 2u);
  }
  // The folder "no" is never made, so this save fails for want of a directory rather than of
  // space.
  const std::string nowhere = dir / "no/folder.png";
  testing::internal::CaptureStderr();
  const std::string shown =
      alert_shown_by([&] { EXPECT_FALSE(save_snapshot(ud, nowhere.c_str(), true)); });
  testing::internal::GetCapturedStderr();
  EXPECT_NE(shown.find("Could not save " + nowhere + ": No such file or directory"),
            std::string::npos)
      << shown;
}
