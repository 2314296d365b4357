// Numbers on the command line: the whole text must be the number.
#include "cli/cli_numbers.h"

#include <cerrno>
#include <cstdlib>

bool parse_int(const char *s, int lo, int hi, int &out) {
  errno = 0;
  char *end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (errno != 0 || end == s || *end != '\0' || v < lo || v > hi)
    return false;
  out = static_cast<int>(v);
  return true;
}
