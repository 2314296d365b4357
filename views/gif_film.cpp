// Animated GIF through giflib: one global palette, the first picture whole,
// then each day only the rectangle that changed, its unchanged pixels
// transparent, drawn over the day before. Days on the map differ by a few
// discs and the heading, so a day costs a few kilobytes.
#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "i18n/i18n.h"
#include "views/film_palette.h"
#include "views/film_writer.h"

namespace {

// giflib's words for an error code, which it may not have.
std::string reason(int code) {
  const char *text = GifErrorString(code);
  return text ? text : _("the GIF could not be written");
}

// The open file, and the system's reason when a write into it fell short:
// giflib only knows that it failed.
struct Sink {
  FILE *f;
  int error = 0;
};

int write_out(GifFileType *gif, const GifByteType *bytes, int n) {
  Sink *sink = static_cast<Sink *>(gif->UserData);
  errno = 0;
  const size_t written = std::fwrite(bytes, 1, static_cast<size_t>(n), sink->f);
  if (written != static_cast<size_t>(n) && sink->error == 0)
    sink->error = errno ? errno : EIO;
  return static_cast<int>(written);
}

class GifFilm : public FilmWriter {
public:
  GifFilm(FILE *f, int w, int h, int days_a_second, const std::vector<const RgbImage *> &samples)
      : w_(w), h_(h), days_a_second_(days_a_second), palette_(make_film_palette(samples)),
        mapper_(palette_), shown_(static_cast<size_t>(w) * h, 0), pending_(shown_.size()),
        sink_{f} {
    int err = 0;
    gif_ = EGifOpen(&sink_, write_out, &err);
    if (!gif_) {
      error_ = reason(err);
      return;
    }
    GifColorType colours[FilmPalette::SIZE];
    for (int i = 0; i < FilmPalette::SIZE; ++i)
      colours[i] = {palette_.rgb[i][0], palette_.rgb[i][1], palette_.rgb[i][2]};
    ColorMapObject *map = GifMakeMapObject(FilmPalette::SIZE, colours);
    const bool ok = map && EGifPutScreenDesc(gif_, w, h, 8, 0, map) == GIF_OK && loop_forever();
    GifFreeMapObject(map);
    if (!ok)
      fail();
  }

  ~GifFilm() override {
    if (gif_)
      EGifCloseFile(gif_, nullptr);
  }

  std::string add_day(const RgbImage &picture) override {
    if (!error_.empty())
      return error_;
    if (picture.w != w_ || picture.h != h_)
      return _("the pictures changed size");
    // The previous day is written now that its successor shows it is not the last.
    if (days_ > 0 && !put_pending(next_delay()))
      return error_;
    const unsigned char *p = picture.rgb.data();
    for (size_t i = 0; i < pending_.size(); ++i, p += 3)
      pending_[i] = mapper_.index(p[0], p[1], p[2]);
    ++days_;
    return "";
  }

  std::string finish() override {
    if (!error_.empty())
      return error_;
    if (days_ > 0 && !put_pending(next_delay() + 100 * FILM_LAST_DAY_HOLD))
      return error_;
    int err = 0;
    const int status = EGifCloseFile(gif_, &err);
    gif_ = nullptr;
    return status == GIF_OK ? "" : why(err);
  }

private:
  bool loop_forever() {
    static const GifByteType netscape[] = "NETSCAPE2.0";
    static const GifByteType forever[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif_, 11, netscape) == GIF_OK &&
           EGifPutExtensionBlock(gif_, 3, forever) == GIF_OK &&
           EGifPutExtensionTrailer(gif_) == GIF_OK;
  }

  // Hundredths of a second until the next day, rounded so that the days
  // keep their pace even when a day is not a whole number of them.
  int next_delay() {
    const int end = (written_ + 1) * 100 / days_a_second_;
    const int start = written_ * 100 / days_a_second_;
    return end - start;
  }

  bool put_pending(int delay) {
    int x0 = w_, y0 = h_, x1 = -1, y1 = -1;
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const size_t i = static_cast<size_t>(y) * w_ + x;
        if (written_ == 0 || pending_[i] != shown_[i]) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
      }
    // A day like the one before still takes its time: one unchanged pixel.
    if (x1 < 0)
      x0 = x1 = y0 = y1 = 0;
    GraphicsControlBlock gcb = {};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.DelayTime = delay;
    gcb.TransparentColor = written_ == 0 ? NO_TRANSPARENT_COLOR : FilmPalette::TRANSPARENT;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    const int rw = x1 - x0 + 1;
    std::vector<GifPixelType> line(static_cast<size_t>(rw));
    bool ok = EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
              EGifPutImageDesc(gif_, x0, y0, rw, y1 - y0 + 1, false, nullptr) == GIF_OK;
    for (int y = y0; ok && y <= y1; ++y) {
      const size_t row = static_cast<size_t>(y) * w_;
      for (int x = x0; x <= x1; ++x) {
        const unsigned char v = pending_[row + x];
        line[x - x0] = written_ > 0 && v == shown_[row + x] ? FilmPalette::TRANSPARENT : v;
      }
      ok = EGifPutLine(gif_, line.data(), rw) == GIF_OK;
    }
    if (!ok)
      return fail();
    std::swap(shown_, pending_);
    ++written_;
    return true;
  }

  bool fail() {
    error_ = why(gif_->Error);
    return false;
  }

  std::string why(int code) const {
    const bool write = code == E_GIF_ERR_WRITE_FAILED || code == E_GIF_ERR_DISK_IS_FULL;
    return write && sink_.error ? std::strerror(sink_.error) : reason(code);
  }

  int w_, h_, days_a_second_;
  FilmPalette palette_;
  PaletteMapper mapper_;
  std::vector<unsigned char> shown_;   // the picture as the viewer has it so far
  std::vector<unsigned char> pending_; // the latest day, not written yet
  Sink sink_;
  GifFileType *gif_ = nullptr;
  int days_ = 0, written_ = 0;
  std::string error_;
};

} // namespace

std::unique_ptr<FilmWriter> make_gif_writer(FILE *f, int w, int h, int days_a_second,
                                            const std::vector<const RgbImage *> &samples) {
  return std::make_unique<GifFilm>(f, w, h, days_a_second, samples);
}
