// The film is made on the event-loop thread: each day is shown as the play
// shows it, drawn offscreen as a snapshot is, and handed to the writer; the
// window's events run between days so that the bar moves and Escape works.
#include "app/animation.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Value_Slider.H>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/play.h"
#include "app/results.h"
#include "app/udata.h"
#include "i18n/i18n.h"
#include "params/failure_alert.h"
#include "params/parameters.h"
#include "params/safe_save.h"
#include "views/film_writer.h"
#include "views/map_widget.h"

namespace {

bool cancelled = false;

// How often the window's events run during an export: often enough for the
// bar and Escape, seldom enough that redrawing the window costs little.
constexpr double EVENT_SECONDS = 0.1;

bool ends_with(const char *path, const char *ext) {
  const size_t n = std::strlen(path), e = std::strlen(ext);
  return n > e && strcasecmp(path + n - e, ext) == 0;
}

void escape_cb(Fl_Widget *, void *) { cancel_animation(); }

// A small modal window with the bar; Escape (the window's callback) cancels.
struct ProgressWindow {
  Fl_Double_Window *window;
  Fl_Progress *bar;
  char label[96] = "";
  ProgressWindow(const Fl_Window *over, int days) {
    window = new Fl_Double_Window(over->x() + (over->w() - 360) / 2, over->y() + over->h() / 3, 360,
                                  40, _("Export animation"));
    bar = new Fl_Progress(10, 9, 340, 22);
    bar->selection_color(0x4080c000);
    bar->labelsize(12);
    bar->maximum(static_cast<float>(days));
    window->end();
    window->set_modal();
    window->callback(escape_cb);
    window->show();
    // Pending layout settles first: every day is drawn at the same size.
    Fl::check();
  }
  ~ProgressWindow() { delete window; }
  void show_day(int day, int days) {
    std::snprintf(label, sizeof label, _("Day %d of %d (Escape cancels)"), day, days);
    bar->label(label);
    bar->value(static_cast<float>(day));
  }
};

void show_day(UData *ud, int day) {
  ud->day_slider->value(day);
  show_slider_day(ud);
}

std::string write_film(UData *ud, FILE *f, bool gif, int last, ProgressWindow &progress) {
  const int speed = play_speed();
  std::unique_ptr<FilmWriter> film;
  if (gif) {
    // The palette comes from the first and the last day: between them the
    // discs take every colour the film shows.
    show_day(ud, 0);
    const RgbImage first = draw_to_rgb(ud->map);
    show_day(ud, last);
    const RgbImage end = draw_to_rgb(ud->map);
    film = make_gif_writer(f, first.w, first.h, speed, {&first, &end});
  } else {
    std::string why;
    film = make_mp4_writer(f, ud->map->w(), ud->map->h(), speed, &why);
    if (!film)
      return why;
  }
  auto events = std::chrono::steady_clock::now();
  for (int day = 0; day <= last; ++day) {
    show_day(ud, day);
    const std::string why = film->add_day(draw_to_rgb(ud->map));
    if (!why.empty())
      return why;
    const auto now = std::chrono::steady_clock::now();
    if (std::chrono::duration<double>(now - events).count() >= EVENT_SECONDS || day == last) {
      progress.show_day(day + 1, last + 1);
      Fl::check();
      events = now;
    }
    if (cancelled)
      return "cancelled";
  }
  return film->finish();
}

// Told before the file chooser too: nobody should pick a name for nothing.
bool days_to_film(UData *ud) {
  if (ensemble_running()) {
    alert_failure(
        _("Export animation: an ensemble is being made; wait for it or cancel it with Escape."));
    return false;
  }
  if (!ud->has_run && !real_results) {
    alert_failure(_("Export animation: there are no days shown to export."));
    return false;
  }
  return true;
}

} // namespace

void cancel_animation() { cancelled = true; }

FilmOutcome export_animation(UData *ud, const char *path) {
  stop_play();
  const bool gif = ends_with(path, ".gif");
  if (!gif && !ends_with(path, ".mp4")) {
    alert_failure(std::string(_("Export animation: ")) + path +
                  _(": the name must end in .gif or .mp4"));
    return FilmOutcome::failed;
  }
  if (!days_to_film(ud))
    return FilmOutcome::failed;
  const int shown = static_cast<int>(ud->day_slider->value());
  const int last = static_cast<int>(ud->day_slider->maximum());
  cancelled = false;
  std::string why;
  {
    ProgressWindow progress(ud->window, last + 1);
    why = save_safely(path, [&](FILE *f) { return write_film(ud, f, gif, last, progress); });
  }
  show_day(ud, shown);
  if (cancelled) {
    cancelled = false;
    return FilmOutcome::cancelled;
  }
  if (!why.empty()) {
    alert_failure(_("Export animation: ") + why);
    return FilmOutcome::failed;
  }
  return FilmOutcome::saved;
}

void animation_export_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  stop_play();
  if (!days_to_film(ud))
    return;
  if (const char *path =
          native_fsel(_("Export animation"),
                      _("Animation\t*.{gif,mp4}\nAnimated GIF\t*.gif\nMP4 video\t*.mp4\n"), 4, ""))
    export_animation(ud, path);
}
