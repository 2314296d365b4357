// Saving a file so that a failure never destroys what was there.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

/// Writes through `write` into a temporary file `.torvane-XXXXXX.tmp` in the
/// folder of `path`, checks every step (the writes, fflush, fsync, fclose)
/// and renames it over `path`. Only a regular file, a link leading to one (the
/// file it leads to is replaced) or a missing file is written; anything else
/// is refused as "not a regular file". `write` returns "" or why it failed.
/// On any failure the old file is untouched, the temporary file is removed
/// and the result names the file and the reason; "" when saved.
std::string save_safely(const std::string &path, const std::function<std::string(FILE *)> &write);

/// Makes a write past the file size limit (ulimit -f) fail with its reason,
/// as on a full disk, instead of ending the program.
void let_writes_fail_past_the_size_limit();
