// Each rank runs cells rank, rank + size, ... (the baseline, cell 0, on
// rank 0) and sends for each its hospitalised peak median and its members'
// deaths: all that the cell's row and the front are made of.
#include "cli/mpi_sweep.h"

#include <algorithm>
#include <vector>

#include "cli/cli_inputs.h"
#include "cli/cli_messages.h"
#include "cli/mpi_asking.h"
#include "cli/sim_cli.h"
#include "model/shares.h"
#include "model/sweep_csv.h"
#include "params/numeric_params.h"

namespace {

// Per cell: the peak median, then the members' deaths.
int cell_ints(const Sweep &sweep) { return 1 + std::max(1, sweep.settings().members); }

} // namespace

int spread_sweep(const World &w, const SimOptions &o, const NumericParams &numbers, FILE *out,
                 FILE *err) {
  SweepSettings s = sweep_settings(o.sweep, o.quarantine, o.quarantine_given, o.ensemble, o.dept,
                                   numbers.init_ctg_z);
  s.share = w.rank;
  s.shares = w.size;
  Sweep sweep(s);
  const bool ran = sweep.run();
  if (w.rank != 0) {
    if (!wait_to_be_asked())
      return 0;
    std::vector<int> figures{ran ? 1 : 0};
    for (int j = 0; ran && j < share_size(sweep.cells(), w.rank, w.size); ++j) {
      const SweepCell &c = sweep.cell(share_item(j, w.rank, w.size));
      figures.push_back(c.hospitalised_peak_p50);
      figures.insert(figures.end(), c.member_deaths.begin(), c.member_deaths.end());
    }
    MPI_Send(figures.data(), static_cast<int>(figures.size()), MPI_INT, 0, TAG_HEAD,
             MPI_COMM_WORLD);
    return 0;
  }

  bool ok = ran;
  int asked = 1, failed = -1;
  for (; ok && asked < w.size; ++asked) {
    ask_rank(asked);
    const int theirs = share_size(sweep.cells(), asked, w.size), per_cell = cell_ints(sweep);
    std::vector<int> figures(1 + static_cast<size_t>(theirs) * per_cell);
    receive_quietly(figures.data(), static_cast<int>(figures.size()), asked, TAG_HEAD);
    ok = figures[0] == 1;
    for (int j = 0; ok && j < theirs; ++j) {
      const int *cell = &figures[1 + static_cast<size_t>(j) * per_cell];
      sweep.keep(share_item(j, asked, w.size), cell + 1, cell[0]);
    }
    if (!ok)
      failed = asked;
  }
  if (!ok) {
    say(err, "%s", sweep_declined());
    stop_ranks(w, failed < 0 ? asked : failed, failed, false);
    return 1;
  }
  write_sweep_csv(out, sweep, o.sweep.front, o.sweep.rank);
  return output_written(out, err) ? 0 : 1;
}
