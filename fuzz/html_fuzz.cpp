// libFuzzer target: any bytes as a document for the HTML viewer, through the
// lexer, the parser, the layout at two widths, painting and the scrolling
// geometry. The first two bytes choose the width and the view height.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "manual/html_document.h"

namespace {

// Metrics that follow the font size, no display; pictures by their header.
class FuzzCanvas : public HtmlCanvas {
public:
  void font(int face, int s) override {
    if (face < 0 || face > 15 || s < 1 || s > MAX_FONT_SIZE + 1)
      __builtin_trap();
    size = s;
  }
  int width(const char *, int n) override { return n * (size / 2); }
  int height() override { return size + 4; }
  int descent() override { return 4; }
  void colour(unsigned) override {}
  void text(const char *s, int n, int, int) override {
    // Touch every byte so that the sanitizer sees any read past the text.
    for (int i = 0; i < n; i++)
      sink += s[i];
  }
  void line(int, int, int, int) override {}
  std::unique_ptr<Picture> picture(const unsigned char *png, int n) override {
    if (n < 24)
      return nullptr;
    auto pic = std::make_unique<Picture>();
    pic->w = png[18] << 8 | png[19];
    pic->h = png[22] << 8 | png[23];
    return pic;
  }
  void image(const Picture &, int, int) override {}

  int size = 14;
  unsigned sink = 0;
};

} // namespace

// The parser's messages would drown the fuzzer's own; the sanitizers write to
// the file descriptor, which stays open.
extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  stderr = std::fopen("/dev/null", "w");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t n) {
  if (n < 2)
    return 0;
  const int width = 20 + data[0] * 4, view_h = 9 + data[1] * 3;
  const std::string src(reinterpret_cast<const char *>(data + 2), n - 2);
  FuzzCanvas canvas;
  HtmlDocument doc(canvas);
  doc.layout_w = width;
  doc.set_html(src.c_str());
  for (int pass = 0; pass < 2; pass++) {
    doc.top = doc.drag_top(view_h / 2, 0, view_h);
    doc.paint(0, view_h);
    for (int y = -20; y < view_h + 20; y += 23)
      for (int x = -10; x < width + 10; x += 37)
        doc.link_at(x, y, view_h);
    for (const auto &b : doc.blocks)
      if (b->is_link && b->target >= 0)
        doc.top = doc.jump_top(b->target, view_h);
    doc.lift(view_h);
    doc.clamp_top(view_h);
    doc.relayout(width / 2 + 10, view_h);
  }
  return 0;
}
