/*
 * Reads what follows an option, the quarantine policy and the parameter file, and flushes what was
 * printed. option_value checks the name first, then leaves it to next_value to move `i`, so a
 * refused option keeps its place. Failures are told on `err` through say, except in
 * parse_quarantine, which returns false in silence and leaves the wording to its caller.
 */
#include "cli/cli_inputs.h"

#include <cerrno>
#include <cstring>

#include "cli/cli_messages.h"
#include "i18n/i18n.h"
#include "model/policies.h"
#include "params/param_file.h"
#include "params/param_form.h"

const char *next_value(int argc, const char *const *argv, int &i, FILE *err) {
  if (i + 1 >= argc) {
    say(err, _("%s needs a value"), argv[i]);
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
    say(err, _("unknown option '%s'"), a);
    return nullptr;
  }
  return next_value(argc, argv, i, err);
}

bool file_name_given(const char *option, const char *value, FILE *err) {
  if (*value)
    return true;
  say(err, _("%s needs a file name, not an empty text"), option);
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
  // The one message names the first line at fault; the loader's other
  // messages (values cut or brought into their sense) go with it.
  const std::string why = load_param_file(path, form, err, BadLines::none);
  if (!why.empty())
    say(err, "%s", why.c_str());
  return why.empty();
}

bool output_written(FILE *out, FILE *err) {
  if (std::fflush(out) == 0 && !std::ferror(out))
    return true;
  // ferror may stem from an earlier write whose errno is gone by now; a zero errno is told as EIO,
  // so that the reason never reads as success.
  say(err, _("cannot write the output: %s"), std::strerror(errno ? errno : EIO));
  return false;
}
