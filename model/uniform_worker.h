// A thread that makes a stream's blocks of uniforms ahead, on another core,
// while the run reads the blocks before. Making them is about a fifth of a
// stochastic run; the order of the sequence does not depend on who makes it.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

struct UniformBlock;

class UniformWorker {
public:
  /// The fill kernel: a block from lanes jumped first when `jump` is given.
  typedef void (*Fill)(uint64_t (*lanes)[16], const uint64_t *jump, float *out);

  /// Slots of the ring: the worker stays at most SLOTS - 1 blocks ahead of
  /// the block being read.
  static constexpr int SLOTS = 4;

  UniformWorker() = default;
  UniformWorker(const UniformWorker &) = delete;
  UniformWorker &operator=(const UniformWorker &) = delete;
  ~UniformWorker();

  /// Whether this machine lets the run use another core. The thread starts
  /// at the first job.
  static bool available();

  /// Makes blocks first, first + 1, ... into ring[b % SLOTS], block b from
  /// the lanes of block b - 1 jumped by `jump`; `lanes` are those of block
  /// first - 1. Blocks below `first` are the reader's. False, doing
  /// nothing, when the thread cannot be started.
  bool begin(UniformBlock *ring, const uint64_t (*lanes)[16], const uint64_t *jump, uint64_t first, Fill fill);
  /// Waits until block b is made.
  void wait_made(uint64_t b) const;
  /// Blocks below `n` are read: their slots may be made again.
  void release(uint64_t n);
  /// Returns once the worker writes no more.
  void halt();

private:
  void run();
  void produce();
  /// Spins a while, then sleeps, until `ready` holds.
  template <typename Ready> void wait_until(Ready ready);
  void wake();

  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::atomic<bool> sleeping_{false}, stop_{false}, working_{false}, quit_{false};
  std::atomic<uint64_t> job_{0}, made_{0}, released_{0};

  // The job, written before job_ is raised.
  UniformBlock *ring_ = nullptr;
  alignas(64) uint64_t lanes_[2][16] = {};
  const uint64_t *jump_ = nullptr;
  uint64_t first_ = 0;
  Fill fill_ = nullptr;
};
