// The play and the film: the day slider moving by itself, and the days
// written as an animated GIF or an MP4 that decode to the map as drawn.
#include <gtest/gtest.h>

#include <gif_lib.h>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <FL/fl_ask.H>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/animation.h"
#include "app/commands.h"
#include "app/ensemble.h"
#include "app/play.h"
#include "app/results.h"
#include "app_test_support.h"
#include "scratch_files.h"
#include "views/film_writer.h"
#include "views/map_widget.h"

namespace {

// Both the play and the export move the slider, whose value is a double, so the tests read the day
// from it, cut to a whole number.
int shown_day() { return static_cast<int>(app()->day_slider->value()); }

// Runs the event loop until `done` or about ten seconds have passed.
template <typename Done> bool wait_for(Done done) {
  // The condition is asked before each turn, so one that already holds returns without waiting. A
  // turn ends early when an event arrives, so the 1000 turns can take less than ten seconds.
  for (int i = 0; i < 1000 && !done(); ++i)
    Fl::wait(0.01);
  // Asked once more, so that a change during the last turn still counts and a timeout comes back
  // as false.
  return done();
}

// A short deterministic run: the films stay small and quick.
void short_run(int days) {
  UData *ud = app();
  pick("&Simulation/&Deterministic ");
  // Range, last day and shown day all become `days`: a play then begins from the end, and an
  // export covers day 0 to `days`, 41 days for 40.
  ud->day_slider->maximum(days);
  ud->last_day = days;
  ud->day_slider->value(days);
  show_results(ud, days);
}

// The GIF's frames composed as a viewer shows them, and their delays.
struct DecodedGif {
  int w = 0, h = 0, frames = 0;
  std::vector<int> delays;
  std::vector<unsigned> last; // the last frame, 0xRRGGBB
};

// A file that cannot be read gives 0 frames, so check the frame count before indexing `delays` or
// `last`.
DecodedGif decode_gif(const std::string &path) {
  DecodedGif out;
  int err = 0;
  GifFileType *gif = DGifOpenFileName(path.c_str(), &err);
  if (!gif || DGifSlurp(gif) != GIF_OK)
    return out;
  out.w = gif->SWidth;
  out.h = gif->SHeight;
  out.frames = gif->ImageCount;
  // The canvas is kept from frame to frame: where a later frame is transparent, the colour drawn
  // before it stays.
  out.last.assign(static_cast<size_t>(out.w) * out.h, 0);
  const ColorMapObject *map = gif->SColorMap;
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage &im = gif->SavedImages[i];
    GraphicsControlBlock gcb;
    // The delay is in hundredths of a second. The transparent index is -1 when a frame has none,
    // which no raster byte equals.
    DGifSavedExtensionToGCB(gif, i, &gcb);
    out.delays.push_back(gcb.DelayTime);
    const GifImageDesc &d = im.ImageDesc;
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x) {
        const int v = im.RasterBits[y * d.Width + x];
        if (v == gcb.TransparentColor)
          continue;
        const GifColorType c = map->Colors[v];
        // A frame may cover only part of the screen. On a screen 100 wide, pixel (2, 1) of a frame
        // at left 10, top 5 lands at (1 + 5) * 100 + 2 + 10 = 612.
        out.last[static_cast<size_t>(y + d.Top) * out.w + x + d.Left] =
            c.Red << 16 | c.Green << 8 | c.Blue;
      }
  }
  DGifCloseFile(gif, &err);
  return out;
}

struct DecodedVideo {
  int w = 0, h = 0, frames = 0;
  AVCodecID codec = AV_CODEC_ID_NONE;
  double seconds = 0;
  double shown_until = 0; ///< seconds: the latest end of a frame's time on screen
};

// Packets are counted as frames without decoding their pictures. A file that does not open, or
// does not hold exactly one stream, leaves 0 frames.
DecodedVideo decode_mp4(const std::string &path) {
  DecodedVideo out;
  AVFormatContext *f = nullptr;
  if (avformat_open_input(&f, path.c_str(), nullptr, nullptr) < 0)
    return out;
  if (avformat_find_stream_info(f, nullptr) >= 0 && f->nb_streams == 1) {
    const AVStream *s = f->streams[0];
    out.w = s->codecpar->width;
    out.h = s->codecpar->height;
    out.codec = s->codecpar->codec_id;
    out.seconds = f->duration / static_cast<double>(AV_TIME_BASE);
    AVPacket *p = av_packet_alloc();
    while (av_read_frame(f, p) >= 0) {
      ++out.frames;
      // Packets come in decoding order, which can differ from the order of showing, hence the
      // maximum and not simply the last packet's end.
      out.shown_until = std::max(out.shown_until, (p->pts + p->duration) * av_q2d(s->time_base));
      av_packet_unref(p);
    }
    av_packet_free(&p);
  }
  avformat_close_input(&f);
  return out;
}

