// The play: one timer that moves the day slider one day a tick and shows
// that day, until the last day, a pause, or anything that takes the window
// from it (a result-changing command, the user's slider, a modal window).
#include "app/play.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Value_Slider.H>

#include <cstdlib>

#include "app/commands.h"
#include "app/results.h"
#include "app/udata.h"
#include "assets/recorded_stats.h"

namespace {

UData *player = nullptr; // the window playing, or null
int speed = 10;          // days a second

int last_day(const UData *ud) { return static_cast<int>(ud->day_slider->maximum()); }

void tick_cb(void *) {
  UData *ud = player;
  // A modal window (a dialog, a chooser, an alert) has the user's attention.
  if (!ud || Fl::modal()) {
    stop_play();
    return;
  }
  const int day = static_cast<int>(ud->day_slider->value()) + 1;
  if (day > last_day(ud)) {
    stop_play();
    return;
  }
  ud->day_slider->value(day);
  show_slider_day(ud);
  if (day >= last_day(ud))
    stop_play();
  else
    Fl::repeat_timeout(1.0 / speed, tick_cb);
}

} // namespace

void show_slider_day(UData *ud) {
  const int day = static_cast<int>(ud->day_slider->value());
  if (real_results) {
    if (day >= 0 && day < NB_RECORDED_DAYS)
      show_real_results(ud, day);
  } else if (ud->has_run && day >= 0 && day <= ud->last_day) {
    show_results(ud, day);
  }
}

void replay_cb(Fl_Widget *, void *data) {
  stop_play();
  show_slider_day(static_cast<UData *>(data));
}

void stop_play() {
  Fl::remove_timeout(tick_cb);
  player = nullptr;
}

bool playing() { return player != nullptr; }

int play_speed() { return speed; }

void set_play_speed(int days_a_second) {
  speed = days_a_second < 1 ? 1 : days_a_second > 40 ? 40 : days_a_second;
  if (player) {
    Fl::remove_timeout(tick_cb);
    Fl::add_timeout(1.0 / speed, tick_cb);
  }
}

void play_cb(Fl_Widget *, void *data) {
  UData *ud = static_cast<UData *>(data);
  if (player) {
    stop_play();
    return;
  }
  if (!ud->has_run && !real_results)
    return;
  if (static_cast<int>(ud->day_slider->value()) >= last_day(ud)) {
    ud->day_slider->value(0);
    show_slider_day(ud);
  }
  player = ud;
  Fl::add_timeout(1.0 / speed, tick_cb);
}

void play_speed_cb(Fl_Widget *w, void *) {
  const Fl_Menu_Item *item = static_cast<Fl_Menu_ *>(w)->mvalue();
  if (item && item->label())
    set_play_speed(std::atoi(item->label()));
}
