/*
 * Lets the ranks of a run wait for one another and settle on shared results. Most waits start a
 * nonblocking call and poll it every millisecond; same_as_rank_0 broadcasts directly. The
 * collective functions must be reached by every rank in the same order, or the run hangs.
 */
#include "cli/mpi_world.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

World mpi_world() {
  World w;
  MPI_Comm_rank(MPI_COMM_WORLD, &w.rank);
  MPI_Comm_size(MPI_COMM_WORLD, &w.size);
  return w;
}

void wait_quietly(MPI_Request &request) {
  int done = 0;
  MPI_Test(&request, &done, MPI_STATUS_IGNORE);
  while (!done) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    MPI_Test(&request, &done, MPI_STATUS_IGNORE);
  }
}

int agree(const World &w, int status, const std::string &said, FILE *err) {
  int worst = 0;
  MPI_Request request;
  MPI_Iallreduce(&status, &worst, 1, MPI_INT, MPI_MAX, MPI_COMM_WORLD, &request);
  wait_quietly(request);
  int teller = 0;
  if (worst != 0) {
    // With statuses 0, 2, 1, 2 the worst is 2: ranks 1 and 3 offer their own number, the others
    // offer 4, and the minimum names rank 1.
    const int candidate = status == worst ? w.rank : w.size;
    MPI_Iallreduce(&candidate, &teller, 1, MPI_INT, MPI_MIN, MPI_COMM_WORLD, &request);
    wait_quietly(request);
  }
  if (w.rank == teller) {
    std::fputs(said.c_str(), err);
    std::fflush(err);
  }
  return worst;
}

bool same_as_rank_0(const World &w, const void *bytes, size_t n) {
  unsigned long long size = n;
  MPI_Bcast(&size, 1, MPI_UNSIGNED_LONG_LONG, 0, MPI_COMM_WORLD);
  std::string first(static_cast<const char *>(bytes), n);
  // Sized from rank 0's count, not n, so the broadcast lengths match even when the ranks' data
  // differ.
  if (w.rank != 0)
    first.assign(size, '\0');
  // Small things only (arguments, parameters): the count fits an int.
  MPI_Bcast(&first[0], static_cast<int>(first.size()), MPI_CHAR, 0, MPI_COMM_WORLD);
  return size == n && std::memcmp(first.data(), bytes, n) == 0;
}

int status_of_rank_0(int status) {
  MPI_Request request;
  MPI_Ibcast(&status, 1, MPI_INT, 0, MPI_COMM_WORLD, &request);
  wait_quietly(request);
  return status;
}

HeldText::HeldText() : file_(open_memstream(&buffer_, &length_)) {}

HeldText::~HeldText() {
  // Closed before the free, because the stream still writes to the buffer until then.
  if (file_)
    std::fclose(file_);
  std::free(buffer_);
}

std::string HeldText::text() {
  // The flush brings buffer_ and length_ up to date.
  if (!file_ || std::fflush(file_) != 0)
    return {};
  return std::string(buffer_, length_);
}
