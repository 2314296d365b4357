// The main window's size, which the zoom and the quarantine rows change.
#include "app/window_layout.h"

#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Pack.H>

#include "app/udata.h"

void resize_main_window(UData *ud, int w, int h) {
  ud->window->size(w, h);
  ud->pack->size(w, h);
  ud->window->redraw();
}
