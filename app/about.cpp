// About box, centred over the main window.
#include "app/about.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_PNG_Image.H>
#include <FL/fl_draw.H>

#include "app/commands.h"
#include "app/udata.h"
#include "version.h"
#include "assets/about_pictures.h"

// Builds the About window on first use and afterwards shows the same one again, moved each time to
// the middle of the main window. Its single widget paints the title, credits and pictures at
// places laid out for a 320 x 230 box. It picks the credits by index, so their order is fixed: 0
// and 2 on the left, 1 and 3 beside them, 4 at the foot. A mouse press hides the window without
// destroying it.
const char *const AboutWidget::credits[5] = {
    "Torvane team:", "Design & Implementation", "Torvane team:", "Parameters Management",
    "Graphic User Interface: FLTK 1.4.x"};

AboutWidget::AboutWidget(int x, int y, int w, int h)
    : Fl_Widget(x, y, w, h),
      logo(new Fl_PNG_Image("torvanelogo.png", about_logo_png, static_cast<int>(about_logo_png_size))),
      curves(new Fl_PNG_Image("courbes.png", about_curves_png, static_cast<int>(about_curves_png_size))) {}

AboutWidget::~AboutWidget() {
  delete logo;
  delete curves;
}

// Measures in the current font, so the font must be set first: text 100 pixels wide in 320 starts
// at x = 110.
static void centred(const char *text, int w, int y) {
  fl_draw(text, (w - static_cast<int>(fl_width(text))) / 2, y);
}

void AboutWidget::draw() {
  fl_color(0xfffff000);
  fl_rectf(x(), y(), w(), h());
  fl_font(FL_HELVETICA_BOLD, 12);
  const int fh = fl_height();
  // Drawn before the logo, which lies over it.
  curves->draw(x() + 6, 2 * fh + 26);
  logo->draw(107, 2 * fh + 54);

  fl_font(FL_HELVETICA_BOLD, 14);
  fl_color(FL_BLACK);
  centred("Torvane V" TORVANE_VERSION_SHORT, w(), 20);

  fl_font(FL_HELVETICA_BOLD, 12);
  fl_color(FL_BLUE);
  const int y1 = fh - fl_descent() + 26, y2 = y1 + fh;
  fl_draw(credits[0], 10, y1);
  fl_draw(credits[1], 120, y1);
  fl_draw(credits[2], 10, y2);
  fl_draw(credits[3], 120, y2);
  centred(credits[4], w(), h() - fl_descent() - 4);
}

int AboutWidget::handle(int event) {
  if (event == FL_PUSH) {
    window()->hide();
    return 1;
  }
  return Fl_Widget::handle(event);
}

void about_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  static Fl_Double_Window *about = nullptr;
  if (!about) {
    about = new Fl_Double_Window(320, 230, "About Torvane");
    // The window's constructor made it the current group, so the widget becomes its child until
    // end().
    new AboutWidget(0, 0, 320, 230);
    about->end();
  }
  about->position(ud->window->x() + (ud->window->w() - 320) / 2,
                  ud->window->y() + (ud->window->h() - 230) / 2);
  about->show();
}
