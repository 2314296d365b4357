// Numbers on the command line: the whole text must be the number, digits
// only in every option: strtol and strtoull would take spaces and a sign,
// and strtoull would wrap "-1" around.
#include "cli/cli_numbers.h"

#include <cerrno>
#include <cstdlib>

bool parse_uint64(const char *s, uint64_t &out) {
  if (*s < '0' || *s > '9')
    return false;
  errno = 0;
  char *end = nullptr;
  const unsigned long long v = std::strtoull(s, &end, 10);
  if (errno != 0 || *end != '\0')
    return false;
  out = v;
  return true;
}

bool parse_int(const char *s, int lo, int hi, int &out) {
  uint64_t v = 0;
  if (!parse_uint64(s, v) || v > static_cast<uint64_t>(hi) ||
      static_cast<long long>(v) < lo)
    return false;
  out = static_cast<int>(v);
  return true;
}
