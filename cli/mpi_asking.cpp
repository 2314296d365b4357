/*
 * Sends rank 0's one-word go or stop messages and gives both sides a receive that polls instead of
 * blocking.
 */
#include "cli/mpi_asking.h"

namespace {

constexpr int GO = 1, STOP = 0;

void tell(int r, int word) { MPI_Send(&word, 1, MPI_INT, r, TAG_ASK, MPI_COMM_WORLD); }

} // namespace

void ask_rank(int r) { tell(r, GO); }

bool wait_to_be_asked() {
  int word = STOP;
  receive_quietly(&word, 1, 0, TAG_ASK);
  return word == GO;
}

void stop_ranks(const World &w, int asked, int failed, bool more) {
  // With 4 ranks, asked and failed both 2 and no more steps, only rank 3 is told.
  for (int r = 1; r < w.size; ++r)
    if (r != failed && (r >= asked || more))
      tell(r, STOP);
}

void receive_quietly(int *values, int n, int from, int tag) {
  MPI_Request request;
  MPI_Irecv(values, n, MPI_INT, from, tag, MPI_COMM_WORLD, &request);
  wait_quietly(request);
}
