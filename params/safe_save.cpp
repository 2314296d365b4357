// Temporary file, checked writes, rename: the old file survives any failure.
#include "params/safe_save.h"
#include "i18n/i18n.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

std::string failed(const std::string &path, const std::string &why) {
  return _("Could not save ") + path + _(": ") + why;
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
mode_t file_mode(const std::string &path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0)
    return st.st_mode & 07777;
  const mode_t mask = umask(022);
  umask(mask);
  return 0666 & ~mask;
}

void sync_folder(const std::string &folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    fsync(fd);
    close(fd);
  }
}

} // namespace

std::string save_safely(const std::string &path, const std::function<std::string(FILE *)> &write) {
  const std::string target = final_target(path);
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : target.substr(0, slash);
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  if (base.empty())
    return failed(path, std::strerror(EISDIR));
  // Hidden, and short enough for any name the folder takes.
  std::string temp = folder + "/." + base.substr(0, 200) + ".XXXXXX";
  const int fd = mkstemp(&temp[0]);
  if (fd < 0)
    return failed(path, std::strerror(errno));
  FILE *f = fdopen(fd, "wb");
  if (!f) {
    const int e = errno;
    close(fd);
    unlink(temp.c_str());
    return failed(path, std::strerror(e));
  }

  std::string why;
  if (fchmod(fd, file_mode(target)) != 0)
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
  if (why.empty() && std::rename(temp.c_str(), target.c_str()) != 0)
    why = std::strerror(errno);
  if (!why.empty()) {
    unlink(temp.c_str());
    return failed(path, why);
  }
  sync_folder(folder);
  return "";
}
