// The worker's thread: a job at a time, blocks made while the ring has room.
// Waits spin first (a reader takes a block in tens of microseconds, far
// less than a sleep and wake-up), then sleep, so that an idle worker costs
// nothing.
#include "model/uniform_worker.h"

#include <chrono>
#include <cstring>
#include <system_error>

#include <sched.h>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "model/uniform_stream.h"

namespace {

inline void pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// Pushes a block's lines out of this core's caches to the shared one, where
// the reader's core finds them sooner. CLDEMOTE is a hint in the encodings
// that processors without it run as a no-op, so it needs no check.
#if defined(__x86_64__)
__attribute__((target("cldemote"))) void demote(float *p, int n) {
  for (int i = 0; i < n; i += 16)
    _cldemote(p + i);
}
#else
void demote(float *, int) {}
#endif

// Spins, giving the core away now and then, until `done` holds: for the
// reader, whose waits are short.
template <typename Done> void spin_until(Done done) {
  for (int spins = 1; !done(); ++spins)
    if (spins % 1024 == 0)
      sched_yield();
    else
      pause();
}

// How long a wait spins before it sleeps.
constexpr std::chrono::microseconds SPIN_TIME(500);

} // namespace

bool UniformWorker::available() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    return CPU_COUNT(&set) > 1;
  return std::thread::hardware_concurrency() > 1;
}

UniformWorker::~UniformWorker() {
  if (!thread_.joinable())
    return;
  halt();
  quit_ = true;
  wake();
  thread_.join();
}

template <typename Ready> void UniformWorker::wait_until(Ready ready) {
  const auto until = std::chrono::steady_clock::now() + SPIN_TIME;
  for (int spins = 1; !ready(); ++spins) {
    pause();
    if (spins % 64 == 0 && std::chrono::steady_clock::now() > until) {
      std::unique_lock<std::mutex> lock(mutex_);
      sleeping_ = true;
      cv_.wait(lock, ready);
      sleeping_ = false;
      return;
    }
  }
}

// Whoever changes what a sleeping wait looks at calls this after: the
// sequentially consistent flag and conditions let one side or the other see
// the change, and the lock keeps the notification from coming too early.
void UniformWorker::wake() {
  if (sleeping_) {
    std::lock_guard<std::mutex> lock(mutex_);
    cv_.notify_one();
  }
}

bool UniformWorker::begin(UniformBlock *ring, const uint64_t (*lanes)[16], const uint64_t *jump, uint64_t first,
                          Fill fill) {
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread(&UniformWorker::run, this);
    } catch (const std::system_error &) {
      return false;
    }
  }
  ring_ = ring;
  std::memcpy(lanes_, lanes, sizeof lanes_);
  jump_ = jump;
  first_ = first;
  fill_ = fill;
  made_ = first;
  released_ = 0;
  working_ = true;
  ++job_;
  wake();
  return true;
}

void UniformWorker::wait_made(uint64_t b) const {
  spin_until([&] { return made_.load(std::memory_order_acquire) > b; });
}

void UniformWorker::release(uint64_t n) {
  released_ = n;
  wake();
}

void UniformWorker::halt() {
  stop_ = true;
  wake();
  spin_until([&] { return !working_; });
  stop_ = false;
}

void UniformWorker::run() {
  uint64_t seen = 0;
  for (;;) {
    wait_until([&] { return quit_ || job_ != seen; });
    if (quit_)
      return;
    seen = job_;
    produce();
    working_ = false;
  }
}

void UniformWorker::produce() {
  for (uint64_t b = first_;; ++b) {
    wait_until([&] { return stop_ || b < released_ + SLOTS; });
    if (stop_)
      return;
    UniformBlock &block = ring_[b % SLOTS];
    fill_(lanes_, jump_, block.buf + UniformBlock::ROOM);
    std::memcpy(block.lanes, lanes_, sizeof block.lanes);
    demote(block.buf + UniformBlock::ROOM, UniformBlock::SIZE);
    made_.store(b + 1, std::memory_order_release);
  }
}
