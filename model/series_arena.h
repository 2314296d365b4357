// Memory for the members' series: one reservation of the most they could
// need, handed out in pieces of what each member does need. Pages nobody
// writes are never touched, and where the system allows, the pages are
// large ones, so that filling the store costs few page faults.
#pragma once

#include <atomic>
#include <cstddef>

class SeriesArena {
public:
  SeriesArena() = default;
  ~SeriesArena();
  SeriesArena(const SeriesArena &) = delete;
  SeriesArena &operator=(const SeriesArena &) = delete;

  /// Drops everything handed out and reserves room for `ints` ints; throws
  /// std::bad_alloc when the system has no such room.
  void reserve(size_t ints);
  /// Drops everything handed out and the reservation.
  void clear();
  /// `ints` ints of the reservation that no other call is given; callers
  /// on several threads may ask at once. Null past the reservation.
  int *take(size_t ints);

private:
  int *base_ = nullptr;
  size_t capacity_ = 0;
  std::atomic<size_t> used_{0};
};
