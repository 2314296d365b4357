// Reading back what code under test wrote to a temporary file.
#pragma once

#include <cstdio>
#include <string>

/// Everything in `f` from its start; closes it.
inline std::string rewind_and_read(FILE *f) {
  std::rewind(f);
  std::string s;
  char buf[4096];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
    s.append(buf, n);
  std::fclose(f);
  return s;
}

/// Everything in the file at `path`, or "" when it cannot be opened.
inline std::string read_file_text(const std::string &path) {
  FILE *f = std::fopen(path.c_str(), "rb");
  return f ? rewind_and_read(f) : std::string();
}
