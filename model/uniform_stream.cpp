// The stream's buffer: blocks made by the fill kernel, the unread end of a
// block moved ahead of the next, and the generator state at any position.
#include "model/uniform_stream.h"

#include <cstring>

#include "model/kernels.h"
#include "model/xorshift_jump.h"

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
  filled_ = false;
}

const float *UniformStream::next(int taken, int n) {
  skip(taken);
  return peek(n);
}

void UniformStream::refill() {
  static const JumpPolynomial block = jump_polynomial(BLOCK);
  const int tail = end_ - cursor_;
  std::memmove(buf_ + MAX_PEEK - tail, buf_ + cursor_, tail * sizeof(float));
  cursor_ = MAX_PEEK - tail;
  std::memcpy(prev_lanes_, lanes_, sizeof lanes_);
  kernels().fill_uniforms(lanes_, filled_ ? block.bits : nullptr, buf_ + MAX_PEEK);
  filled_ = true;
  end_ = MAX_PEEK + BLOCK;
}

void UniformStream::state(uint64_t out[2]) const {
  if (!filled_) {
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
