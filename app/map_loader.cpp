// Inflating the map drawing in one call into a buffer sized from its trailer.
#include "app/map_loader.h"

#include <FL/Fl_SVG_Image.H>
#include <zlib.h>

#include <cstdio>

#include "assets/map_drawing.h"
#include "i18n/i18n.h"

// Turns the compiled-in gzip bytes into an SVG image: the size in the trailer is checked, then
// zlib inflates everything in one call into a string of that size. A failure prints a message and
// gives an empty string, which load_map_drawing passes on as null.
std::string inflate_gzip(const unsigned char *data, std::size_t size) {
  // The gzip trailer ends with the inflated size (modulo 4 GiB).
  constexpr std::size_t limit = 64u << 20;
  // A gzip header takes 10 bytes and its trailer 8; this also keeps size - 4 from wrapping.
  if (size < 18) {
    std::fprintf(stderr, _("Map drawing: compressed data too short\n"));
    return {};
  }
  // Lowest byte first: 00 00 10 00 gives 1 MiB. The top byte is widened before its shift, which
  // could overflow an int.
  const std::size_t inflated = data[size - 4] | data[size - 3] << 8 | data[size - 2] << 16 |
                               static_cast<std::size_t>(data[size - 1]) << 24;
  if (inflated == 0 || inflated > limit) {
    std::fprintf(stderr, _("Map drawing: bad size %zu\n"), inflated);
    return {};
  }
  std::string out(inflated, '\0');
  z_stream z = {};
  z.next_in = const_cast<Bytef *>(data);
  z.avail_in = static_cast<uInt>(size);
  z.next_out = reinterpret_cast<Bytef *>(&out[0]);
  z.avail_out = static_cast<uInt>(out.size());
  // 47 is 15 for the largest window plus 32 to detect a zlib or gzip header.
  int rc = inflateInit2(&z, 47);
  if (rc == Z_OK)
    rc = inflate(&z, Z_FINISH);
  inflateEnd(&z);
  if (rc != Z_STREAM_END) {
    std::fprintf(stderr, _("Map drawing: inflate failed (%d)\n"), rc);
    return {};
  }
  out.resize(z.total_out);
  return out;
}

Fl_SVG_Image *load_map_drawing() {
  const std::string text = inflate_gzip(france_map_svg_gz, france_map_svg_gz_size);
  if (text.empty())
    return nullptr;
  Fl_SVG_Image *svg = new Fl_SVG_Image(nullptr, text.c_str());
  if (svg->fail()) {
    std::fprintf(stderr, _("Map drawing: not a readable SVG document\n"));
    delete svg;
    return nullptr;
  }
  return svg;
}
