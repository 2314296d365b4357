// Saving a file so that a failure never destroys what was there.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

/// Writes through `write` into a temporary file in the folder of `path`,
/// checks every step (the writes, fflush, fsync, fclose) and renames it over
/// `path`. `write` returns "" or why it failed. On any failure the old file
/// is untouched, the temporary file is removed and the result names the file
/// and the reason; "" when saved.
std::string save_safely(const std::string &path, const std::function<std::string(FILE *)> &write);
