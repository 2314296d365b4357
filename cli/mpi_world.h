// The processes of an MPI run of torvane-sim-mpi: which one this is, how
// they wait for one another, and how they agree on one exit status.
#pragma once

#include <mpi.h>

#include <cstddef>
#include <cstdio>
#include <string>

/// This process's rank and the run's number of processes.
struct World {
  int rank = 0;
  int size = 1;
};

/// The world of MPI_COMM_WORLD (MPI started).
World mpi_world();

/// Waits for `request` to complete, sleeping between checks: Open MPI's
/// own waits spin, and a rank waiting on another would take a processor
/// from the ranks at work.
void wait_quietly(MPI_Request &request);

/// Every rank's `status` (0: fine) made one, the highest, which every rank
/// returns. Only one rank writes what it had to say, `said`, to `err`: on
/// a failure the lowest rank that failed so, otherwise rank 0 (its
/// warnings); so that each message is told once, not once per rank.
int agree(const World &w, int status, const std::string &said, FILE *err);

/// Whether `n` bytes at `bytes` are those of rank 0 (every rank calls it).
bool same_as_rank_0(const World &w, const void *bytes, size_t n);

/// Rank 0's `status`, returned on every rank.
int status_of_rank_0(int status);

/// An error stream kept in memory until agree says which rank tells it.
class HeldText {
public:
  HeldText();
  ~HeldText();
  HeldText(const HeldText &) = delete;
  HeldText &operator=(const HeldText &) = delete;

  /// Where to write (standard error itself if memory could not be had).
  FILE *stream() { return file_ ? file_ : stderr; }
  /// What was written so far.
  std::string text();

private:
  char *buffer_ = nullptr;
  size_t length_ = 0;
  FILE *file_;
};
