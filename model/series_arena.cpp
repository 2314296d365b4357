#include "model/series_arena.h"

#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

// The size of a large page on the machines we know; elsewhere only an alignment.
constexpr size_t LARGE_PAGE = size_t{2} << 20;

} // namespace

SeriesArena::~SeriesArena() { clear(); }

void SeriesArena::clear() {
  std::free(base_);
  base_ = nullptr;
  capacity_ = 0;
  used_ = 0;
}

void SeriesArena::reserve(size_t ints) {
  clear();
  const size_t bytes = (ints * sizeof(int) / LARGE_PAGE + 1) * LARGE_PAGE;
  base_ = static_cast<int *>(std::aligned_alloc(LARGE_PAGE, bytes));
  if (!base_)
    throw std::bad_alloc();
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  madvise(base_, bytes, MADV_HUGEPAGE); // a hint: without large pages all still works
#endif
  capacity_ = ints;
}

int *SeriesArena::take(size_t ints) {
  const size_t at = used_.fetch_add(ints);
  return at + ints <= capacity_ ? base_ + at : nullptr;
}
