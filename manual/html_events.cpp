// The viewer's events: keys, wheel, scroll bar presses and drags, the
// pointer over links and the scroll bar.
#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>

#include "manual/wix_html.h"

int lift_highlight = 1;

namespace {

constexpr int LINE_STEP = 20;
constexpr int WHEEL_STEP = 20, WHEEL_SHIFT_STEP = 80;
constexpr int FADE_ZONE = 150;
constexpr int LIFT_REACH = 30; // presses this close to the lift take hold of it

int prev_lift_highlight = 0;
bool in_sbar = false; // the left button went down in the scroll bar column
bool in_lift = false; // the lift follows the pointer
int lift_offset = 0;  // pointer y minus the lift's position at the press

void set_cursor(Fl_Widget *w, Fl_Cursor c) {
  if (Fl_Window *win = w->window())
    win->cursor(c);
}

} // namespace

void WixHTML::set_top(int t) {
  if (t != top) {
    top = t;
    redraw();
  }
}

int WixHTML::handle(int event) {
  const int ex = Fl::event_x() - x(), ey = Fl::event_y() - y();
  switch (event) {
  case FL_PUSH:
    button_pressed(Fl::event_button(), ex, ey);
    return 1;
  case FL_RELEASE:
    if (in_sbar) {
      in_sbar = in_lift = false;
      lift_highlight = 1;
      redraw();
    }
    return 1;
  case FL_ENTER:
  case FL_FOCUS:
  case FL_UNFOCUS:
  case FL_KEYUP:
    return 1;
  case FL_LEAVE:
    if (!sb_shown) {
      fade = 0;
      redraw();
    }
    return 1;
  case FL_DRAG:
    if (Fl::event_state(FL_BUTTON1) && in_lift) {
      set_top(drag_top(ey, lift_offset, h()));
      find_hover(ex, ey);
    }
    return 1;
  case FL_KEYDOWN: {
    const int used = key_pressed(Fl::event_key());
    find_hover(ex, ey);
    return used;
  }
  case FL_MOUSEWHEEL:
    // A step past the top stops at the top (the scroll step clamps).
    top += (Fl::event_shift() ? WHEEL_SHIFT_STEP : WHEEL_STEP) * Fl::event_dy();
    scroll_step();
    find_hover(ex, ey);
    return 1;
  case FL_MOVE:
    pointer_moved(ex, ey);
    return 1;
  default:
    return Fl_Widget::handle(event);
  }
}

int WixHTML::key_pressed(int key) {
  switch (key) {
  case FL_Escape:
    return 0; // the window closes
  case FL_Home:
    top = 0;
    break;
  case FL_Up:
    top -= LINE_STEP;
    break;
  case FL_Down:
    top += LINE_STEP;
    break;
  case FL_Page_Up:
    top -= h() - LINE_STEP;
    break;
  case FL_Page_Down:
    top += h() - LINE_STEP;
    break;
  case FL_End:
    top = doc_h - h() + LINE_STEP;
    break;
  default:
    return 1;
  }
  scroll_step();
  return 1;
}

void WixHTML::scroll_step() {
  sb_shown = true;
  Fl::remove_timeout(sb_handler, this);
  Fl::add_timeout(0.5, sb_handler, this);
  if (clamp_top(h()))
    redraw();
}

void WixHTML::pointer_moved(int px, int py) {
  lift_highlight = px < w() - sb_w ? 1 : 0;
  if (!sb_shown) {
    if (px >= w() - FADE_ZONE) {
      fade = std::min(px - (w() - FADE_ZONE), FADE_ZONE);
      redraw();
    } else if (fade > 0) {
      fade = 0;
      redraw();
    }
  } else if (lift_highlight != prev_lift_highlight) {
    prev_lift_highlight = lift_highlight;
    redraw();
  }
  find_hover(px, py);
}

void WixHTML::find_hover(int px, int py) {
  if (!has_document)
    return;
  // The last drawing's first element is out of date after a scroll.
  first_visible = first_shown(h());
  const int link = link_at(px, py, h());
  hover = link >= 0 ? blocks[link].get() : nullptr;
  set_cursor(this, hover ? FL_CURSOR_HAND : FL_CURSOR_DEFAULT);
}

void WixHTML::button_pressed(int button, int px, int py) {
  if (button != FL_LEFT_MOUSE)
    return;
  find_hover(px, py);
  if (px >= w() - sb_w) {
    const Lift l = lift(h());
    in_sbar = true;
    if (py >= l.pos - LIFT_REACH && py <= l.pos + l.length + LIFT_REACH) {
      // Taking hold of the lift does not move it.
      in_lift = true;
      lift_highlight = 2;
      lift_offset = py - l.pos - 1;
      redraw();
    } else {
      // A press on the track moves the lift one length toward the pointer,
      // and keeps hold of it if it then lies close to the pointer.
      in_lift = true;
      lift_offset = py < l.pos ? py - 1 - l.pos + l.length : py - 1 - l.pos - l.length;
      set_top(drag_top(py, lift_offset, h()));
      const int pos = lift(h()).pos;
      if (py >= pos - LIFT_REACH && py <= l.length + pos + LIFT_REACH)
        lift_highlight = 2;
      else
        in_lift = false;
    }
  }
  if (hover && hover->target >= 0 && doc_h > h()) {
    top = jump_top(hover->target, h());
    redraw();
    find_hover(px, py);
  }
}
