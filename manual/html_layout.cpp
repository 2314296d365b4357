// Layout: words and pictures flow into lines that wrap at the viewer's
// width; lists and quotes indent, centred blocks are centred line by line.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "manual/html_document.h"

namespace {

constexpr int MARGIN = 6;
constexpr int LIST_INDENT = 40;
constexpr int BULLET_GAP = 16;
constexpr int LIST_RISE = 4;
constexpr int ITEM_RISE = 6;

bool flows(const Block &b) { return b.kind >= K_PREFORMAT && b.kind <= 5; }

bool inline_content(const Block &b) { return b.kind >= K_PREFORMAT && b.kind <= K_IMG; }

// Two elements with no blank between stay on one line when the first ends
// in an opening bracket ("(" then "Ctrl+F") or the second starts with a
// closing bracket or a punctuation mark ("Ctrl+F" then ")").
bool binds(const Block &a, const Block &b) {
  if (!inline_content(a) || !inline_content(b))
    return false;
  if (a.kind == K_WORD) {
    const std::string &s = static_cast<const Word &>(a).chars;
    if (!s.empty() && std::string_view("([{").find(s.back()) != std::string_view::npos)
      return true;
  }
  if (b.kind != K_WORD)
    return false;
  const std::string &s = static_cast<const Word &>(b).chars;
  return !s.empty() && std::string_view(")]}.,;:!?").find(s.front()) != std::string_view::npos;
}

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

  // Width that must fit on the line for element i to stay there: its own
  // and that of the elements bound to it, summed from the end in one pass
  // (past the line's width the exact sum no longer matters).
  std::vector<int> bound_width(static_cast<size_t>(n));
  for (int i = n - 1; i >= 0; i--) {
    bound_width[i] = blocks[i]->w;
    if (i + 1 < n && binds(*blocks[i], *blocks[i + 1]))
      bound_width[i] = std::min(bound_width[i] + bound_width[i + 1], 1 << 29);
  }

  bool line_open = false; // something stands on the current line
  for (int i = 0; i < n; i++) {
    Block &b = *blocks[i];
    // First on its line, an element stays: its line is not left empty.
    if (flows(b) && pen + (pen > margin ? bound_width[i] : b.w) <= right) {
      place(i);
      line_open = line_open || b.kind != K_BLANK;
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
    line_open = false;
    switch (b.kind) {
    case K_PREFORMAT:
      b.x = margin;
      b.y = y;
      y += b.ascent + b.descent;
      break;
    case K_WORD:
    case K_IMG:
      place(i);
      line_open = true;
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
      // A list end without its start leaves the margin where it is.
      if (b.closing() && list_depth > 0) {
        list_depth--;
        margin -= LIST_INDENT;
      } else if (!b.closing()) {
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
  // A last line without a break after it counts as if it had one.
  if (line_open) {
    y += base_ascent + line_descent;
    line_descent = base_descent;
  }
  doc_h = y - base_ascent - line_descent;
}

int HtmlDocument::line_top(int index) const {
  const int y = blocks[index]->y;
  int ascent = blocks[index]->ascent;
  for (int j = index; j >= 0 && blocks[j]->y == y; j--)
    if (flows(*blocks[j]))
      ascent = std::max(ascent, blocks[j]->ascent);
  for (int j = index + 1; j < nblocks() && blocks[j]->y == y; j++)
    if (flows(*blocks[j]))
      ascent = std::max(ascent, blocks[j]->ascent);
  return y - ascent;
}

void HtmlDocument::relayout(int width, int view_h) {
  layout_w = width;
  layout();
  if (first_visible >= 0 && first_visible < nblocks())
    top = line_top(first_visible);
  if (top <= 21)
    top = 0;
  clamp_top(view_h);
}

int HtmlDocument::first_shown(int view_h) const {
  const int n = nblocks();
  for (int i = 0; i < n; i++) {
    const Block &b = *blocks[i];
    if (below_view(b, view_h))
      break;
    if (!above_view(b) && inline_content(b))
      return i;
  }
  return -1;
}

void HtmlDocument::paint(int view_y, int view_h) {
  first_visible = first_shown(view_h);
  select_font(canvas, base_font, base_size);
  const int n = nblocks();
  for (int i = 0; i < n; i++) {
    const Block &b = *blocks[i];
    if (below_view(b, view_h))
      break;
    if (!above_view(b))
      b.draw(canvas, top - view_y);
  }
}
