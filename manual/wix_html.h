// WixHTML: a small HTML viewer widget that scrolls with the keys, the mouse
// wheel and a scroll bar that fades in near its right edge, and follows links
// to anchors of its document.
#pragma once

#include <FL/Fl_Widget.H>

#include "manual/fl_canvas.h"
#include "manual/html_document.h"

/// Lift colour state, shared by every viewer: 0 pointer over the scroll bar
/// column, 1 elsewhere, 2 lift held.
extern int lift_highlight;

class WixHTML : public Fl_Widget, public HtmlDocument {
public:
  WixHTML(int x, int y, int w, int h, const char *label = nullptr);
  ~WixHTML() override;

  /// Parses and lays out `doc` at the viewer's width.
  void set_html(const char *doc);

  void draw() override;
  int handle(int event) override;
  void resize(int x, int y, int w, int h) override;
  /// A mouse press at (x, y), relative to the viewer.
  void button_pressed(int button, int x, int y);

  const Block *hover = nullptr; ///< the link element under the pointer
  int fade = 0;                 ///< scroll bar fade level, 0 to 150
  bool sb_shown = false;        ///< scroll bar shown after a key or wheel scroll
  unsigned track_colour = 0;    ///< 0: no track painted
  unsigned lift_colour = 0xf0101000;
  unsigned lift_hover_colour = 0x30ff3000;
  unsigned lift_press_colour = 0x5050ff00;

private:
  void draw_scroll_bar();
  int key_pressed(int key);
  void scroll_step();
  void pointer_moved(int x, int y);
  /// Finds the link under the pointer at (x, y) for the view as it now
  /// stands, and the cursor that goes with it.
  void find_hover(int x, int y);
  void set_top(int t);

  FlCanvas fl_canvas;
};

/// Timer callback hiding the scroll bar; `v` is the viewer.
void sb_handler(void *v);
