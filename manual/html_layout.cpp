// Layout: words and pictures flow into lines that wrap at the viewer's
// width; lists and quotes indent, centred blocks are centred line by line.
#include <algorithm>

#include "manual/html_document.h"

namespace {

constexpr int MARGIN = 6;
constexpr int LIST_INDENT = 40;
constexpr int BULLET_GAP = 16;
constexpr int LIST_RISE = 4;
constexpr int ITEM_RISE = 6;

bool flows(const Block &b) { return b.kind >= K_PREFORMAT && b.kind <= 5; }

} // namespace

void HtmlDocument::layout() {
  if (!has_document)
    return;
  select_font(canvas, base_font, base_size);
  const int base_ascent = canvas.height() - canvas.descent();
  const int base_descent = canvas.descent();
  const int right = layout_w - MARGIN - sb_w;
  int margin = MARGIN, pen = MARGIN, y = 0;
  int centre_depth = 0, list_depth = 0, quote_indent = 0;
  int line_ascent = base_ascent, line_descent = base_descent;
  const int n = nblocks();

  // Puts element i at the pen on the current line; a taller element lowers
  // the whole line's baseline.
  auto place = [&](int i) {
    Block &b = *blocks[i];
    b.x = pen;
    b.y = y;
    pen += b.w;
    line_descent = std::max(line_descent, b.descent);
    if (b.ascent > line_ascent) {
      y += b.ascent - line_ascent;
      for (int j = i;; j--) {
        blocks[j]->y = y;
        if (j == 0 || blocks[j]->x == margin)
          break;
      }
      line_ascent = b.ascent;
    }
  };

  for (int i = 0; i < n; i++) {
    Block &b = *blocks[i];
    if (flows(b) && pen + b.w <= right) {
      place(i);
      continue;
    }
    int shift = 0;
    if (centre_depth > 0) {
      int used = 0, first = i;
      while (first > 0 && blocks[first - 1]->y == y)
        used += blocks[--first]->w;
      const int free = right - margin - used;
      if (free >= 2) {
        shift = free / 2;
        for (int j = first; j < i; j++)
          blocks[j]->x += shift;
      }
    }
    const int line_y = y, line_end = pen + shift;
    y += base_ascent + line_descent;
    line_ascent = base_ascent;
    line_descent = base_descent;
    pen = margin;
    switch (b.kind) {
    case K_PREFORMAT:
      b.x = margin;
      b.y = y;
      y += b.ascent + b.descent;
      break;
    case K_WORD:
    case K_IMG:
      place(i);
      break;
    case K_BLANK:
      // Not shown at the start of a line: it stays at the end of the one it
      // ended, so positions still grow in document order.
      b.x = line_end;
      b.y = line_y;
      break;
    case K_BREAKER:
      y += b.ascent;
      break;
    case K_CENTER:
      centre_depth += b.closing() ? -1 : 1;
      break;
    case K_LIST:
      if (b.closing()) {
        list_depth--;
        margin -= LIST_INDENT;
      } else {
        list_depth++;
        margin += LIST_INDENT;
      }
      y -= LIST_RISE;
      break;
    case K_ITEM:
      y -= ITEM_RISE;
      if (!b.closing()) {
        b.x = margin - BULLET_GAP;
        b.y = y;
        b.descent = list_depth;
      }
      break;
    case K_BLOCKQ:
      if (b.closing()) {
        margin -= quote_indent;
      } else {
        quote_indent = b.w;
        margin += b.w;
      }
      break;
    }
    if (b.kind != K_WORD && b.kind != K_IMG)
      pen = margin;
  }
  doc_h = y - base_ascent - line_descent;
}

void HtmlDocument::relayout(int width) {
  layout_w = width;
  layout();
  if (first_visible >= 0 && first_visible < nblocks())
    top = blocks[first_visible]->y;
  if (top <= 21)
    top = 0;
}

void HtmlDocument::paint(int view_y, int view_h) {
  first_visible = -1;
  select_font(canvas, base_font, base_size);
  const int n = nblocks();
  for (int i = 0; i < n; i++) {
    const Block &b = *blocks[i];
    if (b.y - b.ascent - top >= view_h)
      break;
    if (b.y + b.descent < top)
      continue;
    if (first_visible < 0 && b.kind >= K_PREFORMAT && b.kind <= K_IMG)
      first_visible = i;
    b.draw(canvas, top - view_y);
  }
}
