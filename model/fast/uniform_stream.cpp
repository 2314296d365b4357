// The stream's block: the unread end of a block moved ahead of the next, and
// the generator state at any position.
#include "model/fast/uniform_stream.h"

#include <cstring>

#include "model/fast/kernels.h"
#include "model/xorshift_jump.h"

namespace {

const uint64_t *block_jump() {
  static const JumpPolynomial block = jump_polynomial(UniformStream::BLOCK);
  return block.bits;
}

} // namespace

void UniformStream::start(const uint64_t state[2]) {
  static const JumpPolynomial stretch = jump_polynomial(STEPS);
  start_state_[0] = state[0];
  start_state_[1] = state[1];
  uint64_t s0 = state[0], s1 = state[1];
  for (int l = 0; l < LANES; ++l) {
    lanes_[0][l] = s0;
    lanes_[1][l] = s1;
    jump(s0, s1, stretch);
  }
  cursor_ = end_ = MAX_PEEK;
  blocks_ = 0;
}

const float *UniformStream::next(int taken, int n) {
  skip(taken);
  return peek(n);
}

void UniformStream::refill() {
  const int tail = end_ - cursor_;
  std::memmove(buf_ + MAX_PEEK - tail, buf_ + cursor_, tail * sizeof(float));
  std::memcpy(prev_lanes_, lanes_, sizeof prev_lanes_);
  // Block 0 starts from the lanes made by start; each later one from the
  // lanes of the block before, jumped past it.
  kernels().fill_uniforms(lanes_, blocks_ == 0 ? nullptr : block_jump(), buf_ + MAX_PEEK);
  cursor_ = MAX_PEEK - tail;
  end_ = MAX_PEEK + BLOCK;
  ++blocks_;
}

void UniformStream::state(uint64_t out[2]) const {
  if (blocks_ == 0) {
    out[0] = start_state_[0];
    out[1] = start_state_[1];
    return;
  }
  int offset = cursor_ - MAX_PEEK;
  const uint64_t(*lanes)[LANES] = lanes_;
  if (offset < 0) {
    offset += BLOCK;
    lanes = prev_lanes_;
  }
  // The end of a block is the end of its last lane's stretch.
  const int lane = offset < BLOCK ? offset / STEPS : LANES - 1;
  uint64_t s0 = lanes[0][lane], s1 = lanes[1][lane];
  for (int i = offset - lane * STEPS; i > 0; --i)
    xorshift_next(s0, s1);
  out[0] = s0;
  out[1] = s1;
}
