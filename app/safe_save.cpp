// Temporary file in the destination's folder, every write checked, fsync,
// close, rename.
#include "app/safe_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

bool save_file_safely(const char *path, const std::function<bool(FILE *)> &write,
                      std::string &error) {
  const std::string target = path;
  std::vector<char> temp(target.begin(), target.end());
  const char suffix[] = ".tmp-XXXXXX";
  temp.insert(temp.end(), suffix, suffix + sizeof suffix);
  const int fd = mkstemp(temp.data());
  if (fd < 0) {
    error = "cannot create a file beside " + target + ": " + std::strerror(errno);
    return false;
  }
  // A new file gets the usual permissions; a replaced one keeps its own.
  struct stat old = {};
  mode_t mode = 0;
  if (stat(path, &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  FILE *f = fdopen(fd, "wb");
  const char *step = nullptr;
  int why = 0;
  auto fail = [&](const char *what) {
    if (!step) {
      step = what;
      why = errno;
    }
  };
  // A write error may only show at the flush: check the stream after it.
  if (!f)
    fail("cannot open");
  else if (!write(f) || std::fflush(f) != 0 || std::ferror(f))
    fail("cannot write");
  else if (fchmod(fd, mode) != 0)
    fail("cannot set the permissions of");
  else if (fsync(fd) != 0)
    fail("cannot write to disk");
  if ((f ? std::fclose(f) : close(fd)) != 0)
    fail("cannot finish writing");
  if (!step && std::rename(temp.data(), path) != 0)
    fail("cannot replace");
  if (step) {
    error = std::string(step) + " " + target + (why ? std::string(": ") + std::strerror(why) : "");
    unlink(temp.data());
    return false;
  }
  return true;
}
