#include "cli/cli_inputs.h"

#include <cerrno>
#include <cstring>

#include "params/param_file.h"
#include "params/param_form.h"

const char *option_value(int argc, const char *const *argv, int &i, const char *const *known,
                         int n, FILE *err) {
  const char *a = argv[i];
  bool found = false;
  for (int k = 0; k < n; ++k)
    found = found || !std::strcmp(a, known[k]);
  if (!found) {
    std::fprintf(err, "torvane-sim: unknown option '%s'\n", a);
    return nullptr;
  }
  if (i + 1 >= argc) {
    std::fprintf(err, "torvane-sim: %s needs a value\n", a);
    return nullptr;
  }
  return argv[++i];
}

bool parse_quarantine(const char *text, int &policy) {
  static const char *const modes[] = {"none", "soft", "full"};
  for (int m = 0; m < 3; ++m)
    if (!std::strcmp(text, modes[m])) {
      policy = m;
      return true;
    }
  return false;
}

bool read_params(const std::string &path, ParamForm &form, FILE *err) {
  form.charger_valeurs_defaut();
  if (path.empty())
    return true;
  const std::string why = load_param_file(path, form);
  if (!why.empty())
    std::fprintf(err, "torvane-sim: %s\n", why.c_str());
  return why.empty();
}

bool output_written(FILE *out, FILE *err) {
  if (std::fflush(out) == 0 && !std::ferror(out))
    return true;
  std::fprintf(err, "torvane-sim: cannot write the output: %s\n",
               std::strerror(errno ? errno : EIO));
  return false;
}
