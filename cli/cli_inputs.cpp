#include "cli/cli_inputs.h"

#include <cerrno>
#include <cstring>

#include "i18n/i18n.h"
#include "model/policies.h"
#include "params/param_file.h"
#include "params/param_form.h"

const char *next_value(int argc, const char *const *argv, int &i, FILE *err) {
  if (i + 1 >= argc) {
    std::fprintf(err, _("torvane-sim: %s needs a value\n"), argv[i]);
    return nullptr;
  }
  return argv[++i];
}

const char *option_value(int argc, const char *const *argv, int &i, const char *const *known,
                         int n, FILE *err) {
  const char *a = argv[i];
  bool found = false;
  for (int k = 0; k < n; ++k)
    found = found || !std::strcmp(a, known[k]);
  if (!found) {
    std::fprintf(err, _("torvane-sim: unknown option '%s'\n"), a);
    return nullptr;
  }
  return next_value(argc, argv, i, err);
}

bool file_name_given(const char *option, const char *value, FILE *err) {
  if (*value)
    return true;
  std::fprintf(err, _("torvane-sim: %s needs a file name, not an empty text\n"), option);
  return false;
}

bool parse_quarantine(const char *text, int &policy) {
  const int named = policy_named(text);
  if (named < 0)
    return false;
  policy = named;
  return true;
}

bool read_params(const std::string &path, ParamForm &form, FILE *err) {
  form.charger_valeurs_defaut();
  if (path.empty())
    return true;
  const std::string why = load_param_file(path, form);
  if (!why.empty())
    std::fprintf(err, _("torvane-sim: %s\n"), why.c_str());
  return why.empty();
}

bool output_written(FILE *out, FILE *err) {
  if (std::fflush(out) == 0 && !std::ferror(out))
    return true;
  std::fprintf(err, _("torvane-sim: cannot write the output: %s\n"),
               std::strerror(errno ? errno : EIO));
  return false;
}
