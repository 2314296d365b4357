// Draws the application icon, the about box's logo disc without its caption:
// an SVG, then PNGs of the sizes desktops ask for, rendered from that SVG.
// Usage: make_icon OUTPUT_DIR
#include <FL/Fl_SVG_Image.H>

#include <cmath>
#include <cstdio>
#include <string>

#include "tools/logo_art.h"
#include "views/image_writers.h"

namespace {

// Half the side puts the centre at (36, 36), in viewBox units, so the drawing holds at whatever
// size it is rendered.
constexpr double side = 72, c = side / 2;

// Zero-padding keeps six digits when the red byte is small: 0x00ff00 gives #00ff00. The 8 bytes
// hold the hash, six digits and the terminator, so rgb must stay within 0xffffff or its last
// digits are cut.
std::string colour(unsigned rgb) {
  char s[8];
  std::snprintf(s, sizeof s, "#%06x", rgb);
  return s;
}

// SVG paints elements in document order, so the order of the appends is the stacking: spikes
// first, then the disc over their inner ends, the core over the disc and the T on top.
std::string svg_text() {
  std::string t;
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%g\" height=\"%g\" "
                "viewBox=\"0 0 %g %g\">\n",
                side, side, side, side);
  t += buf;
  const double r = logo::radius, tip = r + logo::spike;
  std::snprintf(buf, sizeof buf,
                "<g stroke=\"%s\" stroke-width=\"%g\" stroke-linecap=\"round\" fill=\"%s\">\n",
                colour(logo::spike_rgb).c_str(), logo::stroke, colour(logo::spike_rgb).c_str());
  t += buf;
  for (int k = 0; k < logo::spikes; ++k) {
    const double a = k * 2 * M_PI / logo::spikes, co = std::cos(a), si = std::sin(a);
    std::snprintf(buf, sizeof buf,
                  "<line x1=\"%.2f\" y1=\"%.2f\" x2=\"%.2f\" y2=\"%.2f\"/>"
                  "<circle cx=\"%.2f\" cy=\"%.2f\" r=\"%g\" stroke=\"none\"/>\n",
                  c + r * co, c + r * si, c + tip * co, c + tip * si, c + tip * co, c + tip * si,
                  logo::knob);
    t += buf;
  }
  t += "</g>\n";
  std::snprintf(buf, sizeof buf, "<circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\"/>\n", c, c, r,
                colour(logo::disc_rgb).c_str());
  t += buf;
  std::snprintf(buf, sizeof buf, "<circle cx=\"%g\" cy=\"%g\" r=\"%g\" fill=\"%s\"/>\n", c, c,
                logo::core_radius, colour(logo::core_rgb).c_str());
  t += buf;
  // The logo's bold "T", as two bars so that no font is needed.
  std::snprintf(buf, sizeof buf,
                "<path fill=\"#ffffff\" d=\"M%g %gh20v5.5h-6.75v19.5h-6.5v-19.5h-6.75z\"/>\n",
                c - 10, c - 12.5);
  t += buf;
  t += "</svg>\n";
  return t;
}

bool write_file(const std::string &path, const std::string &text) {
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    return false;
  }
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose stands first in the test so that the file is closed even after a short write; its
  // result also tells of buffered data that could not be written.
  return std::fclose(f) == 0 && ok;
}

bool write_png(const std::string &path, const std::string &svg, int size) {
  Fl_SVG_Image image(nullptr, svg.c_str());
  image.resize(size, size);
  // The pixels are handed on as size rows of size four-byte pixels, so an image with another depth
  // or width must stop here, before the output file is created.
  if (image.fail() || image.d() != 4 || image.data_w() != size) {
    std::fprintf(stderr, "%s: cannot render the icon\n", path.c_str());
    return false;
  }
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    return false;
  }
  const auto *px = reinterpret_cast<const unsigned char *>(image.data()[0]);
  const bool ok = write_png_rgba(f, px, size, size);
  return std::fclose(f) == 0 && ok;
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_icon OUTPUT_DIR\n");
    return 2;
  }
  const std::string dir = argv[1], svg = svg_text();
  bool ok = write_file(dir + "/torvane.svg", svg);
  // write_png stands left of && so that one failed size does not keep the later ones from being
  // written; the failure still reaches the exit code.
  for (int size : {16, 24, 32, 48, 64, 128, 256, 512})
    ok = write_png(dir + "/torvane-" + std::to_string(size) + ".png", svg, size) && ok;
  return ok ? 0 : 1;
}