// The film of a 40-day run written under `name` and read back.
DecodedVideo exported_mp4(const char *name) {
  short_run(40);
  ScratchDir dir;
  // EXPECT, because ASSERT needs a function that returns void. After a failed export the caller's
  // checks meet the zeros of decode_mp4.
  EXPECT_EQ(export_animation(app(), (dir / name).c_str()), FilmOutcome::saved);
  return decode_mp4(dir / name);
}

} // namespace

TEST(Play, AdvancesToTheLastDayAndStops) {
  UData *ud = app();
  pick("&Simulation/&Restart");
  pick("&View/Play speed/40 days a second");
  EXPECT_EQ(play_speed(), 40);
  short_run(30);
  // From the last day the play starts over at day 0.
  pick("&View/&Play");
  EXPECT_TRUE(playing());
  EXPECT_EQ(shown_day(), 0);
  ASSERT_TRUE(wait_for([] { return !playing(); }));
  EXPECT_EQ(shown_day(), 30);
  EXPECT_NE(std::string(ud->map->heading).find("Simulation"), std::string::npos);
  // Later tests count on 10 days a second, for example for the GIF delays and the 128 frames of
  // the MP4.
  pick("&View/Play speed/10 days a second");
}

TEST(Play, SpaceAgainPausesWhereItIs) {
  short_run(200);
  app()->day_slider->value(20);
  pick("&View/&Play");
  ASSERT_TRUE(wait_for([] { return shown_day() >= 22; }));
  pick("&View/&Play");
  EXPECT_FALSE(playing());
  const int paused = shown_day();
  // Up to 0.3 s, in which a play still going at 10 days a second would move the slider by about
  // three days.
  for (int i = 0; i < 30; ++i)
    Fl::wait(0.01);
  EXPECT_EQ(shown_day(), paused);
  EXPECT_LT(paused, 200);
}

TEST(Play, StopsForTheUserTheResultsAndModalWindows) {
  UData *ud = app();
  struct Case {
    const char *what;
    void (*interrupt)(UData *);
  };
  const Case cases[] = {
      {"slider moved by the user",
       [](UData *u) {
         u->day_slider->value(5);
         // Setting a value in FLTK does not run the callback, so it is called by hand to stand for
         // the user's move.
         u->day_slider->do_callback();
       }},
      {"restart", [](UData *u) { restart_cb(nullptr, u); }},
      {"real stats", [](UData *u) { real_stats_cb(nullptr, u); }},
      {"a modal window",
       [](UData *) {
         // fl_message returns only when its window closes, so the timer that hides the window has
         // to be set before it.
         Fl::add_timeout(0.3, [](void *) {
           for (Fl_Window *w = Fl::first_window(); w; w = Fl::next_window(w))
             if (w->modal()) {
               w->hide();
               return;
             }
         });
         fl_message("modal");
       }},
  };
  for (const Case &c : cases) {
    short_run(200);
    // From day 0 the 200 days take about 20 s, so a play found stopped after 0.2 s was interrupted
    // and did not just reach its end.
    ud->day_slider->value(0);
    pick("&View/&Play");
    ASSERT_TRUE(playing()) << c.what;
    c.interrupt(ud);
    Fl::wait(0.2);
    EXPECT_FALSE(playing()) << c.what;
  }
}

TEST(Film, FramesOfADayKeepThePaceAtEverySpeed) {
  // The film has 25 frames a second, so the total is days * 25 / speed, rounded up: 100 * 25 / 40
  // = 62.5 gives 63. At that speed some days get no frame.
  const struct {
    int speed, days, frames;
  } cases[] = {{5, 100, 500}, {10, 100, 250}, {20, 100, 125}, {25, 100, 100}, {40, 100, 63}};
  for (const auto &c : cases) {
    int frames = 0;
    for (int d = 0; d < c.days; ++d)
      frames += frames_of_day(d, c.speed);
    EXPECT_EQ(frames, c.frames) << c.speed << " days a second";
  }
}

TEST(Film, GifHoldsEveryDayAndEndsOnTheLastDayAsDrawn) {
  UData *ud = app();
  short_run(40);
  ud->day_slider->value(12);
  ScratchDir dir;
  ASSERT_EQ(export_animation(ud, (dir / "run.gif").c_str()), FilmOutcome::saved);
  EXPECT_EQ(shown_day(), 12) << "the day shown before comes back";
  const DecodedGif gif = decode_gif(dir / "run.gif");
  ASSERT_EQ(gif.frames, 41);
  EXPECT_EQ(gif.w, ud->map->w());
  EXPECT_EQ(gif.h, ud->map->h());
  // 10 days a second, the last day held a second more.
  EXPECT_EQ(gif.delays[0], 10);
  EXPECT_EQ(gif.delays[40], 110);
  // The export put day 12 back, so day 40 has to be shown again before the map is compared with
  // the last frame.
  show_results(ud, 40);
  const Pixels drawn = draw_offscreen(ud->map);
  long far = 0;
  for (int y = 0; y < drawn.h; ++y)
    for (int x = 0; x < drawn.w; ++x) {
      const unsigned a = drawn.at(x, y), b = gif.last[static_cast<size_t>(y) * gif.w + x];
      for (int shift : {0, 8, 16})
        far += std::abs(static_cast<int>((a >> shift & 0xff)) - static_cast<int>(b >> shift & 0xff)) > 48;
    }
  // Counts channels, up to three a pixel, that differ by more than 48 of 255, which leaves room
  // for the GIF's limited palette. A map of 800 by 600 may have fewer than 2400 of them.
  EXPECT_LT(far, drawn.w * drawn.h / 200) << "channels far from the map as drawn";
}

