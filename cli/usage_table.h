// A command's usage written from a table of its options: each option's value
// form and help line are texts of their own, so that rewording one option
// re-translates one entry of the catalogue.
#pragma once

#include <string>
#include <vector>

/// One option of a command, as its usage shows it.
struct UsageOption {
  const char *name;  ///< as typed, never translated ("--params")
  std::string value; ///< its value's form ("FILE", "none|soft|full"), empty for a switch
  const char
      *help;     ///< its line in the option list (marked N_), nullptr when another command lists it
  int depth = 0; ///< 1 inside the bracket of the option before it
  bool new_line = false;   ///< begins a new line of the synopsis
  bool repeatable = false; ///< "..." after its bracket
  bool bare = false;       ///< the command's own switch, written without brackets
};

/// "usage: torvane-sim", the first words of a usage.
std::string usage_lead();

/// The runner names of the policies joined by "|", without NO_QUARANTINE unless `with_none`.
std::string policy_choices(bool with_none);

/// The synopsis line(s) `lead` then `options`, its further lines indented by `indent` columns.
std::string usage_synopsis(const std::string &lead, int indent,
                           const std::vector<UsageOption> &options);

/// One line per option that has a help line: its name and value form, then its help.
std::string usage_option_list(const std::vector<UsageOption> &options);
