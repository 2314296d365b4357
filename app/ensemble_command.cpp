// The ensemble made on worker threads while the window stays alive. The
// members only read the program's zones, prepared for them and put back at
// the end, and never touch their series: what the window shows stays valid
// until the ensemble replaces it. A timer follows the members' count.
#include "app/ensemble.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Progress.H>
#include <FL/Fl_Value_Slider.H>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <system_error>
#include <thread>

#include "app/commands.h"
#include "app/play.h"
#include "app/results.h"
#include "app/udata.h"
#include "i18n/i18n.h"
#include "model/run.h"
#include "model/run_settings.h"
#include "model/spread.h"
#include "model/territory.h"
#include "params/failure_alert.h"
#include "params/parameters.h"
#include "views/map_widget.h"

namespace {

// How often the window looks at the members' count: 30 times a second.
constexpr double POLL_SECONDS = 1.0 / 30;
// Once every member has run, the summary takes a few tens of milliseconds:
// the window looks for its end more often, so as not to add a poll's wait.
constexpr double SUMMARY_POLL_SECONDS = 1.0 / 200;

class EnsembleProgress : public Fl_Progress {
public:
  EnsembleProgress(int x, int y, int w, int h) : Fl_Progress(x, y, w, h) {}
  UData *ud = nullptr;
  int handle(int event) override {
    if ((event == FL_SHORTCUT || event == FL_KEYBOARD) && Fl::event_key() == FL_Escape) {
      stop_ensemble();
      return 1;
    }
    return Fl_Progress::handle(event);
  }
  static void stop_ensemble();
};

struct Job {
  UData *ud = nullptr;
  ShownEnsemble *result = nullptr;
  std::atomic<int> done{0};
  int shown = -1; ///< the count the bar shows
  std::atomic<bool> stop{false};
  std::atomic<bool> finished{false};
  bool ok = false; ///< written by the worker before `finished`
  std::thread worker;
};

Job *job = nullptr;
EnsembleProgress *bar = nullptr;

void EnsembleProgress::stop_ensemble() {
  // The members already started finish on their own; the timer then lets the job go.
  if (job)
    job->stop = true;
  if (bar)
    bar->hide();
}

void show_progress(Job &j) {
  UData *ud = j.ud;
  if (!bar) {
    ud->window->begin();
    bar = new EnsembleProgress(0, 0, 340, 22);
    ud->window->end();
    bar->selection_color(0x4080c000);
    bar->labelsize(12);
    bar->align(FL_ALIGN_INSIDE);
  }
  const int members = j.result->settings.members;
  j.shown = j.done;
  bar->ud = ud;
  bar->position(ud->map->x() + 6, ud->map->y() + 6);
  bar->maximum(static_cast<float>(members));
  bar->value(static_cast<float>(j.shown));
  // The bar keeps its own copy: it outlives the job.
  char label[80];
  std::snprintf(label, sizeof label, _("Ensemble of %d: %d done (Escape cancels)"), members, j.shown);
  bar->copy_label(label);
  bar->show();
  bar->redraw();
}

// Slots first..last-1 of the summary: medians and 5-95 % band, day by day,
// and the members' means that the export writes.
void summarise_places(const Ensemble &e, ShownEnsemble &shown, int first, int last) {
  ResultSet &r = shown.set;
  std::vector<Spread> spreads(e.length());
  DaySpreads by_day(e.members());
  for (int slot = first; slot < last; ++slot)
    for (int s = 0; s < NB_SERIES; ++s) {
      const int a = e.areas()[slot];
      e.spreads(slot, s, by_day, spreads.data());
      int *mid = r.series(r.mid, a, s), *lo = r.series(r.lo, a, s), *hi = r.series(r.hi, a, s);
      double *mean = shown.mean_series(a, s);
      for (int d = 0; d < e.length(); ++d) {
        mid[d] = spreads[d].p50;
        lo[d] = spreads[d].p5;
        hi[d] = spreads[d].p95;
        mean[d] = spreads[d].mean;
      }
    }
}

// Every place's summary, the places shared out among the processors.
void summarise(const Ensemble &e, ShownEnsemble &shown) {
  shown.set.resize(e.length(), true);
  shown.mean.assign(shown.set.mid.size(), 0.0);
  const int threads = std::max(1, std::min(usable_processors(), NB_PLACES));
  std::vector<std::thread> helpers;
  for (int t = 1; t < threads; ++t) {
    try {
      helpers.emplace_back(summarise_places, std::cref(e), std::ref(shown),
                           NB_PLACES * t / threads, NB_PLACES * (t + 1) / threads);
    } catch (const std::system_error &) {
      summarise_places(e, shown, NB_PLACES * t / threads, NB_PLACES * (t + 1) / threads);
    }
  }
  summarise_places(e, shown, 0, NB_PLACES / threads);
  for (std::thread &t : helpers)
    t.join();
}

void make_members(Job *j) {
  std::vector<int> areas;
  for (int i = 0; i < NB_DEPTS; ++i)
    areas.push_back(i);
  areas.push_back(NATIONAL);
  Ensemble e;
  j->ok = e.run(j->ud->zones, j->result->settings, areas);
  if (j->ok) {
    summarise(e, *j->result);
    j->result->r.resize(NB_PLACES);
    for (size_t slot = 0; slot < areas.size(); ++slot)
      j->result->r[place_of(areas[slot])] = r_spread(e, static_cast<int>(slot));
    keep_member_totals(e, e.slot_of(NATIONAL), j->result->settings.seed, j->result->members);
  }
  j->finished = true;
}

void show_ensemble(UData *ud, ShownEnsemble *e) {
  drop_ensemble(ud);
  e->settings.done = nullptr;
  e->settings.stop = nullptr;
  ud->ensemble = e;
  ud->next_seed = e->settings.seed + 1;
  ud->last_day = e->set.days - 1;
  ud->has_run = true;
  real_results = false;
  ud->day_slider->maximum(ud->last_day);
  ud->day_slider->value(ud->last_day);
  show_results(ud, ud->last_day);
}

// Ends the job once its worker is done: shows the ensemble unless stopped.
void end_job() {
  Job *j = job;
  job = nullptr;
  j->worker.join();
  if (bar)
    bar->hide();
  if (j->ok)
    show_ensemble(j->ud, j->result);
  else
    delete j->result;
  if (!j->ok && !j->stop)
    alert_failure(_("Ensemble: the current parameters are outside those an ensemble can run."));
  delete j;
}

void poll_cb(void *) {
  if (!job->finished) {
    const bool summarising = job->done >= job->result->settings.members;
    if (!job->stop && (!summarising || job->done != job->shown))
      show_progress(*job);
    Fl::repeat_timeout(summarising ? SUMMARY_POLL_SECONDS : POLL_SECONDS, poll_cb);
    return;
  }
  end_job();
}

} // namespace

