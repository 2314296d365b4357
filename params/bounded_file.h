// Reading a whole file named by a path, never blocking (a FIFO, a device)
// and never reading without end (a device, a file that grows).
#pragma once

#include <cstddef>
#include <string>

/// What read_bounded_file found.
struct BoundedFile {
  std::string text; ///< the file's bytes
  std::string why;  ///< "" when read, else the reason: the system's, "not a regular file"
                    ///< or "larger than N MiB"
  bool opened = false; ///< the open itself succeeded
};

/// Reads `path` when it is a regular file of at most `max_bytes` (a whole
/// number of MiB).
BoundedFile read_bounded_file(const std::string &path, std::size_t max_bytes);
