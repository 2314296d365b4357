// The generator's uniforms, made ahead in blocks: sixteen lanes, each jumped
// to its own stretch of the one sequence, produce a block side by side.
// Readers see the exact sequence that Zone::uniform would give, draw by draw.
#pragma once

#include <cstdint>

class UniformStream {
public:
  static constexpr int LANES = 16;
  static constexpr int STEPS = 1040;          ///< draws per lane and block
  static constexpr int BLOCK = LANES * STEPS; ///< draws per block
  static constexpr int MAX_PEEK = 1024;       ///< most draws one read may look at

  /// Starts the sequence at the draw that `state` would give next.
  void start(const uint64_t state[2]);

  /// The next `n` uniforms (n <= MAX_PEEK), without taking them.
  const float *peek(int n) {
    if (end_ - cursor_ < n)
      refill();
    return buf_ + cursor_;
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

  /// MAX_PEEK floats where the unread end of the previous block is moved,
  /// so that every read is contiguous; then the block's draws.
  alignas(64) float buf_[MAX_PEEK + BLOCK];
  int cursor_ = 0, end_ = 0;
  uint64_t blocks_ = 0; ///< blocks made since the start
  uint64_t start_state_[2] = {};
  /// The lanes' states at the start of their stretches, for the block being
  /// read and for the one before.
  alignas(64) uint64_t lanes_[2][LANES] = {};
  alignas(64) uint64_t prev_lanes_[2][LANES] = {};
};
