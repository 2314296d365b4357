// Opening a parameter file without blocking (a FIFO) and reading no more
// than a parameter file can hold (a device, an endless word).
#include "params/param_file.h"

#include "params/bounded_file.h"

namespace {

std::string failed(const std::string &path, const std::string &why) {
  return "Could not load " + path + ": " + why;
}

} // namespace

std::string load_param_file(const std::string &path, ParamForm &form) {
  const BoundedFile file = read_bounded_file(path, PARAM_FILE_MAX);
  if (!file.why.empty())
    return failed(path, file.why);
  const int bad_line = form.load_text(file.text.c_str());
  if (bad_line)
    return failed(path, "format error in line " + std::to_string(bad_line));
  return "";
}
