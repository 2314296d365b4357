// Ensemble output: spreads and members' series as CSV.
#include "model/ensemble_csv.h"

#include <algorithm>
#include <vector>

#include "model/series_csv.h"
#include "model/spread.h"
#include "model/territory.h"

namespace {

// The most memory one pass keeps of the members' series, in bytes.
constexpr long long PASS_BYTES = 256LL << 20;

int depts_per_pass(const EnsembleSettings &s) {
  const long long per_dept =
      static_cast<long long>(s.members) * NB_SERIES * member_days(s) * sizeof(int);
  return static_cast<int>(std::max(1LL, std::min<long long>(NB_DEPTS, PASS_BYTES / per_dept)));
}

} // namespace

void write_spread_header(FILE *out, bool with_code) {
  std::fputs(with_code ? "code,day,state,mean,p5,p50,p95\n" : "day,state,mean,p5,p50,p95\n", out);
}

void write_spread_rows(FILE *out, const Ensemble &e, int slot, bool with_code) {
  std::vector<Spread> spreads[NB_SERIES];
  DaySpreads by_day(e.members());
  for (int s = 0; s < NB_SERIES; ++s) {
    spreads[s].resize(e.length());
    e.spreads(slot, s, by_day, spreads[s].data());
  }
  for (int d = 0; d < e.length(); ++d)
    for (int s = 0; s < NB_SERIES; ++s) {
      const Spread &sp = spreads[s][d];
      if (with_code)
        std::fprintf(out, "%s,", official_code(e.areas()[slot]));
      std::fprintf(out, "%d,%s,%.1f,%d,%d,%d\n", d, SERIES_TABLE[s].csv_name, sp.mean, sp.p5, sp.p50,
                   sp.p95);
    }
}

void write_members_csv(FILE *out, const Ensemble &e, int slot) {
  write_series_header(out, "member,day");
  for (int m = 0; m < e.members(); ++m)
    for (int d = 0; d < e.length(); ++d) {
      std::fprintf(out, "%d,%d", m, d);
      for (int s = 0; s < NB_SERIES; ++s)
        std::fprintf(out, ",%d", e.at(m, slot, s, d));
      std::fputc('\n', out);
    }
}

bool write_ensemble_csv(FILE *out, Zone **zones, const EnsembleSettings &s, int dept,
                        bool members) {
  Ensemble e;
  if (dept != ALL_DEPTS) {
    if (!e.run(zones, s, {dept}))
      return false;
    if (members)
      write_members_csv(out, e, 0);
    else {
      write_spread_header(out, false);
      write_spread_rows(out, e, 0, false);
    }
    return !std::ferror(out);
  }
  const int step = depts_per_pass(s);
  for (int first = 0; first < NB_DEPTS && !std::ferror(out); first += step) {
    std::vector<int> group;
    for (int i = first; i < std::min(NB_DEPTS, first + step); ++i)
      group.push_back(i);
    if (!e.run(zones, s, group))
      return false;
    if (first == 0)
      write_spread_header(out, true);
    for (size_t slot = 0; slot < group.size(); ++slot)
      write_spread_rows(out, e, static_cast<int>(slot), true);
  }
  return !std::ferror(out);
}