void start_ensemble(UData *ud, int members) {
  cancel_ensemble(ud);
  stop_play();
  job = new Job;
  job->ud = ud;
  job->result = new ShownEnsemble;
  ShownEnsemble &e = *job->result;
  e.init.assign(ud->params->init_ctg_z, ud->params->init_ctg_z + NB_DEPTS);
  e.settings.members = members;
  e.settings.seed = ud->next_seed;
  e.settings.init_ctg_z = e.init.data();
  e.settings.q_start = static_cast<int>(ud->q_start->value());
  e.settings.q_length = static_cast<int>(ud->q_length->value());
  e.settings.days = duree_sim;
  // Read here: the members run on a thread of their own while the window
  // may change the settings.
  e.settings.model = zone_settings();
  e.settings.done = &job->done;
  e.settings.stop = &job->stop;
  show_progress(*job);
  Fl::flush();
  try {
    job->worker = std::thread(make_members, job);
  } catch (const std::system_error &) {
    make_members(job); // no thread to spare: the window waits for the members
  }
  Fl::add_timeout(POLL_SECONDS, poll_cb);
}

bool ensemble_running() { return job != nullptr; }

int ensemble_progress() { return job ? job->done.load() : 0; }

void cancel_ensemble(UData *) {
  if (!job)
    return;
  job->stop = true;
  Fl::remove_timeout(poll_cb);
  end_job();
}

void drop_ensemble(UData *ud) {
  delete ud->ensemble;
  ud->ensemble = nullptr;
}

void ensemble_cb(Fl_Widget *, void *ud) { start_ensemble(static_cast<UData *>(ud), ENSEMBLE_SIZE); }
