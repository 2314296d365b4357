// libpng and libjpeg writers whose errors come back to the caller.
#include "views/image_writers.h"

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>

namespace {

// Shared by the PNG and JPEG writers and replaced by later writes. Read it only after a writer
// returned false: a PNG write that succeeds leaves its initial text here.
std::string last_error;

// The library's message, and the system's reason when a write failed.
void keep_error(const char *library, const char *message, FILE *f) {
  // Saved first, because printing the message may change errno.
  const int e = errno;
  std::fprintf(stderr, "%s: %s\n", library, message);
  last_error = std::string(library) + ": " + message;
  if (f && std::ferror(f))
    last_error += std::string(" (") + std::strerror(e) + ")";
}

// libpng requires that an error handler does not return; the jump lands at the setjmp in
// write_png().
void png_error_return(png_structp png, png_const_charp message) {
  keep_error("libpng", message, static_cast<FILE *>(png_get_io_ptr(png)));
  png_longjmp(png, 1);
}

// Set when the writer had no library error to tell.
bool flushed(FILE *f) {
  // The stream's error flag also catches an earlier failed write that this flush would not report.
  if (std::fflush(f) == 0 && !std::ferror(f))
    return true;
  last_error = std::strerror(errno ? errno : EIO);
  return false;
}

} // namespace

const std::string &image_write_error() { return last_error; }

static bool write_png(FILE *f, const unsigned char *px, int w, int h, int channels) {
  // Stands for the setup failures below that bring no message of their own; the error handler
  // overwrites it.
  last_error = "libpng: cannot be set up";
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, png_error_return, nullptr);
  if (!png)
    return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Built and sized before setjmp, so a jump back skips no destructor and the error return frees
  // it normally.
  std::vector<png_bytep> rows(static_cast<std::size_t>(h));
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_IHDR(png, info, w, h, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_compression_level(png, 9);
  png_init_io(png, f);
  // The cast makes the offset 64-bit on common 64-bit systems: the last row of a 30000 x 30000 RGB
  // picture starts near byte 2.7 billion, past the range of int.
  for (int i = 0; i < h; ++i)
    rows[i] = const_cast<png_bytep>(px + static_cast<std::size_t>(i) * w * channels);
  png_set_rows(png, info, rows.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  // libpng only learns of a full disk when the stdio buffer is flushed.
  return flushed(f);
}

bool write_png_rgb(FILE *f, const unsigned char *rgb, int w, int h) {
  return write_png(f, rgb, w, h, 3);
}

bool write_png_rgba(FILE *f, const unsigned char *rgba, int w, int h) {
  return write_png(f, rgba, w, h, 4);
}

namespace {

struct JpegError {
  // Must stay the first member: jpeg_error_return() casts the library's pointer to mgr back to the
  // whole struct.
  jpeg_error_mgr mgr;
  std::jmp_buf back;
  FILE *file;
};

// Replaces libjpeg's default handler, which exits the process. Like that one it must not return.
void jpeg_error_return(j_common_ptr cinfo) {
  char message[JMSG_LENGTH_MAX];
  (*cinfo->err->format_message)(cinfo, message);
  JpegError *err = reinterpret_cast<JpegError *>(cinfo->err);
  keep_error("libjpeg", message, err->file);
  std::longjmp(err->back, 1);
}

} // namespace

bool write_jpg_rgb(FILE *f, const unsigned char *rgb, int w, int h) {
  jpeg_compress_struct cinfo;
  JpegError err;
  err.file = f;
  cinfo.err = jpeg_std_error(&err.mgr);
  // Set after jpeg_std_error(), which fills in the default handlers, and before
  // jpeg_create_compress(), which can itself fail.
  err.mgr.error_exit = jpeg_error_return;
  if (setjmp(err.back)) {
    jpeg_destroy_compress(&cinfo);
    return false;
  }
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, f);
  cinfo.image_width = static_cast<JDIMENSION>(w);
  cinfo.image_height = static_cast<JDIMENSION>(h);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on in_color_space, so that is set first, and the quality afterwards, since
  // the defaults would reset it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 85, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  // The library advances next_scanline itself as it accepts each row.
  while (cinfo.next_scanline < cinfo.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb + static_cast<std::size_t>(cinfo.next_scanline) * w * 3);
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return flushed(f);
}
