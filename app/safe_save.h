// Saving a file without ever destroying what was there.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

/// Writes through `write` into a new file of the same folder, flushes it to
/// disk and renames it over `path`. On any failure the old file is left as it
/// was, the new one removed, and `error` says what failed.
bool save_file_safely(const char *path, const std::function<bool(FILE *)> &write,
                      std::string &error);
