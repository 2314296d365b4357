// Scrolling geometry: the lift of the scroll bar, the limits of the scroll
// offset, link jumps and the link under the pointer.
#include <algorithm>
#include <cstdint>

#include "manual/html_document.h"

namespace {

constexpr int JUMP_MARGIN = 14;

// Truncation toward zero that cannot leave the int range.
int truncate(float v) { return static_cast<int>(std::clamp(v, -1e9f, 1e9f)); }

} // namespace

unsigned fade_colour(unsigned c, unsigned bg, int fade) {
  unsigned out = 0;
  for (int shift = 8; shift <= 24; shift += 8) {
    const float a = static_cast<float>((c >> shift) & 0xff);
    const float b = static_cast<float>((bg >> shift) & 0xff);
    const int v = static_cast<int>((a * fade + b * (150 - fade)) / 150.0f);
    out |= static_cast<unsigned>(v & 0xff) << shift;
  }
  return out;
}

Lift HtmlDocument::lift(int view_h) const {
  Lift l;
  l.track = view_h - 8;
  if (doc_h > 0) {
    l.length = truncate(static_cast<float>(view_h) / doc_h * l.track);
    l.pos = truncate(static_cast<float>(top) / doc_h * l.track);
  } else {
    // Nothing to scroll: the lift fills the track.
    l.length = l.track;
    l.pos = 0;
  }
  l.drawn = l.length > l.track - l.pos ? l.track - l.pos : std::max(l.length, 4);
  return l;
}

int HtmlDocument::drag_top(int pointer_y, int grip, int view_h) const {
  const int track = view_h - 8;
  if (track <= 0)
    return 0;
  const int64_t scaled = static_cast<int64_t>(pointer_y - grip) * doc_h;
  const int t = truncate(static_cast<float>(scaled) / static_cast<float>(track));
  if (t < 0)
    return 0;
  // Up to 8 pixels past the last key position; never above the document's top.
  return std::max(0, std::min(t, doc_h - view_h + 8));
}

bool HtmlDocument::clamp_top(int view_h) {
  if (doc_h <= view_h) {
    top = 0;
    return false;
  }
  top = std::clamp(top, 0, doc_h - view_h);
  return true;
}

int HtmlDocument::jump_top(int index, int view_h) const {
  // An anchor with nothing after it stands at the end of the document.
  const int ty = index < nblocks() ? blocks[index]->y : doc_h;
  if (ty <= JUMP_MARGIN - 1)
    return 0;
  return std::min(ty - JUMP_MARGIN, doc_h - view_h);
}

int HtmlDocument::link_at(int px, int py, int view_h) const {
  if (first_visible < 0)
    return -1;
  const int n = nblocks();
  for (int i = first_visible; i < n; i++) {
    const Block &b = *blocks[i];
    if (below_view(b, view_h))
      break;
    if (!b.is_link || above_view(b))
      continue;
    if (b.y - b.ascent - top > py)
      break;
    if (px >= b.x && px <= b.x + b.w && py <= b.y - top + b.descent)
      return i;
  }
  return -1;
}
