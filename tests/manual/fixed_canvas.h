// A canvas with round metrics that records what is painted: each character
// is size / 2 pixels wide, the font size + 4 high with a descent of 4.
// At size 14: characters and blanks 7 wide, line height 18, ascent 14.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "manual/html_canvas.h"

class FixedCanvas : public HtmlCanvas {
public:
  int face = 0, size = 14;
  unsigned current_colour = 0;
  std::vector<std::string> log; ///< "text <face> <size> <x> <y> <text>", "line ...", "image ..."

  void font(int f, int s) override {
    face = f;
    size = s;
  }
  int width(const char *s, int n) override {
    int chars = 0;
    for (int i = 0; i < n; i++)
      chars += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
    return chars * (size / 2);
  }
  int height() override { return size + 4; }
  int descent() override { return 4; }
  void colour(unsigned c) override { current_colour = c; }
  void text(const char *s, int n, int x, int y) override {
    log.push_back("text " + std::to_string(face) + " " + std::to_string(size) + " " +
                  std::to_string(x) + " " + std::to_string(y) + " " + std::string(s, n));
  }
  void line(int x1, int y1, int x2, int y2) override {
    log.push_back("line " + std::to_string(x1) + " " + std::to_string(y1) + " " +
                  std::to_string(x2) + " " + std::to_string(y2) + " " +
                  std::to_string(current_colour));
  }
  // Reads the size from the PNG header only.
  std::unique_ptr<Picture> picture(const unsigned char *png, int n) override {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (n < 24 || !std::equal(signature, signature + 8, png))
      return nullptr;
    auto be32 = [png](int at) {
      return static_cast<int>(uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 |
                              uint32_t(png[at + 2]) << 8 | uint32_t(png[at + 3]));
    };
    auto pic = std::make_unique<Picture>();
    pic->w = be32(16);
    pic->h = be32(20);
    return pic;
  }
  void image(const Picture &pic, int x, int y) override {
    log.push_back("image " + std::to_string(pic.w) + "x" + std::to_string(pic.h) + " " +
                  std::to_string(x) + " " + std::to_string(y));
  }
};
