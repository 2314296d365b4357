// Opened without blocking, checked to be a regular file, read up to one
// byte past the limit, which tells a file that grew past it.
#include "params/bounded_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

BoundedFile read_bounded_file(const std::string &path, std::size_t max_bytes) {
  BoundedFile r;
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    r.why = std::strerror(errno);
    return r;
  }
  r.opened = true;
  struct stat st;
  if (fstat(fd, &st) != 0)
    r.why = std::strerror(errno);
  else if (!S_ISREG(st.st_mode))
    r.why = "not a regular file";
  else if (static_cast<unsigned long long>(st.st_size) > max_bytes)
    r.why = "larger than " + std::to_string(max_bytes >> 20) + " MiB";
  while (r.why.empty()) {
    const std::size_t have = r.text.size();
    if (have > max_bytes) {
      r.why = "larger than " + std::to_string(max_bytes >> 20) + " MiB";
      break;
    }
    r.text.resize(have + 65536);
    const ssize_t n = read(fd, &r.text[have], r.text.size() - have);
    if (n < 0 && errno == EINTR) {
      r.text.resize(have);
      continue;
    }
    if (n < 0)
      r.why = std::strerror(errno);
    r.text.resize(have + (n > 0 ? static_cast<std::size_t>(n) : 0));
    if (n <= 0)
      break;
  }
  close(fd);
  if (!r.why.empty())
    r.text.clear();
  return r;
}
