// The window's settings changing while work made with them goes on elsewhere.
#pragma once

#include <atomic>
#include <thread>

#include "model/measures.h"
#include "model/run.h"
#include "model/run_settings.h"
#include "model/zone.h"

/// Runs `work` on a thread of its own after this thread has changed Zone's
/// statics and the run length, as the window's commands do, and while it
/// keeps writing them; puts them back as they were after. Work that read
/// them would see only the changed ones.
template <class Work> void while_settings_change(Work work) {
  const RunSettings before = zone_settings();
  const int length = duree_sim;
  RunSettings other = before;
  for (float &rate : other.pr_inf)
    rate *= 3;
  for (float &death : other.gravite)
    death *= 0.5f;
  for (int &days : other.duree)
    days = 3;
  other.stoch = !before.stoch;
  other.type_conf = before.type_conf == FULL ? SOFT : FULL;
  other.measures = with_first_period(Measures(), other.type_conf, 5, 20);
  set_zone_settings(other);
  duree_sim = 30;
  std::atomic<bool> done{false};
  std::thread worker([&] {
    work();
    done = true;
  });
  while (!done) {
    set_zone_settings(other);
    duree_sim = 30;
    std::this_thread::yield();
  }
  worker.join();
  set_zone_settings(before);
  duree_sim = length;
}
