// How rank 0 gathers what the ranks ran: step by step it asks each rank in
// turn, and a rank sends its results only when asked. Rank 0 so receives
// one rank's results at a time, and can tell the others to stop instead.
#pragma once

#include "cli/mpi_world.h"

/// Tags of the gathering's messages.
enum GatherTag { TAG_ASK = 1, TAG_HEAD, TAG_BODY };

/// Rank 0: asks rank `r` for its results of the step.
void ask_rank(int r);

/// A rank other than 0: waits for rank 0 to ask for its results; false
/// when rank 0 says to stop instead.
bool wait_to_be_asked();

/// Rank 0, giving up during a step: tells every rank still waiting to
/// stop. Ranks 1..asked-1 sent the step's results and wait for the next
/// step only if `more` steps follow; rank `failed` (or -1) stopped by
/// itself; the rest wait for this step's question.
void stop_ranks(const World &w, int asked, int failed, bool more);

/// Receives up to `n` ints from rank `from`, waiting quietly.
void receive_quietly(int *values, int n, int from, int tag);
