#include "params/safe_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::string failure(const char *what, int err) {
  return std::string(what) + ": " + std::strerror(err);
}

} // namespace

bool save_file_safely(const std::string &path, const std::function<bool(FILE *)> &write,
                      std::string &error) {
  std::string name = path + ".XXXXXX";
  std::vector<char> temp(name.begin(), name.end());
  temp.push_back('\0');
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = failure("cannot create a file beside it", errno);
    return false;
  }
  // mkstemp makes the file private; give it the mode a new file gets.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  FILE *f = fdopen(fd, "w");
  if (!f) {
    error = failure("cannot write", errno);
    close(fd);
    unlink(temp.data());
    return false;
  }
  errno = 0;
  bool ok = write(f) && !std::ferror(f);
  int err = errno ? errno : EIO;
  if (ok && (std::fflush(f) != 0 || fsync(fileno(f)) != 0)) {
    ok = false;
    err = errno;
  }
  if (std::fclose(f) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && std::rename(temp.data(), path.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    error = failure("cannot write", err);
    unlink(temp.data());
  }
  return ok;
}
