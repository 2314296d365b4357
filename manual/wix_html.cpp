// The viewer widget's life: construction, documents, the scroll bar timer.
#include "manual/wix_html.h"

#include <FL/Fl.H>

WixHTML::WixHTML(int x, int y, int w, int h, const char *label)
    : Fl_Widget(x, y, w, h, label), HtmlDocument(fl_canvas) {}

WixHTML::~WixHTML() { Fl::remove_timeout(sb_handler, this); }

void WixHTML::set_html(const char *doc) {
  hover = nullptr;
  layout_w = w();
  HtmlDocument::set_html(doc);
  redraw();
}

void WixHTML::resize(int X, int Y, int W, int H) {
  const bool taller = H > h();
  Fl_Widget::resize(X, Y, W, H);
  // A new width lays out again at the next drawing; more height alone may
  // show past the end of the document.
  if (has_document && taller && W == layout_w)
    clamp_top(H);
}

void sb_handler(void *v) {
  auto *html = static_cast<WixHTML *>(v);
  html->sb_shown = false;
  html->redraw();
}
