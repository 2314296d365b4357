// torvane-sim spread over the processes of an MPI run (mpirun, srun):
// ensembles' members and sweeps' cells dealt to the ranks, rank 0 writing
// the very output torvane-sim writes. Run alone, it is torvane-sim.
#include <cstdio>
#include <string>

#include "app/fit_cli.h"
#include "app/mpi_ensemble.h"
#include "app/mpi_sweep.h"
#include "app/mpi_world.h"
#include "app/sim_cli.h"
#include "app/version.h"
#include "params/numeric_params.h"

namespace {

// The arguments as one text, to check that every rank was given rank 0's.
std::string joined(int argc, char **argv) {
  std::string all;
  // The zero after each argument keeps the boundaries: without it, "ab" "c" and "a" "bc" would
  // give the same text. The program's name is left out.
  for (int i = 1; i < argc; ++i)
    all.append(argv[i]).push_back('\0');
  return all;
}

void say_rank_0_alone(const World &w, const char *what) {
  if (w.size > 1)
    std::fprintf(stderr, "torvane-sim-mpi: %s runs on rank 0 alone; the other ranks wait\n", what);
}

int fit(const World &w, const FitOptions &o) {
  // The other ranks keep 0 and go straight to status_of_rank_0, so every rank makes that call
  // whether or not it ran the fit.
  int status = 0;
  if (w.rank == 0) {
    say_rank_0_alone(w, "a fit");
    status = run_fit(o, stdout, stderr);
  }
  return status_of_rank_0(status);
}

int simulate(const World &w, const SimOptions &o) {
  NumericParams numbers;
  HeldText said;
  int status = set_up_model(o, numbers, said.stream()) ? 0 : 2;
  // The comparison stands before the status test so that a rank whose set-up failed still takes
  // part; the other way round, && would skip the call there while the other ranks made it.
  if (!same_as_rank_0(w, &numbers, sizeof numbers) && status == 0) {
    std::fprintf(said.stream(), "torvane-sim-mpi: rank %d read other parameters than rank 0\n",
                 w.rank);
    status = 2;
  }
  status = agree(w, status, said.text(), stderr);
  if (status != 0)
    return status;
  // A sweep takes precedence over an ensemble. In the last case the ranks other than 0 do nothing
  // and keep status 0.
  if (o.sweep.on)
    status = spread_sweep(w, o, numbers, stdout, stderr);
  else if (o.ensemble.members > 0)
    status = spread_ensemble(w, o, numbers, stdout, stderr);
  else if (w.rank == 0) {
    say_rank_0_alone(w, o.mean ? "--mean" : "a single run");
    status = run_model(o, numbers, stdout, stderr);
  }
  return status_of_rank_0(status);
}

int run(const World &w, int argc, char **argv) {
  HeldText said;
  const bool fitting = is_fit_command(argc, argv);
  SimOptions sim;
  FitOptions fit_options;
  int status = 0;
  // A refusal is only noted here, not returned, so that this rank still joins the comparison and
  // the agreement below. Its message waits in said until then.
  if (fitting ? !parse_fit_options(argc, argv, fit_options, said.stream())
              : !parse_sim_options(argc, argv, sim, said.stream())) {
    std::fputs(fitting ? fit_usage() : sim_usage(), said.stream());
    status = 2;
  }
  const std::string args = joined(argc, argv);
  if (!same_as_rank_0(w, args.data(), args.size()) && status == 0) {
    std::fprintf(said.stream(), "torvane-sim-mpi: rank %d was given other options than rank 0\n",
                 w.rank);
    status = 2;
  }
  status = agree(w, status, said.text(), stderr);
  if (status != 0)
    return status;

  // The ranks' arguments have been compared by now, so they all take the same branch and only the
  // printing is left to rank 0.
  if (sim.help || fit_options.help) {
    if (w.rank == 0) {
      std::fputs("torvane-sim-mpi: torvane-sim spread over the processes of mpirun or srun\n",
                 stdout);
      std::fputs(fitting ? fit_usage() : sim_usage(), stdout);
      if (!fitting)
        std::fputs(fit_usage(), stdout);
    }
    return 0;
  }
  if (sim.version) {
    if (w.rank == 0)
      std::printf("torvane-sim-mpi %s\n", TORVANE_VERSION);
    return 0;
  }
  return fitting ? fit(w, fit_options) : simulate(w, sim);
}

} // namespace

int main(int argc, char **argv) {
  // Only this thread calls MPI; the runs' threads never do.
  int provided = 0;
  // Comes before any parsing, since MPI is given argc and argv by address and may take its own
  // arguments out of them.
  MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
  // Help, version and refusals return from run instead of exiting, so MPI_Finalize is reached
  // after them too.
  const int status = run(mpi_world(), argc, argv);
  MPI_Finalize();
  return status;
}
