// Several sizes let the window manager pick a sharp one for the title bar,
// the task bar and the window switcher.
#include "app/window_icon.h"

#include <FL/Fl_PNG_Image.H>
#include <FL/Fl_Window.H>

#include "assets/icon_pictures.h"

void set_window_icons() {
  struct Png {
    const unsigned char *data;
    std::size_t size;
  };
  static const Png pngs[] = {{icon_16_png, icon_16_png_size},   {icon_32_png, icon_32_png_size},
                             {icon_48_png, icon_48_png_size},   {icon_64_png, icon_64_png_size},
                             {icon_128_png, icon_128_png_size}};
  constexpr int count = sizeof pngs / sizeof pngs[0];
  const Fl_RGB_Image *icons[count];
  for (int i = 0; i < count; ++i)
    icons[i] = new Fl_PNG_Image("torvane.png", pngs[i].data, static_cast<int>(pngs[i].size));
  // The toolkit keeps copies.
  Fl_Window::default_icons(icons, count);
  for (const Fl_RGB_Image *icon : icons)
    delete icon;
}
