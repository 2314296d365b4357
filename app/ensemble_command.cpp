// The ensemble made in slices between the window's events, on zones of its
// own: the program's zones, generator and travel direction stay as they are
// until the ensemble is complete.
#include "app/ensemble.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Value_Slider.H>

#include <chrono>
#include <cstdio>

#include "app/commands.h"
#include "app/results.h"
#include "app/udata.h"
#include "model/network.h"
#include "model/run.h"
#include "model/spread.h"
#include "model/territory.h"
#include "model/zone.h"
#include "params/parameters.h"
#include "views/map_widget.h"

namespace {

// A slice of members between two looks at the window's events: short enough
// for ten redraws a second.
constexpr double SLICE_SECONDS = 0.04;

class EnsembleProgress : public Fl_Progress {
public:
  EnsembleProgress(int x, int y, int w, int h) : Fl_Progress(x, y, w, h) {}
  UData *ud = nullptr;
  int handle(int event) override {
    if ((event == FL_SHORTCUT || event == FL_KEYBOARD) && Fl::event_key() == FL_Escape) {
      cancel_ensemble(ud);
      return 1;
    }
    return Fl_Progress::handle(event);
  }
};

struct Job {
  UData *ud = nullptr;
  ShownEnsemble *result = nullptr;
  int members = 0;
  int done = 0;
  int days_kept = 0;
  int areas[NB_PLACES];
  std::vector<int> values; ///< member, place, state, then days_kept entries
  std::vector<int> last;   ///< last recorded day per member
  char label[64];
};

Job *job = nullptr;
EnsembleProgress *bar = nullptr;

// The members' own network, built once; its travel ring entry is kept apart
// from the program's.
Zone **member_zones(Zone *&entry) {
  static Zone *hd = nullptr;
  static Zone **zones = [] {
    Zone *program = Zone::hd;
    Zone **z = build_network();
    hd = Zone::hd;
    Zone::hd = program;
    return z;
  }();
  entry = hd;
  return zones;
}

// The globals a member's run changes, put back after every slice.
struct ProgramGlobals {
  uint64_t state[2] = {rand_state[0], rand_state[1]};
  unsigned char sens = transit_sens;
  bool stoch = Zone::stoch;
  Zone *hd = Zone::hd;
  void restore() const {
    rand_state[0] = state[0];
    rand_state[1] = state[1];
    transit_sens = sens;
    Zone::stoch = stoch;
    Zone::hd = hd;
  }
};

void show_progress(UData *ud) {
  if (!bar) {
    ud->window->begin();
    bar = new EnsembleProgress(0, 0, 320, 22);
    ud->window->end();
    bar->selection_color(0x4080c000);
    bar->labelsize(12);
  }
  bar->ud = ud;
  bar->position(ud->map->x() + 6, ud->map->y() + 6);
  bar->minimum(0);
  bar->maximum(static_cast<float>(job->members));
  bar->value(static_cast<float>(job->done));
  std::snprintf(job->label, sizeof job->label, "Ensemble of %d: %d done (Escape cancels)",
                job->members, job->done);
  bar->label(job->label);
  bar->align(FL_ALIGN_INSIDE);
  bar->show();
  bar->redraw();
}

void hide_progress() {
  if (bar) {
    bar->hide();
    bar->label(nullptr);
  }
}

// Each place's medians and 5-95 % band, day by day up to the longest member.
void summarise(Job &j) {
  int length = 0;
  for (int l : j.last)
    length = std::max(length, l + 1);
  ResultSet &r = j.result->set;
  r.resize(length, true);
  const size_t per_member = static_cast<size_t>(NB_PLACES) * NB_SERIES * j.days_kept;
  std::vector<int> block(static_cast<size_t>(j.members) * length), values(j.members);
  for (int a = 0; a < NB_PLACES; ++a)
    for (int s = 0; s < NB_SERIES; ++s) {
      const size_t offset = (static_cast<size_t>(a) * NB_SERIES + s) * j.days_kept;
      for (int m = 0; m < j.members; ++m) {
        const int *src = &j.values[m * per_member + offset];
        std::copy(src, src + length, &block[static_cast<size_t>(m) * length]);
      }
      int *mid = r.series(r.mid, a, s), *lo = r.series(r.lo, a, s), *hi = r.series(r.hi, a, s);
      for (int d = 0; d < length; ++d) {
        for (int m = 0; m < j.members; ++m)
          values[m] = block[static_cast<size_t>(m) * length + d];
        const Spread sp = spread_of(values.data(), j.members);
        mid[d] = sp.p50;
        lo[d] = sp.p5;
        hi[d] = sp.p95;
      }
    }
}

void finish(Job &j) {
  UData *ud = j.ud;
  summarise(j);
  drop_ensemble(ud);
  ud->ensemble = j.result;
  ud->next_seed = j.result->settings.seed + 1;
  ud->last_day = j.result->set.days - 1;
  ud->has_run = true;
  real_results = false;
  ud->day_slider->maximum(ud->last_day);
  ud->day_slider->value(ud->last_day);
  show_results(ud, ud->last_day);
}

void step_cb(void *) {
  Job &j = *job;
  Zone *entry = nullptr;
  Zone **zones = member_zones(entry);
  const ProgramGlobals saved;
  Zone::hd = entry;
  const size_t per_member = static_cast<size_t>(NB_PLACES) * NB_SERIES * j.days_kept;
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(SLICE_SECONDS);
  while (j.done < j.members && std::chrono::steady_clock::now() < until) {
    j.last[j.done] = run_member(zones, j.result->settings, j.done, j.areas, NB_PLACES,
                                j.days_kept, &j.values[j.done * per_member]);
    ++j.done;
  }
  saved.restore();
  if (j.done < j.members) {
    show_progress(j.ud);
    Fl::repeat_timeout(0, step_cb);
    return;
  }
  hide_progress();
  job = nullptr;
  finish(j);
  delete &j;
}

} // namespace

void start_ensemble(UData *ud, int members) {
  if (job)
    cancel_ensemble(ud);
  job = new Job;
  job->ud = ud;
  job->members = members;
  job->result = new ShownEnsemble;
  ShownEnsemble &e = *job->result;
  e.init.assign(ud->params->init_ctg_z, ud->params->init_ctg_z + NB_DEPTS);
  e.settings.members = members;
  e.settings.seed = ud->next_seed;
  e.settings.init_ctg_z = e.init.data();
  e.settings.q_start = static_cast<int>(ud->q_start->value());
  e.settings.q_length = static_cast<int>(ud->q_length->value());
  e.settings.days = duree_sim;
  job->days_kept = std::max(1, std::min(duree_sim, MAX_SIM_DAYS));
  for (int i = 0; i < NB_DEPTS; ++i)
    job->areas[i] = i;
  job->areas[FRANCE] = NATIONAL;
  job->values.assign(static_cast<size_t>(members) * NB_PLACES * NB_SERIES * job->days_kept, 0);
  job->last.assign(members, 0);
  show_progress(ud);
  Fl::add_timeout(0, step_cb);
}

bool ensemble_running() { return job != nullptr; }

int ensemble_progress() { return job ? job->done : 0; }

void cancel_ensemble(UData *) {
  if (!job)
    return;
  Fl::remove_timeout(step_cb);
  hide_progress();
  delete job->result;
  delete job;
  job = nullptr;
}

void drop_ensemble(UData *ud) {
  delete ud->ensemble;
  ud->ensemble = nullptr;
}

void ensemble_cb(Fl_Widget *, void *ud) { start_ensemble(static_cast<UData *>(ud), ENSEMBLE_SIZE); }
