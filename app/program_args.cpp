// The toolkit's own switches stay accepted so that launchers and scripts that
// pass them keep working; they change nothing, as before.
#include "app/program_args.h"

#include <cctype>
#include <cstring>

#include "i18n/i18n.h"

// Reads the command line in one left-to-right pass and reduces it to a single action. Each
// argument is tried as one of the program's own options, then as a toolkit switch from the table,
// then as the scenario file. The first that fits none of these ends the pass with a message on
// err. The table exists only to recognise a switch and to know whether the next argument is its
// value.
const char *program_usage() {
  return _("usage: torvane [--help | --version] [SCENARIO]\n"
         "Simulates an epidemic over the departments of metropolitan France and shows it\n"
         "on a map. The toolkit's standard switches (-display, -geometry, -iconic, -name,\n"
         "-title, -scheme, -bg, -bg2, -fg, -kbd, -nokbd, -dnd, -nodnd, -tooltips,\n"
         "-notooltips) are accepted and ignored. A SCENARIO file is opened at start.\n"
         "  --help     print this text and exit\n"
         "  --version  print the version and exit\n");
}

namespace {

struct ToolkitSwitch {
  const char *name;
  int atleast; ///< shortest abbreviation the toolkit accepts
  bool value;
};

// The first matching entry wins, and the minimum lengths settle shared beginnings: -n is name and
// takes a value, -no matches nothing, -nok is nokbd and takes none.
const ToolkitSwitch toolkit_switches[] = {
    {"bg2", 3, true},       {"background2", 11, true}, {"bg", 2, true},
    {"background", 1, true}, {"fg", 1, true},           {"foreground", 1, true},
    {"display", 2, true},   {"geometry", 1, true},     {"iconic", 1, false},
    {"kbd", 1, false},      {"nokbd", 3, false},       {"name", 1, true},
    {"scheme", 1, true},    {"title", 2, true},        {"tooltips", 2, false},
    {"notooltips", 3, false}, {"dnd", 2, false},       {"nodnd", 3, false},
};

// The toolkit's rule: a prefix of the switch name, at least `atleast` long,
// whatever the case of the typed letters.
bool abbreviates(const char *typed, const ToolkitSwitch &s) {
  const std::size_t n = std::strlen(typed);
  if (n < static_cast<std::size_t>(s.atleast) || n > std::strlen(s.name))
    return false;
  // Only the typed letter is lowered, so the names in the table must be lower case. The cast keeps
  // letters outside ASCII from reaching tolower as negative values.
  for (std::size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(typed[i])) != s.name[i])
      return false;
  return true;
}

const ToolkitSwitch *toolkit_switch(const char *arg) {
  // A lone dash and anything starting with two dashes are no toolkit switch; the caller then
  // refuses them as unknown options.
  if (arg[0] != '-' || arg[1] == '-' || arg[1] == '\0')
    return nullptr;
  for (const ToolkitSwitch &s : toolkit_switches)
    if (abbreviates(arg + 1, s))
      return &s;
  return nullptr;
}

} // namespace

ProgramAction parse_program_args(int argc, const char *const *argv, FILE *err,
                                 const char **file) {
  bool help = false, version = false;
  if (file)
    *file = nullptr;
  for (int i = 1; i < argc; ++i) {
    const char *a = argv[i];
    if (!std::strcmp(a, "--help") || !std::strcmp(a, "-h")) {
      help = true;
    } else if (!std::strcmp(a, "--version")) {
      version = true;
    } else if (const ToolkitSwitch *s = toolkit_switch(a)) {
      // The value is skipped unread, whatever it looks like: in "-display --help" the second word
      // is the display's value and prints no help.
      if (s->value && ++i >= argc) {
        std::fprintf(err, _("torvane: %s needs a value\n"), a);
        return ProgramAction::error;
      }
    } else if (file && !*file && a[0] != '-') {
      *file = a;
    } else {
      std::fprintf(err, a[0] == '-' ? _("torvane: unknown option '%s'\n")
                                    : _("torvane: unexpected argument '%s'\n"), a);
      return ProgramAction::error;
    }
  }
  // Help wins over version in either order. An error has already returned from the loop, so
  // "--help -zzz" is still refused.
  return help ? ProgramAction::help : version ? ProgramAction::version : ProgramAction::run;
}
