// Saving a file without ever destroying what was there.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

/// Writes through `write` into a new file in the folder of `path`, checks
/// every write, the flush and the close, then renames it to `path`. On any
/// failure the temporary file is removed, `path` is left as it was and
/// `error` says what went wrong. `write` returns false when it failed.
bool save_file_safely(const std::string &path, const std::function<bool(FILE *)> &write,
                      std::string &error);