TEST(Film, Mp4IsH264At25FramesASecond) {
  UData *ud = app();
  const DecodedVideo v = exported_mp4("run.MP4");
  EXPECT_EQ(v.codec, AV_CODEC_ID_H264);
  // Clearing the lowest bit rounds down to an even size, 641 to 640, as H.264 with the usual 4:2:0
  // colour needs.
  EXPECT_EQ(v.w, ud->map->w() & ~1);
  EXPECT_EQ(v.h, ud->map->h() & ~1);
  // 41 days at 10 a second: 102.5 frames, rounded up, then a second held.
  EXPECT_EQ(v.frames, 103 + 25);
  EXPECT_NEAR(v.seconds, 128 / 25.0, 0.05);
}

TEST(Film, Mp4ShowsItsLastFrameForAFrameLength) {
  const DecodedVideo v = exported_mp4("run.mp4");
  ASSERT_EQ(v.frames, 128);
  // Without a duration on the last packet the film would end at 127 / 25 = 5.08 s instead of 5.12
  // s, a gap the 0.05 tolerance of the test above lets through.
  EXPECT_NEAR(v.shown_until, 128 / 25.0, 1e-6);
  EXPECT_NEAR(v.seconds, 128 / 25.0, 1e-3);
}

TEST(Film, CancelAndFailuresLeaveNoFile) {
  UData *ud = app();
  short_run(200);
  ScratchDir dir;
  // Fires while the export is at work, which therefore has to keep the event loop turning; 200
  // days keep it busy long enough.
  Fl::add_timeout(0.05, [](void *) { cancel_animation(); });
  EXPECT_EQ(export_animation(ud, (dir / "run.gif").c_str()), FilmOutcome::cancelled);
  EXPECT_TRUE(dir.names().empty());

  FilmOutcome outcome = FilmOutcome::saved;
  std::string told = alert_shown_by([&] { outcome = export_animation(ud, (dir / "run.avi").c_str()); });
  EXPECT_EQ(outcome, FilmOutcome::failed);
  EXPECT_NE(told.find(".gif or .mp4"), std::string::npos) << told;
  told = alert_shown_by(
      [&] { outcome = export_animation(ud, (dir / "missing/run.mp4").c_str()); });
  EXPECT_EQ(outcome, FilmOutcome::failed);
  EXPECT_NE(told.find("Export animation:"), std::string::npos) << told;
  EXPECT_TRUE(dir.names().empty());
}

TEST(Film, NothingShownIsToldBeforeTheFileChooser) {
  UData *ud = app();
  ASSERT_FALSE(ud->has_run);
  // Were the chooser opened, it would wait for a name here.
  const std::string told = alert_shown_by([&] { animation_export_cb(nullptr, ud); });
  EXPECT_NE(told.find("no days shown"), std::string::npos) << told;
}

TEST(Film, DuringAnEnsembleTheReasonIsTheEnsemble) {
  UData *ud = app();
  short_run(40);
  // Days are already shown by now, so the refusal can only be about the ensemble and not about
  // having nothing to export.
  start_ensemble(ud, 100);
  ASSERT_TRUE(ensemble_running());
  const std::string told = alert_shown_by([&] { animation_export_cb(nullptr, ud); });
  EXPECT_NE(told.find("an ensemble is being made"), std::string::npos) << told;
  cancel_ensemble(ud);
  EXPECT_TRUE(wait_for([] { return !ensemble_running(); }));
}

TEST(Film, AFileSizeLimitIsToldInTheSystemsWords) {
  UData *ud = app();
  short_run(40);
  for (const char *name : {"run.gif", "run.mp4"}) {
    ScratchDir dir;
    std::string told;
    {
      // The limit ends with this block, before the checks, so that it does not touch what the test
      // writes afterwards.
      WriteLimit limit(4096);
      told = alert_shown_by(
          [&] { EXPECT_EQ(export_animation(ud, (dir / name).c_str()), FilmOutcome::failed); });
    }
    EXPECT_NE(told.find("File too large"), std::string::npos) << name << ": " << told;
    EXPECT_TRUE(dir.names().empty()) << name;
  }
}
