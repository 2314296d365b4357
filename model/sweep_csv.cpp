/*
 * Prints a sweep's cells as CSV rows and picks the Pareto front among them. Both paths ask
 * finished() before using a cell's figures, so a sweep still running yields the rows it has so
 * far. The front-only output takes its cells from sweep_front, so file and front agree on the
 * choice.
 */
#include "model/sweep_csv.h"

#include "model/pareto.h"

namespace {

void write_row(FILE *out, const SweepCell &base, bool have_base, const SweepCell &c) {
  if (c.q_start >= 0)
    std::fprintf(out, "%d,%d,", c.q_start, c.q_length);
  else
    std::fputs(",,", out);
  const Spread a = have_base ? averted_deaths(base, c) : Spread{0, 0, 0, 0};
  std::fprintf(out, "%d,%.1f,%d,%d,%d,%.1f,%d,%d,%d,%d,", c.quarantine_days, c.deceased.mean,
               c.deceased.p5, c.deceased.p50, c.deceased.p95, a.mean, a.p5, a.p50, a.p95,
               c.hospitalised_peak_p50);
  // The row already ends in a comma, so skipping this leaves an empty thirteenth field.
  if (have_base)
    std::fprintf(out, "%.3f", escape_share(base, c));
  std::fputc('\n', out);
}

} // namespace

std::vector<int> sweep_front(const Sweep &sweep, SweepRank rank) {
  std::vector<int> cells;
  std::vector<TradeOff> plans;
  for (int i = 1; i < sweep.cells(); ++i)
    if (sweep.finished(i)) {
      cells.push_back(i);
      plans.push_back({sweep.cell(i).quarantine_days, ranked_deaths(sweep.cell(i).deceased, rank)});
    }
  // pareto_front gives positions in `plans`, which `cells` turns back into sweep indices: with
  // cells 2 and 5 finished, position 1 means cell 5.
  std::vector<int> front;
  for (int p : pareto_front(plans))
    front.push_back(cells[p]);
  return front;
}

void write_sweep_csv(FILE *out, const Sweep &sweep, bool front_only, SweepRank rank) {
  const int finished = sweep.finished_cells();
  if (finished < sweep.cells())
    std::fprintf(out, "# partial plan: %d of %d cells\n", finished, sweep.cells());
  std::fputs("q_start,q_length,quarantine_days,deceased_mean,deceased_p5,deceased_p50,"
             "deceased_p95,averted_mean,averted_p5,averted_p50,averted_p95,hospitalised_peak_p50,"
             "escape_share\n",
             out);
  // Read once, so that every row treats the baseline alike even if it finishes meanwhile.
  const bool have_base = sweep.finished(0);
  const SweepCell &base = sweep.cell(0);
  if (front_only) {
    for (int i : sweep_front(sweep, rank))
      write_row(out, base, have_base, sweep.cell(i));
    return;
  }
  for (int i = 0; i < sweep.cells(); ++i)
    if (sweep.finished(i))
      write_row(out, base, have_base, sweep.cell(i));
}
