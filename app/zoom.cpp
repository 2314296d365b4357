// Zoom commands, window scaling and the transient percentage indicator.
#include "app/zoom.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_SVG_Image.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <cstdio>

#include "app/commands.h"
#include "app/udata.h"
#include "app/window_layout.h"
#include "i18n/i18n.h"
#include "model/zone.h"
#include "views/map_widget.h"

// An unchanged size returns at once, so neither the drawing is rescaled nor the window resized.
void change_window_size(UData *ud, int size) {
  if (size == ud->map_size)
    return;
  ud->map_size = size;
  if (ud->svg)
    ud->svg->scale(size, size, 1, 1);
  ud->width = size;
  // At the start size this is 825 + 23 + 15 + 5 = 868. The quarantine rows are left out here and
  // added only to the local h, so ud->height stays the same whether they are shown or not.
  ud->height = size + ud->menu_h + ud->slider_h + 5;
  int h = ud->height;
  if (Zone::type_conf != NO_QUARANTINE)
    h += ud->q_start->h() + ud->q_length->h();
  resize_main_window(ud, ud->width, h);
  ud->map->fontsize = zoom_fontsize(size);
  ud->map->redraw();
  ud->pack->redraw();
}

int fitting_map_size(int work_w, int work_h, int start_w, int start_h, int extra_h) {
  if (start_w <= work_w && start_h <= work_h)
    return DEFAULT_MAP;
  int size = DEFAULT_MAP - ZOOM_STEP;
  // Steps down 743, 661, 579, 497, 415. With a work area of 1366 x 728 and extra_h 43, 743 needs
  // 786 pixels of height and fails, while 661 needs 704 and is returned.
  while (size > SMALLEST_MAP && (size > work_w || size + extra_h > work_h))
    size -= ZOOM_STEP;
  return size;
}

void fit_to_screen(UData *ud) {
  int x, y, w, h;
  Fl::screen_work_area(x, y, w, h);
  change_window_size(ud, fitting_map_size(w, h, ud->width, ud->height,
                                          ud->menu_h + ud->slider_h + 5));
}

// The indicator never takes the focus: it is shaped, borderless and refuses
// every event, so it is shown without activating it.
class ZoomIndicator : public Fl_Window {
public:
  ZoomIndicator(int x, int y, int w, int h) : Fl_Window(x, y, w, h) {}
  int handle(int) override { return 0; }
};

// Each display starts its own timer and adds one to the shared count, so only the last timer to
// fire hides the window. With zooms at 0 s and 0.4 s, the timer at 1 s lowers 2 to 1 and the one
// at 1.4 s hides it.
void del_transient_window(void *window) {
  Fl_Window *win = static_cast<Fl_Window *>(window);
  int *cnt = static_cast<int *>(win->user_data());
  if (--*cnt == 0)
    win->hide();
}

void transient_scale_display(float scale) {
  static Fl_RGB_Image *img = nullptr;
  static ZoomIndicator *win = nullptr;
  static Fl_Box *b = nullptr;
  static int cnt = 0;
  if (!win) {
    Fl_Image_Surface surface(120, 60);
    Fl_Surface_Device::push_current(&surface);
    fl_color(FL_BLACK);
    // Black parts of the picture become transparent when it is used as the window's shape, which
    // leaves the white rounded box.
    fl_rectf(-1, -1, 122, 122);
    fl_draw_box(FL_RFLAT_BOX, 0, 0, 120, 60, FL_WHITE);
    img = surface.image();
    Fl_Surface_Device::pop_current();

    int X, Y, W, H;
    Fl::screen_xywh(X, Y, W, H, 0);
    win = new ZoomIndicator(X + W / 2 - 60, Y + H / 2 - 30, 120, 60);
    b = new Fl_Box(0, 0, 120, 60);
    b->box(FL_FLAT_BOX);
    b->color(0xffffb000);
    b->labelfont(FL_HELVETICA_BOLD);
    b->labelsize(30);
    b->labelcolor(FL_BLACK);
    win->end();
    win->shape(img);
    win->clear_border();
    win->set_non_modal();
    win->set_tooltip_window();
    win->xclass("nodec");
    win->user_data(&cnt);
  }
  char text[16];
  std::snprintf(text, sizeof text, _("%d %%"), static_cast<int>(scale * 100 + 0.5f));
  // The label must be copied because text is a local buffer.
  b->copy_label(text);
  win->show();
  ++cnt;
  Fl::add_timeout(1.0, del_transient_window, win);
}

void zoom_in_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  // The last step up goes from 1153 to 1235, where this test stops.
  if (ud->map_size > 1154)
    return;
  transient_scale_display(static_cast<float>(ud->map_size + ZOOM_STEP) / DEFAULT_MAP);
  change_window_size(ud, ud->map_size + ZOOM_STEP);
}

void zoom_out_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  if (ud->map_size < 495)
    return;
  // Computed before the resize, which changes map_size.
  transient_scale_display(static_cast<float>(ud->map_size - ZOOM_STEP) / DEFAULT_MAP);
  change_window_size(ud, ud->map_size - ZOOM_STEP);
}

void zoom_reset_cb(Fl_Widget *, void *data) {
  transient_scale_display(1.0f);
  change_window_size(static_cast<UData *>(data), DEFAULT_MAP);
}
