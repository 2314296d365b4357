/*
 * Formats a message twice, first to measure it and then into a string of that size, so no length
 * limit cuts it.
 */
#include "cli/cli_messages.h"

#include <cstdarg>
#include <string>

#include "i18n/i18n.h"

namespace {

const char *name = "torvane-sim";

} // namespace

const char *program_name() { return name; }

void set_program_name(const char *program) { name = program; }

void say(FILE *err, const char *format, ...) {
  va_list args;
  va_start(args, format);
  // vsnprintf leaves `args` spent, so the second pass needs a copy taken before the first.
  va_list again;
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(n > 0 ? static_cast<size_t>(n) : 0, '\0');
  if (n > 0)
    std::vsnprintf(&text[0], text.size() + 1, format, again);
  va_end(again);
  // TRANSLATORS: a program's name, then its message.
  std::fprintf(err, _("%s: %s\n"), name, text.c_str());
}
