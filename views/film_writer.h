// A film of the map, one picture a day, written as it is drawn.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "views/offscreen_rgb.h"

/// Takes the days' pictures in order and writes them into an open file.
class FilmWriter {
public:
  virtual ~FilmWriter() = default;
  /// Adds the picture of the next day (all pictures the same size); "" or why it failed.
  virtual std::string add_day(const RgbImage &picture) = 0;
  /// Writes what is left (the last day is held a second); "" or why it failed.
  virtual std::string finish() = 0;
};

/// Seconds the last day stays on screen at the end of a film.
constexpr int FILM_LAST_DAY_HOLD = 1;

/// An animated GIF of w x h pixels, looping, days_a_second pictures a second,
/// with a palette made from `samples` (pictures showing the colours in use).
std::unique_ptr<FilmWriter> make_gif_writer(FILE *f, int w, int h, int days_a_second,
                                            const std::vector<const RgbImage *> &samples);

/// An H.264 MP4 video of 25 frames a second showing days_a_second days a
/// second (odd sizes lose their last column or row). Null with `why` set
/// when the encoder cannot be set up.
std::unique_ptr<FilmWriter> make_mp4_writer(FILE *f, int w, int h, int days_a_second,
                                            std::string *why);

/// Frames of a 25 frames-a-second film that show day `day` (0-based) at
/// days_a_second: those whose start falls in the day. Zero when the film
/// goes faster than its frames.
int frames_of_day(int day, int days_a_second);
