// What a user waits for: start-up to the first drawn map, a restart from the
// menu or a quarantine slider step, a replay step, an ensemble from the
// menu, and a film exported. Needs a display.
#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <unistd.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Image_Surface.H>
#include <FL/Fl_SVG_Image.H>
#include <FL/Fl_Value_Slider.H>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/animation.h"

#include "app/commands.h"
#include "app/ensemble.h"
#include "app/main_window.h"
#include "app/map_loader.h"
#include "app/results.h"
#include "app/udata.h"
#include "views/map_widget.h"

namespace {

UData *app() {
  static UData *ud = [] {
    static UData u;
    build_application(&u);
    return &u;
  }();
  return ud;
}

// The map view drawn as the window would draw it, at 825 pixels.
void draw_map(Fl_Image_Surface &surface, MapWidget *map) {
  Fl_Surface_Device::push_current(&surface);
  surface.draw(map);
  Fl_Surface_Device::pop_current();
}

void BM_StartupToFirstMap(benchmark::State &state) {
  for (auto _ : state) {
    Fl_SVG_Image *svg = load_map_drawing();
    svg->scale(825, 825, 1, 1);
    MapWidget map(0, 0, svg->w(), svg->h());
    map.svg = svg;
    Fl_Image_Surface surface(map.w(), map.h());
    draw_map(surface, &map);
    delete svg;
  }
}

void BM_QuarantineSliderStep(benchmark::State &state) {
  UData *ud = app();
  Fl_Image_Surface surface(ud->map->w(), ud->map->h());
  for (auto _ : state) {
    restart_cb(ud->q_start, ud);
    draw_map(surface, ud->map);
  }
}

void BM_ReplayStep(benchmark::State &state) {
  UData *ud = app();
  restart_cb(nullptr, ud);
  Fl_Image_Surface surface(ud->map->w(), ud->map->h());
  int day = 0;
  for (auto _ : state) {
    show_results(ud, day);
    draw_map(surface, ud->map);
    day = (day + 7) % (ud->last_day + 1);
  }
}

// "Ensemble of 100" from the menu to the map redrawn with its medians, the
// window's event loop running meanwhile as it does for the user.
void BM_EnsembleOf100ToMap(benchmark::State &state) {
  UData *ud = app();
  ud->window->show();
  Fl_Image_Surface surface(ud->map->w(), ud->map->h());
  for (auto _ : state) {
    ensemble_cb(nullptr, ud);
    while (ensemble_running())
      Fl::wait(0.001);
    draw_map(surface, ud->map);
  }
}

// From the menu to the progress bar on the screen; the ensemble is then stopped.
void BM_EnsembleFirstProgress(benchmark::State &state) {
  UData *ud = app();
  ud->window->show();
  for (auto _ : state) {
    ensemble_cb(nullptr, ud);
    Fl::flush();
    state.PauseTiming();
    cancel_ensemble(ud);
    state.ResumeTiming();
  }
}

// File > "Export animation..." of a default run at 100 % zoom, from the
// first day drawn to the file renamed into place.
void export_film(benchmark::State &state, const char *name) {
  UData *ud = app();
  ud->window->show();
  restart_cb(nullptr, ud);
  const std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                           "/torvane-bench-" + std::to_string(getpid()) + name;
  for (auto _ : state)
    if (export_animation(ud, path.c_str()) != FilmOutcome::saved)
      state.SkipWithError("the export failed");
  struct stat st = {};
  stat(path.c_str(), &st);
  state.counters["days"] = ud->last_day + 1;
  state.counters["MB"] = st.st_size / 1e6;
  std::remove(path.c_str());
}

void BM_ExportGif(benchmark::State &state) { export_film(state, ".gif"); }
void BM_ExportMp4(benchmark::State &state) { export_film(state, ".mp4"); }

} // namespace

BENCHMARK(BM_StartupToFirstMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QuarantineSliderStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplayStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EnsembleOf100ToMap)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EnsembleFirstProgress)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(BM_ExportGif)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ExportMp4)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK_MAIN();
