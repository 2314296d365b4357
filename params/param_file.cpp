// Opening a parameter file without blocking (a FIFO) and reading no more
// than a parameter file can hold (a device, an endless word).
#include "params/param_file.h"

#include <cstdio>

#include "i18n/i18n.h"
#include "params/bounded_file.h"

namespace {

std::string failed(const std::string &path, const std::string &why) {
  return _("Could not load ") + path + _(": ") + why;
}

} // namespace

std::string load_param_file(const std::string &path, ParamForm &form, FILE *messages,
                            BadLines told) {
  const BoundedFile file = read_bounded_file(path, PARAM_FILE_MAX);
  if (!file.why.empty())
    return failed(path, file.why);
  const int bad_line = form.load_text(file.text.c_str(), told, messages);
  if (bad_line)
    return failed(path, _("format error in line ") + std::to_string(bad_line));
  // The conversion to numbers would read "0,5" as 0 and "20%" as 20 without
  // a word: a file holds numbers and nothing after them.
  const int bad_field = form.first_field_not_a_number();
  if (bad_field >= 0) {
    char why[160];
    std::snprintf(why, sizeof why, _("format error in line %d: '%s' is not a number"),
                  field_line(bad_field), form.fields[bad_field].c_str());
    return failed(path, why);
  }
  return "";
}
