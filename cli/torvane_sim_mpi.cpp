// torvane-sim spread over the processes of an MPI run (mpirun, srun):
// ensembles' members and sweeps' cells dealt to the ranks, rank 0 writing
// the very output torvane-sim writes. Run alone, it is torvane-sim.
#include <cstdio>
#include <string>

#include "cli/cli_inputs.h"
#include "cli/cli_messages.h"
#include "cli/fit_cli.h"
#include "cli/mpi_ensemble.h"
#include "cli/mpi_sweep.h"
#include "cli/mpi_world.h"
#include "cli/sim_cli.h"
#include "params/numeric_params.h"
#include "i18n/i18n.h"
#include "params/safe_save.h"
#include "version.h"

namespace {

// The arguments as one text, to check that every rank was given rank 0's.
std::string joined(int argc, char **argv) {
  std::string all;
  for (int i = 1; i < argc; ++i)
    all.append(argv[i]).push_back('\0');
  return all;
}

// agree, a rank whose `n` bytes at `bytes` are not rank 0's failing with
// status 2: each rank reads its own options and files, and ranks running
// different things would wait for one another for ever.
int agree_matching(const World &w, int status, HeldText &said, const void *bytes, size_t n,
                   const char *differs) {
  if (!same_as_rank_0(w, bytes, n) && status == 0) {
    std::fprintf(said.stream(), "torvane-sim-mpi: rank %d %s than rank 0\n", w.rank, differs);
    status = 2;
  }
  return agree(w, status, said.text(), stderr);
}

void say_rank_0_alone(const World &w, const char *what) {
  if (w.size > 1)
    std::fprintf(stderr, "torvane-sim-mpi: %s runs on rank 0 alone; the other ranks wait\n", what);
}

int fit(const World &w, const FitOptions &o) {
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
  status = agree_matching(w, status, said, &numbers, sizeof numbers, "read other parameters");
  if (status != 0)
    return status;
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
  if (fitting ? !parse_fit_options(argc, argv, fit_options, said.stream())
              : !parse_sim_options(argc, argv, sim, said.stream())) {
    std::fputs((fitting ? fit_usage() : sim_usage()).c_str(), said.stream());
    status = 2;
  }
  const std::string args = joined(argc, argv);
  status = agree_matching(w, status, said, args.data(), args.size(), "was given other options");
  if (status != 0)
    return status;

  if (sim.help || fit_options.help || sim.version) {
    if (w.rank != 0)
      return status_of_rank_0(0);
    if (sim.version) {
      std::printf("torvane-sim-mpi %s\n", TORVANE_VERSION);
    } else {
      std::fputs("torvane-sim-mpi: torvane-sim spread over the processes of mpirun or srun\n",
                 stdout);
      std::fputs((fitting ? fit_usage() : sim_usage()).c_str(), stdout);
      if (!fitting)
        std::fputs(fit_usage().c_str(), stdout);
    }
    return status_of_rank_0(output_written(stdout, stderr) ? 0 : 1);
  }
  return fitting ? fit(w, fit_options) : simulate(w, sim);
}

} // namespace

int main(int argc, char **argv) {
  start_translation_near(argv[0]);
  set_program_name("torvane-sim-mpi");
  // Only this thread calls MPI; the runs' threads never do.
  let_writes_fail_past_the_size_limit();
  int provided = 0;
  MPI_Init_thread(&argc, &argv, MPI_THREAD_FUNNELED, &provided);
  const int status = run(mpi_world(), argc, argv);
  MPI_Finalize();
  return status;
}
