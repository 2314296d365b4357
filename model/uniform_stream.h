// The generator's uniforms, made ahead in blocks: sixteen lanes, each jumped
// to its own stretch of the one sequence, produce a block side by side, on
// another core when there is one, into a ring of blocks. Readers see the
// exact sequence that Zone::uniform would give, draw by draw.
#pragma once

#include <cstdint>

#include "model/uniform_worker.h"

/// One block of the stream, in a slot of its ring.
struct UniformBlock {
  static constexpr int LANES = 16;
  static constexpr int STEPS = 1040;          ///< draws per lane and block
  static constexpr int SIZE = LANES * STEPS;  ///< draws per block
  static constexpr int ROOM = 1024;           ///< floats kept before the draws

  /// ROOM floats where the unread end of the previous block is moved, so
  /// that every read is contiguous; then the block's draws.
  alignas(64) float buf[ROOM + SIZE];
  /// The lanes' states at the start of their stretches.
  alignas(64) uint64_t lanes[2][LANES];
};

class UniformStream {
public:
  static constexpr int LANES = UniformBlock::LANES;
  static constexpr int STEPS = UniformBlock::STEPS;
  static constexpr int BLOCK = UniformBlock::SIZE;
  static constexpr int MAX_PEEK = UniformBlock::ROOM; ///< most draws one read may look at

  /// Blocks are made by a worker on another core when the machine has one
  /// and `ahead` allows it, else by the reader.
  explicit UniformStream(bool ahead = true);

  /// Starts the sequence at the draw that `state` would give next.
  void start(const uint64_t state[2]);

  /// The next `n` uniforms (n <= MAX_PEEK), without taking them.
  const float *peek(int n) {
    if (end_ - cursor_ < n)
      refill();
    return block_->buf + cursor_;
  }
  /// Takes `n` draws already looked at with peek.
  void skip(int n) { cursor_ += n; }
  /// Takes `taken` draws, then looks at the next `n`: the one call a kernel
  /// makes, so that no inline code of this class is compiled into them.
  const float *next(int taken, int n);
  /// The next `n` uniforms, taken.
  const float *take(int n) {
    const float *p = peek(n);
    cursor_ += n;
    return p;
  }

  /// The generator state after the draws taken so far.
  void state(uint64_t out[2]) const;

private:
  void refill();

  UniformBlock ring_[UniformWorker::SLOTS];
  UniformBlock *block_ = ring_;  ///< the block being read
  int cursor_ = 0, end_ = 0;
  uint64_t next_ = 0;            ///< the next block to read
  uint64_t start_state_[2] = {};
  alignas(64) uint64_t first_lanes_[2][LANES] = {}; ///< block 0's lane starts
  alignas(64) uint64_t prev_lanes_[2][LANES] = {};  ///< the previous block's lane starts
  bool ahead_; ///< blocks from 1 on come from the worker
  UniformWorker worker_;
};
