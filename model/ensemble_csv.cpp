// Ensemble output: spreads and members' series as CSV.
#include "model/ensemble_csv.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/r_spread.h"
#include "model/series_csv.h"
#include "model/spread.h"
#include "model/territory.h"

namespace {

// The most memory one pass keeps of the members' series, in bytes.
constexpr long long PASS_BYTES = 256LL << 20;

// Worked case: 1000 members over 365 days with the six series cost 1000 * 7 * 365 * 4 = 10,220,000
// bytes a department, so 26 departments fit in a pass. The result stays between 1 and NB_DEPTS:
// ensemble_passes steps by it, and a step of 0 would never end, so one department over the bound
// still gets its own pass.
int depts_per_pass(const EnsembleSettings &s) {
  const long long per_dept =
      static_cast<long long>(s.members) * (NB_SERIES + 1) * member_days(s) * sizeof(int);
  return static_cast<int>(std::max(1LL, std::min<long long>(NB_DEPTS, PASS_BYTES / per_dept)));
}

} // namespace

void write_spread_header(FILE *out, bool with_code) {
  std::fputs(with_code ? "code,day,state,mean,p5,p50,p95\n" : "day,state,mean,p5,p50,p95\n", out);
}

void write_spread_row(FILE *out, const char *code, int day, int state, const Spread &sp) {
  if (code)
    std::fprintf(out, "%s,", code);
  std::fprintf(out, "%d,%s,%.1f,%d,%d,%d\n", day, SERIES_TABLE[state].csv_name, sp.mean, sp.p5, sp.p50,
               sp.p95);
}

// The ensemble gives its spreads a state at a time while the rows go day by day, so all the states
// are gathered before the first row is written.
void write_spread_rows(FILE *out, const Ensemble &e, int slot, bool with_code, bool r_eff) {
  std::vector<Spread> spreads[NB_SERIES];
  DaySpreads by_day(e.members());
  for (int s = 0; s < NB_SERIES; ++s) {
    spreads[s].resize(e.length());
    e.spreads(slot, s, by_day, spreads[s].data());
  }
  // Without r_eff this stays empty, and the loop below must skip to the next day before it indexes
  // it.
  const RSpread r = r_eff ? r_spread(e, slot) : RSpread();
  const char *code = with_code ? official_code(e.areas()[slot]) : nullptr;
  for (int d = 0; d < e.length(); ++d) {
    for (int s = 0; s < NB_SERIES; ++s)
      write_spread_row(out, code, d, s, spreads[s][d]);
    if (!r_eff)
      continue;
    if (code)
      std::fprintf(out, "%s,", code);
    // No comma follows the state's name: each write_r_eff_field call has to bring its own.
    std::fprintf(out, "%d,r_eff", d);
    for (const std::vector<double> *v : {&r.mean, &r.p5, &r.p50, &r.p95})
      write_r_eff_field(out, (*v)[d]);
    std::fputc('\n', out);
  }
}

void write_members_csv(FILE *out, const Ensemble &e, int slot, bool r_eff) {
  write_series_header(out, "member,day", r_eff ? ",r_eff" : "");
  const std::vector<std::vector<double>> r =
      r_eff ? members_r(e, slot) : std::vector<std::vector<double>>();
  for (int m = 0; m < e.members(); ++m)
    for (int d = 0; d < e.length(); ++d) {
      std::fprintf(out, "%d,%d", m, d);
      for (int s = 0; s < NB_SERIES; ++s)
        std::fprintf(out, ",%d", e.at(m, slot, s, d));
      // A member's R(t) can be shorter than the ensemble's length; the days past its end pass NAN,
      // which makes an empty field and keeps the column count.
      if (r_eff)
        write_r_eff_field(out, d < static_cast<int>(r[m].size()) ? r[m][d] : NAN);
      std::fputc('\n', out);
    }
}

// With 96 departments and a step of 26 the groups are 0-25, 26-51, 52-77 and 78-95. Departments
// stay in index order across passes, so the rows do too.
std::vector<std::vector<int>> ensemble_passes(const EnsembleSettings &s, int dept) {
  if (dept != ALL_DEPTS)
    return {{dept}};
  std::vector<std::vector<int>> passes;
  const int step = depts_per_pass(s);
  for (int first = 0; first < NB_DEPTS; first += step) {
    passes.emplace_back();
    for (int i = first; i < std::min(NB_DEPTS, first + step); ++i)
      passes.back().push_back(i);
  }
  return passes;
}

void write_ensemble_pass(FILE *out, const Ensemble &e, int pass, int dept, bool members, bool r_eff) {
  // A single department makes a single pass holding one area, hence slot 0 and no test of `pass`
  // before the header.
  if (members && dept != ALL_DEPTS) {
    write_members_csv(out, e, 0, r_eff);
    return;
  }
  // Later passes add rows only, so that all of them together read as one table.
  if (pass == 0)
    write_spread_header(out, dept == ALL_DEPTS);
  for (size_t slot = 0; slot < e.areas().size(); ++slot)
    write_spread_rows(out, e, static_cast<int>(slot), dept == ALL_DEPTS, r_eff);
}

bool write_ensemble_csv(FILE *out, Zone **zones, const EnsembleSettings &s, int dept,
                        bool members, bool r_eff) {
  Ensemble e;
  const std::vector<std::vector<int>> passes = ensemble_passes(s, dept);
  // The stream is tested before each pass, so that a failed write does not cost another run of all
  // the members.
  for (size_t p = 0; p < passes.size() && !std::ferror(out); ++p) {
    if (!e.run(zones, s, passes[p]))
      return false;
    write_ensemble_pass(out, e, static_cast<int>(p), dept, members, r_eff);
  }
  return !std::ferror(out);
}
