// Draws the about box's pictures offscreen with the program's own pieces: the
// logo, and the national curves of a default run. Needs a display (Xvfb).
// Usage: make_about_art OUTPUT_DIR
#include <FL/Fl.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/platform.H>
#include <FL/fl_draw.H>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "model/area_series.h"
#include "model/network.h"
#include "model/run.h"
#include "model/territory.h"
#include "model/zone.h"
#include "params/param_form.h"
#include "tools/logo_art.h"
#include "views/curve_widget.h"
#include "views/image_writers.h"

namespace {

// Writes the surface as a PNG and returns false if opening, encoding or closing fails.
bool save(Fl_Image_Surface &surface, const std::string &path) {
  Fl_RGB_Image *img = surface.image();
  const int w = img->data_w(), h = img->data_h(), d = img->d();
  // The image may have more than 3 channels (d), while the writer takes plain RGB, so the loop
  // copies the first three of each pixel. Sizes come from data_w() and data_h(), the real pixel
  // counts.
  std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
  const unsigned char *src = reinterpret_cast<const unsigned char *>(img->data()[0]);
  for (int i = 0; i < w * h; ++i)
    for (int c = 0; c < 3; ++c)
      rgb[i * 3 + c] = src[i * d + c];
  // surface.image() hands over ownership. `src` points into the image, so it can go only after the
  // copy.
  delete img;
  FILE *f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::perror(path.c_str());
    return false;
  }
  const bool ok = write_png_rgb(f, rgb.data(), w, h);
  // fclose() stands first so that the file is closed even after a failed write; it also flushes,
  // so its own failure counts.
  return std::fclose(f) == 0 && ok;
}

// A virus-like disc with spikes over a "T", in the map's disc colours.
void draw_logo() {
  // FLTK takes colours as 0xRRGGBB00, which is why the shared RGB constants are shifted by 8
  // below.
  fl_color(0xfffff000);
  fl_rectf(0, 0, 75, 100);
  const double cx = 37.5, cy = 38, r = logo::radius, tip = r + logo::spike;
  const int knob = static_cast<int>(2 * logo::knob);
  fl_color(logo::spike_rgb << 8);
  // FLTK asks for the line style to be set after the colour, as choosing a colour can reset it on
  // some platforms.
  fl_line_style(FL_SOLID | FL_CAP_ROUND, static_cast<int>(logo::stroke));
  for (int k = 0; k < logo::spikes; ++k) {
    // Twelve spikes stand 30 degrees apart, each from radius 22 to 22 + 9 = 31. A knob is 7 pixels
    // wide, so moving it back by 3 centres it on the tip.
    const double a = k * 2 * M_PI / logo::spikes;
    fl_line(static_cast<int>(cx + r * std::cos(a)), static_cast<int>(cy + r * std::sin(a)),
            static_cast<int>(cx + tip * std::cos(a)), static_cast<int>(cy + tip * std::sin(a)));
    fl_pie(static_cast<int>(cx + tip * std::cos(a)) - 3, static_cast<int>(cy + tip * std::sin(a)) - 3,
           knob, knob, 0, 360);
  }
  // Back to the default style, which would otherwise carry over to later drawing.
  fl_line_style(0);
  fl_color(logo::disc_rgb << 8);
  // Drawn after the spikes to cover their inner ends.
  fl_pie(static_cast<int>(cx - r), static_cast<int>(cy - r), 2 * r + 1, 2 * r + 1, 0, 360);
  fl_color(logo::core_rgb << 8);
  const int core = static_cast<int>(2 * logo::core_radius);
  // The disc is 45 pixels wide and the core 33, so an offset of (45 - 33) / 2 = 6 centres it.
  fl_pie(static_cast<int>(cx - r + 6), static_cast<int>(cy - r + 6), core, core, 0, 360);
  fl_color(FL_WHITE);
  fl_font(FL_HELVETICA_BOLD, 34);
  // fl_width() measures in the current font, so the font is set before the text is centred.
  fl_draw("T", static_cast<int>(cx - fl_width("T") / 2), static_cast<int>(cy + 12));
  fl_color(0x0010b000);
  fl_font(FL_HELVETICA_BOLD, 12);
  fl_draw("Torvane", static_cast<int>(37.5 - fl_width("Torvane") / 2), 90);
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_about_art OUTPUT_DIR\n");
    return 2;
  }
  // No window is shown here, so the display has to be opened by hand before drawing offscreen.
  fl_open_display();
  const std::string dir = argv[1];

  Fl_Image_Surface logo(75, 100);
  Fl_Surface_Device::push_current(&logo);
  draw_logo();
  Fl_Surface_Device::pop_current();

  ParamForm form;
  form.charger_valeurs_defaut();
  NumericParams p;
  form.stockage_valeurs(p);
  // The form's defaults must reach the model before the network is built and run.
  copy_to_model(p);
  Zone **zones = build_network();
  prepare_run(zones, p.init_ctg_z, 66, 55);
  const int last = simulation(zones, duree_sim);
  // Static keeps this large table off the stack.
  static int national[NB_SERIES][MAX_SIM_DAYS];
  int *series[NB_SERIES];
  for (int s = 0; s < NB_SERIES; ++s) {
    // set_data() takes an array of row pointers, which a two-dimensional array does not convert
    // to.
    series[s] = national[s];
    area_series(zones, NATIONAL, s, last + 1, national[s]);
  }

  Fl_Image_Surface curves(308, 147);
  Fl_Surface_Device::push_current(&curves);
  CurveWidget plot(0, 0, 308, 147);
  plot.set_data(series, NB_SERIES, last + 1, colours);
  plot.display();
  Fl_Surface_Device::pop_current();

  // If the logo cannot be saved, the curves are not written either, and the exit code is 1.
  return save(logo, dir + "/torvanelogo.png") && save(curves, dir + "/courbes.png") ? 0 : 1;
}
