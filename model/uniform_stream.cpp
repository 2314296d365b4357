// The stream's ring of blocks: the unread end of a block moved ahead of the
// next, the blocks made here or by the worker, and the generator state at
// any position.
#include "model/uniform_stream.h"

#include <cstring>

#include "model/kernels.h"
#include "model/xorshift_jump.h"

namespace {

const uint64_t *block_jump() {
  static const JumpPolynomial block = jump_polynomial(UniformStream::BLOCK);
  return block.bits;
}

} // namespace

UniformStream::UniformStream(bool ahead) : ahead_(ahead && UniformWorker::available()) {}

void UniformStream::start(const uint64_t state[2]) {
  static const JumpPolynomial stretch = jump_polynomial(STEPS);
  if (ahead_)
    worker_.halt();
  start_state_[0] = state[0];
  start_state_[1] = state[1];
  uint64_t s0 = state[0], s1 = state[1];
  for (int l = 0; l < LANES; ++l) {
    first_lanes_[0][l] = s0;
    first_lanes_[1][l] = s1;
    jump(s0, s1, stretch);
  }
  block_ = ring_;
  cursor_ = end_ = MAX_PEEK;
  next_ = 0;
  // The reader makes block 0 itself while the worker wakes up.
  if (ahead_)
    ahead_ = worker_.begin(ring_, first_lanes_, block_jump(), 1, kernels().fill_uniforms);
}

const float *UniformStream::next(int taken, int n) {
  skip(taken);
  return peek(n);
}

void UniformStream::refill() {
  UniformBlock &next = ring_[next_ % UniformWorker::SLOTS];
  if (next_ == 0) {
    std::memcpy(next.lanes, first_lanes_, sizeof next.lanes);
    kernels().fill_uniforms(next.lanes, nullptr, next.buf + MAX_PEEK);
  } else if (ahead_) {
    worker_.wait_made(next_);
  } else {
    std::memcpy(next.lanes, block_->lanes, sizeof next.lanes);
    kernels().fill_uniforms(next.lanes, block_jump(), next.buf + MAX_PEEK);
  }
  const int tail = end_ - cursor_;
  std::memcpy(next.buf + MAX_PEEK - tail, block_->buf + cursor_, tail * sizeof(float));
  std::memcpy(prev_lanes_, block_->lanes, sizeof prev_lanes_);
  block_ = &next;
  cursor_ = MAX_PEEK - tail;
  end_ = MAX_PEEK + BLOCK;
  ++next_;
  if (ahead_ && next_ > 1)
    worker_.release(next_ - 1);
}

void UniformStream::state(uint64_t out[2]) const {
  if (next_ == 0) {
    out[0] = start_state_[0];
    out[1] = start_state_[1];
    return;
  }
  int offset = cursor_ - MAX_PEEK;
  const uint64_t(*lanes)[LANES] = block_->lanes;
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
