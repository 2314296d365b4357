// Nearest-rank quantiles: a quantile is one of the values, never an
// interpolation, and with one member all of them are that member's value.
#include "model/spread.h"

#include <algorithm>
#include <cstring>

namespace {

// The largest ensemble sorted by the network: its exchanges grow as
// n log² n, and a day-by-day selection is then as fast.
constexpr int NETWORK_MEMBERS = 1024;

typedef int32_t i32x16 __attribute__((vector_size(64)));
static_assert(sizeof(i32x16) == sizeof(DaySpreads::Row), "a row is one vector");

// The exchanges of Batcher's odd-even merge sort of the next power of two
// above n, kept where both places are below n: the places above hold +inf
// in spirit, which the exchanges never bring down. Of those, only the ones
// the three quantiles' places depend on.
std::vector<std::pair<int, int>> quantile_network(int n) {
  int size = 1;
  while (size < n)
    size <<= 1;
  std::vector<std::pair<int, int>> all;
  for (int p = 1; p < size; p <<= 1)
    for (int k = p; k >= 1; k >>= 1)
      for (int j = k % p; j + k < size; j += 2 * k)
        for (int i = 0; i < std::min(k, size - j - k); ++i)
          if ((i + j) / (2 * p) == (i + j + k) / (2 * p) && i + j + k < n)
            all.emplace_back(i + j, i + j + k);
  std::vector<char> needed(n, 0);
  for (int percent : {5, 50, 95})
    needed[nearest_rank(percent, n) - 1] = 1;
  std::vector<std::pair<int, int>> kept;
  for (auto x = all.rbegin(); x != all.rend(); ++x)
    if (needed[x->first] || needed[x->second]) {
      kept.push_back(*x);
      needed[x->first] = needed[x->second] = 1;
    }
  std::reverse(kept.begin(), kept.end());
  return kept;
}

// On x86-64 an AVX2 build is picked at run time where the processor has it:
// plain SSE2 lacks the 32-bit minimum and maximum. Not under ThreadSanitizer:
// the picking runs at load time, before its runtime, and crashes.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && \
    !defined(__SANITIZE_THREAD__)
__attribute__((target_clones("avx2", "default")))
#endif
void exchange_rows(DaySpreads::Row *rows, const std::pair<int, int> *x, size_t count) {
  for (size_t q = 0; q < count; ++q) {
    int32_t *a = rows[x[q].first].day, *b = rows[x[q].second].day;
    i32x16 u, v;
    std::memcpy(&u, a, sizeof u);
    std::memcpy(&v, b, sizeof v);
    const i32x16 low = u < v ? u : v, high = u < v ? v : u;
    std::memcpy(a, &low, sizeof low);
    std::memcpy(b, &high, sizeof high);
  }
}

} // namespace

int nearest_rank(int percent, int n) {
  // In integers: a product of doubles such as 0.95 * 100 may land above the whole number.
  const long long r = (static_cast<long long>(percent) * n + 99) / 100;
  return static_cast<int>(std::max(1LL, r));
}

Spread spread_of(const int *values, int n) {
  std::vector<int> v(values, values + n);
  double sum = 0;
  for (int x : v)
    sum += x;
  Spread s;
  s.mean = sum / n;
  // Rising ranks: each search only looks at the part above the last one.
  auto p = v.begin() + nearest_rank(5, n) - 1;
  std::nth_element(v.begin(), p, v.end());
  s.p5 = *p;
  auto q = v.begin() + nearest_rank(50, n) - 1;
  std::nth_element(p, q, v.end());
  s.p50 = *q;
  auto r = v.begin() + nearest_rank(95, n) - 1;
  std::nth_element(q, r, v.end());
  s.p95 = *r;
  return s;
}

DaySpreads::DaySpreads(int n) : n_(n) {
  if (n <= NETWORK_MEMBERS) {
    exchanges_ = quantile_network(n);
    rows_.resize(n);
  } else {
    values_.resize(n);
  }
}

void DaySpreads::compute(const int *const *series, const int *lengths, int days, Spread *out) {
  const int n = n_;
  if (rows_.empty()) {
    for (int d = 0; d < days; ++d) {
      for (int m = 0; m < n; ++m)
        values_[m] = series[m][std::min(d, lengths[m] - 1)];
      out[d] = spread_of(values_.data(), n);
    }
    return;
  }
  const int r5 = nearest_rank(5, n) - 1, r50 = nearest_rank(50, n) - 1,
            r95 = nearest_rank(95, n) - 1;
  for (int first = 0; first < days; first += LANES) {
    const int lanes = std::min(LANES, days - first);
    int64_t sum[LANES] = {};
    for (int m = 0; m < n; ++m) {
      int32_t *row = rows_[m].day;
      const int *v = series[m];
      const int own = std::max(0, std::min(lanes, lengths[m] - first));
      if (own == LANES) {
        std::memcpy(row, v + first, sizeof rows_[m].day);
      } else {
        if (own > 0)
          std::copy(v + first, v + first + own, row);
        std::fill(row + own, row + LANES, v[lengths[m] - 1]);
      }
      for (int l = 0; l < LANES; ++l)
        sum[l] += row[l];
    }
    exchange_rows(rows_.data(), exchanges_.data(), exchanges_.size());
    for (int l = 0; l < lanes; ++l)
      out[first + l] = {static_cast<double>(sum[l]) / n, rows_[r5].day[l], rows_[r50].day[l],
                        rows_[r95].day[l]};
  }
}
