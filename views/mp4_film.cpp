// H.264 in MP4 through FFmpeg: libswscale turns each day's picture into
// YUV 4:2:0 once, libavcodec encodes it for as many 25 fps frames as the day
// lasts, libavformat writes the MP4 through callbacks into the open file
// (seekable, so the index goes at the end as usual).
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <cerrno>
#include <cstring>

#include "i18n/i18n.h"
#include "views/film_writer.h"

namespace {

constexpr int FPS = 25;
constexpr int IO_BUFFER = 1 << 16;

#if LIBAVFORMAT_VERSION_MAJOR >= 61
int write_out(void *opaque, const uint8_t *buf, int n) {
#else
int write_out(void *opaque, uint8_t *buf, int n) {
#endif
  FILE *f = static_cast<FILE *>(opaque);
  return std::fwrite(buf, 1, static_cast<size_t>(n), f) == static_cast<size_t>(n)
             ? n
             : AVERROR(errno ? errno : EIO);
}

int64_t seek_in(void *opaque, int64_t offset, int whence) {
  FILE *f = static_cast<FILE *>(opaque);
  if (whence == AVSEEK_SIZE)
    return -1;
  if (fseeko(f, static_cast<off_t>(offset), whence & ~AVSEEK_FORCE) != 0)
    return AVERROR(errno);
  return ftello(f);
}

std::string av_reason(const char *what, int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = "";
  av_strerror(code, text, sizeof text);
  return std::string(what) + ": " + text;
}

class Mp4Film : public FilmWriter {
public:
  Mp4Film(FILE *f, int w, int h, int days_a_second)
      : w_(w & ~1), h_(h & ~1), days_a_second_(days_a_second) {
    why_ = open(f);
  }

  ~Mp4Film() override {
    sws_freeContext(sws_);
    av_frame_free(&frame_);
    av_packet_free(&packet_);
    avcodec_free_context(&codec_);
    if (format_) {
      if (format_->pb) {
        av_freep(&format_->pb->buffer);
        avio_context_free(&format_->pb);
      }
      avformat_free_context(format_);
    }
  }

  const std::string &why() const { return why_; }

  std::string add_day(const RgbImage &picture) override {
    if (!why_.empty())
      return why_;
    if (picture.w < w_ || picture.h < h_)
      return _("the pictures changed size");
    int err = av_frame_make_writable(frame_);
    if (err < 0)
      return why_ = av_reason("MP4 frame", err);
    const uint8_t *src[1] = {picture.rgb.data()};
    const int stride[1] = {picture.w * 3};
    sws_scale(sws_, src, stride, 0, h_, frame_->data, frame_->linesize);
    for (int n = frames_of_day(day_, days_a_second_); n > 0; --n)
      if (!send(frame_))
        return why_;
    ++day_;
    return "";
  }

  std::string finish() override {
    if (!why_.empty())
      return why_;
    for (int n = FILM_LAST_DAY_HOLD * FPS; n > 0; --n)
      if (!send(frame_))
        return why_;
    if (!send(nullptr))
      return why_;
    const int err = av_write_trailer(format_);
    if (err < 0)
      return why_ = av_reason("MP4 end", err);
    avio_flush(format_->pb);
    if (format_->pb->error < 0)
      return why_ = av_reason("MP4 end", format_->pb->error);
    return "";
  }

private:
  std::string open(FILE *f) {
    if (w_ < 2 || h_ < 2)
      return _("the map is too small for a video");
    // The encoder's statistics are not the user's business; its errors are told.
    av_log_set_level(AV_LOG_ERROR);
    const AVCodec *h264 = avcodec_find_encoder(AV_CODEC_ID_H264);
    if (!h264)
      return _("this FFmpeg has no H.264 encoder");
    int err = avformat_alloc_output_context2(&format_, nullptr, "mp4", nullptr);
    if (err < 0)
      return av_reason("MP4 format", err);
    unsigned char *buffer = static_cast<unsigned char *>(av_malloc(IO_BUFFER));
    format_->pb = buffer ? avio_alloc_context(buffer, IO_BUFFER, 1, f, nullptr, write_out, seek_in)
                         : nullptr;
    if (!format_->pb) {
      av_free(buffer);
      return _("out of memory for the video");
    }
    AVStream *stream = avformat_new_stream(format_, nullptr);
    codec_ = avcodec_alloc_context3(h264);
    frame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!stream || !codec_ || !frame_ || !packet_)
      return _("out of memory for the video");
    codec_->width = w_;
    codec_->height = h_;
    codec_->time_base = AVRational{1, FPS};
    codec_->framerate = AVRational{FPS, 1};
    codec_->pix_fmt = AV_PIX_FMT_YUV420P;
    codec_->gop_size = 10 * FPS;
    if (format_->oformat->flags & AVFMT_GLOBALHEADER)
      codec_->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    // The map is flat colours that change little from day to day: a fast
    // preset tuned for drawings keeps it sharp and small.
    av_opt_set(codec_->priv_data, "preset", "veryfast", 0);
    av_opt_set(codec_->priv_data, "tune", "animation", 0);
    av_opt_set(codec_->priv_data, "crf", "23", 0);
    if ((err = avcodec_open2(codec_, h264, nullptr)) < 0)
      return av_reason("H.264 encoder", err);
    if ((err = avcodec_parameters_from_context(stream->codecpar, codec_)) < 0)
      return av_reason("H.264 encoder", err);
    stream->time_base = codec_->time_base;
    stream_ = stream;
    frame_->format = codec_->pix_fmt;
    frame_->width = w_;
    frame_->height = h_;
    if ((err = av_frame_get_buffer(frame_, 0)) < 0)
      return av_reason("MP4 frame", err);
    sws_ = sws_getContext(w_, h_, AV_PIX_FMT_RGB24, w_, h_, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                          nullptr, nullptr, nullptr);
    if (!sws_)
      return _("the colour conversion could not be set up");
    if ((err = avformat_write_header(format_, nullptr)) < 0)
      return av_reason("MP4 header", err);
    return "";
  }

  // One frame (null: the end) into the encoder, and its packets into the file.
  bool send(AVFrame *frame) {
    if (frame)
      frame->pts = pts_++;
    int err = avcodec_send_frame(codec_, frame);
    while (err >= 0) {
      err = avcodec_receive_packet(codec_, packet_);
      if (err == AVERROR(EAGAIN) || err == AVERROR_EOF)
        return true;
      if (err < 0)
        break;
      // Every frame lasts one frame time; without it the MP4 gives the last
      // frame none, and players end the film a frame early.
      if (packet_->duration <= 0)
        packet_->duration = 1;
      av_packet_rescale_ts(packet_, codec_->time_base, stream_->time_base);
      packet_->stream_index = stream_->index;
      err = av_interleaved_write_frame(format_, packet_);
    }
    why_ = av_reason("H.264 encoding", err);
    return false;
  }

  int w_, h_, days_a_second_;
  AVFormatContext *format_ = nullptr;
  AVCodecContext *codec_ = nullptr;
  AVStream *stream_ = nullptr;
  AVFrame *frame_ = nullptr;
  AVPacket *packet_ = nullptr;
  SwsContext *sws_ = nullptr;
  int day_ = 0;
  int64_t pts_ = 0;
  std::string why_;
};

} // namespace

int frames_of_day(int day, int days_a_second) {
  // Frame i shows day i * days_a_second / 25, rounded down.
  auto first_frame = [&](int d) { return (d * FPS + days_a_second - 1) / days_a_second; };
  return first_frame(day + 1) - first_frame(day);
}

std::unique_ptr<FilmWriter> make_mp4_writer(FILE *f, int w, int h, int days_a_second,
                                            std::string *why) {
  auto film = std::make_unique<Mp4Film>(f, w, h, days_a_second);
  if (!film->why().empty()) {
    *why = film->why();
    return nullptr;
  }
  return film;
}
