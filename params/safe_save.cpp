// Temporary file, checked writes, rename: the old file survives any failure.
#include "params/safe_save.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "model/seeds.h"

namespace {

std::string failed(const std::string &path, const std::string &why) {
  return "Could not save " + path + ": " + why;
}

// "" when `path` may be written: a missing file is made, a regular file or
// a link leading to one replaced; never a device, a FIFO or a folder.
std::string refusal(const std::string &path) {
  struct stat st;
  if (lstat(path.c_str(), &st) != 0)
    return errno == ENOENT ? "" : std::strerror(errno);
  if (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) != 0)
    return "not a regular file";
  return S_ISREG(st.st_mode) ? "" : "not a regular file";
}

// A link is followed so that the file it points to is replaced, not the link.
std::string final_target(const std::string &path) {
  struct stat st;
  char real[PATH_MAX];
  if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), real))
    return real;
  return path;
}

// The permissions the file has, or those a new file would get.
mode_t file_mode(int folder, const std::string &base) {
  struct stat st;
  if (fstatat(folder, base.c_str(), &st, 0) == 0)
    return st.st_mode & 07777;
  const mode_t mask = umask(022);
  umask(mask);
  return 0666 & ~mask;
}

// A new file named ".torvane-XXXXXX.tmp" in the folder: one a user who finds
// it after a power cut can tell for ours. Named relative to the folder, so
// that it is never longer than the target's path, however long that is.
int make_temporary(int folder, std::string &name) {
  static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  // Names drawn from the clock and the process: O_EXCL settles any clash.
  static std::atomic<uint64_t> drawn{0};
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  const uint64_t seed = static_cast<uint64_t>(now.tv_sec) * 1000000000u +
                        static_cast<uint64_t>(now.tv_nsec) + (static_cast<uint64_t>(getpid()) << 40);
  for (int attempt = 0; attempt < 100; ++attempt) {
    uint64_t bits = splitmix64(seed, ++drawn);
    name = ".torvane-";
    for (int k = 0; k < 6; ++k, bits /= sizeof letters - 1)
      name += letters[bits % (sizeof letters - 1)];
    name += ".tmp";
    const int fd = openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || errno != EEXIST)
      return fd;
  }
  return -1;
}

} // namespace

void let_writes_fail_past_the_size_limit() { std::signal(SIGXFSZ, SIG_IGN); }

std::string save_safely(const std::string &path, const std::function<std::string(FILE *)> &write) {
  std::string why = refusal(path);
  if (!why.empty())
    return failed(path, why);
  const std::string target = final_target(path);
  const size_t slash = target.rfind('/');
  const std::string folder_path = slash == std::string::npos ? "."
                                  : slash == 0               ? "/"
                                                             : target.substr(0, slash);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.empty())
    return failed(path, std::strerror(EISDIR));
  const int folder = open(folder_path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0)
    return failed(path, std::strerror(errno));
  std::string temp;
  const int fd = make_temporary(folder, temp);
  if (fd < 0) {
    const int e = errno;
    close(folder);
    return failed(path, std::strerror(e));
  }
  FILE *f = fdopen(fd, "wb");
  if (!f) {
    const int e = errno;
    close(fd);
    unlinkat(folder, temp.c_str(), 0);
    close(folder);
    return failed(path, std::strerror(e));
  }

  if (fchmod(fd, file_mode(folder, base)) != 0)
    why = std::strerror(errno);
  if (why.empty())
    why = write(f);
  if (why.empty() && std::ferror(f))
    why = std::strerror(errno ? errno : EIO);
  if (why.empty() && std::fflush(f) != 0)
    why = std::strerror(errno);
  if (why.empty() && fsync(fd) != 0)
    why = std::strerror(errno);
  const int closed = std::fclose(f);
  if (why.empty() && closed != 0)
    why = std::strerror(errno);
  // What the path names may have changed while the file was written.
  if (why.empty())
    why = refusal(path);
  if (why.empty() && renameat(folder, temp.c_str(), folder, base.c_str()) != 0)
    why = std::strerror(errno);
  if (why.empty())
    fsync(folder);
  else
    unlinkat(folder, temp.c_str(), 0);
  close(folder);
  return why.empty() ? "" : failed(path, why);
}
