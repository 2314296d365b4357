// Painting the viewer: the visible part of the document and the scroll bar.
#include <FL/fl_draw.H>

#include "manual/wix_html.h"

void WixHTML::draw() {
  if (!has_document)
    return;
  if (w() != layout_w)
    relayout(w(), h());
  fl_push_clip(x(), y(), w(), h());
  fl_color(bg_colour);
  fl_rectf(x(), y(), w(), h());
  fl_canvas.left = x();
  paint(y(), h());
  fl_pop_clip();
  if (sb_shown || fade > 0)
    draw_scroll_bar();
}

void WixHTML::draw_scroll_bar() {
  const Lift l = lift(h());
  fl_push_clip(x() + w() - 3 - sb_w, y() + 4, sb_w, l.track);
  if (track_colour != 0) {
    fl_color(sb_shown ? track_colour : fade_colour(track_colour, bg_colour, fade));
    fl_rectf(x() + w() - 3 - sb_w, y() + 4, sb_w, l.track);
  }
  unsigned c = lift_hover_colour;
  if (lift_highlight == 2)
    c = lift_press_colour;
  else if (lift_highlight == 1)
    c = sb_shown ? lift_colour : fade_colour(lift_colour, bg_colour, fade);
  fl_color(c);
  fl_rectf(x() + w() - sb_w - 1, y() + 4 + l.pos, sb_w - 4, l.drawn);
  // A thin rail runs on past both ends of the lift, cut by the clip.
  fl_rectf(x() + w() - sb_w / 2 - 4, y() + l.pos - 26, 1, l.drawn + 60);
  fl_pop_clip();
}
