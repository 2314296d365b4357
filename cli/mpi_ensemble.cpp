// Each rank runs members rank, rank + size, ... of every pass; rank 0
// places the others' series where its own ensemble keeps members, so that
// the spreads and the members' rows come out of torvane-sim's own writer.
#include "cli/mpi_ensemble.h"

#include <vector>

#include "cli/cli_inputs.h"
#include "cli/cli_messages.h"
#include "cli/mpi_asking.h"
#include "cli/sim_cli.h"
#include "i18n/i18n.h"
#include "model/ensemble_csv.h"
#include "model/shares.h"
#include "params/numeric_params.h"

namespace {

// The members' series as one datatype, wherever each lies in memory:
// sent and received in place, never copied into a buffer.
class SeriesBlocks {
public:
  void add(const int *series, int count) {
    MPI_Aint at;
    MPI_Get_address(series, &at);
    starts_.push_back(at);
    counts_.push_back(count);
  }
  bool empty() const { return counts_.empty(); }
  MPI_Datatype type() {
    MPI_Datatype t;
    MPI_Type_create_hindexed(static_cast<int>(counts_.size()), counts_.data(), starts_.data(),
                             MPI_INT, &t);
    MPI_Type_commit(&t);
    return t;
  }

private:
  std::vector<MPI_Aint> starts_;
  std::vector<int> counts_;
};

int member_ints(const Ensemble &e, int last) { return static_cast<int>(e.member_ints(last)); }

// A rank's share of one pass: a head (whether it ran, each member's last
// day), then the series.
void send_share(const World &w, const Ensemble &e, const EnsembleSettings &s, bool ran) {
  std::vector<int> head{ran ? 1 : 0};
  SeriesBlocks blocks;
  const int mine = share_size(s.members, w.rank, w.size);
  for (int j = 0; ran && j < mine; ++j) {
    const int k = share_item(j, w.rank, w.size);
    head.push_back(e.last_day(k));
    blocks.add(e.series(k, 0, 0), member_ints(e, e.last_day(k)));
  }
  MPI_Send(head.data(), static_cast<int>(head.size()), MPI_INT, 0, TAG_HEAD, MPI_COMM_WORLD);
  if (blocks.empty())
    return;
  MPI_Datatype t = blocks.type();
  MPI_Send(MPI_BOTTOM, 1, t, 0, TAG_BODY, MPI_COMM_WORLD);
  MPI_Type_free(&t);
}

// Rank 0: rank r's share of the pass into `e`. False when r could not run it.
bool receive_share(const World &w, int r, Ensemble &e, const EnsembleSettings &s) {
  const int theirs = share_size(s.members, r, w.size);
  std::vector<int> head(1 + theirs, 0);
  receive_quietly(head.data(), 1 + theirs, r, TAG_HEAD);
  if (head[0] != 1)
    return false;
  SeriesBlocks blocks;
  for (int j = 0; j < theirs; ++j) {
    const int last = head[1 + j];
    if (last < 0 || last >= member_days(s)) {
      // The ranks checked that they run the same settings: this is a bug.
      std::fprintf(stderr, _("torvane-sim-mpi: rank %d sent a member of %d days\n"), r,
                   last + 1);
      MPI_Abort(MPI_COMM_WORLD, 1);
    }
    blocks.add(e.place(share_item(j, r, w.size), last), member_ints(e, last));
  }
  if (blocks.empty())
    return true;
  MPI_Datatype t = blocks.type();
  MPI_Recv(MPI_BOTTOM, 1, t, r, TAG_BODY, MPI_COMM_WORLD, MPI_STATUS_IGNORE);
  MPI_Type_free(&t);
  return true;
}

} // namespace

int spread_ensemble(const World &w, const SimOptions &o, const NumericParams &numbers, FILE *out,
                    FILE *err) {
  EnsembleSettings s = ensemble_settings(o.ensemble, numbers.init_ctg_z, o.q_start, o.q_length);
  s.share = w.rank;
  s.shares = w.size;
  const std::vector<std::vector<int>> passes = ensemble_passes(s, o.dept);
  Zone **zones = sim_zones();
  Ensemble e;
  if (w.rank != 0) {
    for (const std::vector<int> &areas : passes) {
      const bool ran = e.run(zones, s, areas);
      if (!wait_to_be_asked())
        break;
      send_share(w, e, s, ran);
      if (!ran)
        break;
    }
    return 0;
  }

  int status = 0;
  for (size_t p = 0; p < passes.size(); ++p) {
    bool ok = e.run(zones, s, passes[p]);
    int asked = 1, failed = -1;
    for (; ok && asked < w.size; ++asked) {
      ask_rank(asked);
      if (!receive_share(w, asked, e, s)) {
        failed = asked;
        ok = false;
      }
    }
    if (!ok) {
      say(err, "%s", ensemble_declined());
    } else {
      write_ensemble_pass(out, e, static_cast<int>(p), o.dept, o.ensemble.list_members, o.r_eff);
      ok = !std::ferror(out);
    }
    if (!ok) {
      status = 1;
      stop_ranks(w, failed < 0 ? asked : failed, failed, p + 1 < passes.size());
      break;
    }
  }
  return output_written(out, err) ? status : 1;
}
