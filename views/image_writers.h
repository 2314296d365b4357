// PNG and JPEG writers for 8-bit pixels, rows top to bottom, no gaps.
#pragma once

#include <cstdio>
#include <string>

/// PNG, 8-bit RGB, zlib level 9. False (with libpng's message) on failure.
bool write_png_rgb(FILE *f, const unsigned char *rgb, int w, int h);

/// PNG, 8-bit RGBA with straight (not premultiplied) alpha, as write_png_rgb.
bool write_png_rgba(FILE *f, const unsigned char *rgba, int w, int h);

/// Baseline JPEG, quality 85. False (with libjpeg's message) on failure:
/// a library error never ends the program.
bool write_jpg_rgb(FILE *f, const unsigned char *rgb, int w, int h);

/// Why the last of these writes failed: the library's message with the
/// system's reason, or the system's reason alone.
const std::string &image_write_error();
