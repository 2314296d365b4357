// Opening a parameter file without blocking (a FIFO) and reading no more
// than a parameter file can hold (a device, an endless word).
#include "params/param_file.h"
#include "i18n/i18n.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

std::string failed(const std::string &path, const std::string &why) {
  return _("Could not load ") + path + _(": ") + why;
}

} // namespace

std::string load_param_file(const std::string &path, ParamForm &form) {
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0)
    return failed(path, std::strerror(errno));
  struct stat st;
  std::string why;
  if (fstat(fd, &st) != 0)
    why = std::strerror(errno);
  else if (!S_ISREG(st.st_mode))
    why = _("not a regular file");
  std::vector<char> text;
  while (why.empty()) {
    // One byte over the limit tells a file that grew past it.
    const size_t have = text.size();
    if (have > static_cast<size_t>(PARAM_FILE_MAX)) {
      why = _("larger than 1 MiB");
      break;
    }
    text.resize(have + 65536);
    const ssize_t n = read(fd, text.data() + have, text.size() - have);
    if (n < 0 && errno == EINTR) {
      text.resize(have);
      continue;
    }
    if (n < 0)
      why = std::strerror(errno);
    text.resize(have + (n > 0 ? static_cast<size_t>(n) : 0));
    if (n <= 0)
      break;
  }
  close(fd);
  if (!why.empty())
    return failed(path, why);
  text.push_back('\0');
  const int bad_line = form.load_text(text.data());
  if (bad_line)
    return failed(path, _("format error in line ") + std::to_string(bad_line));
  return "";
}
