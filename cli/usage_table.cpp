// A command's usage written from a table of its options.
#include "cli/usage_table.h"

#include "i18n/i18n.h"
#include "model/policies.h"

namespace {

constexpr int LIST_WIDTH = 100;  // columns of the option list, as wide as the synopsis
constexpr int HELP_COLUMN = 32;  // where the help lines begin
constexpr int SAME_LINE_GAP = 2; // at least this many spaces before a help on the option's line

// Columns a UTF-8 text takes: its characters, not its bytes.
int columns(const std::string &s) {
  int n = 0;
  for (unsigned char c : s)
    n += (c & 0xC0) != 0x80;
  return n;
}

// A value form is translated when the catalogue has it ("FILE"); the others,
// the choices a program reads, are looked up in vain and come back as they are.
std::string shown_value(const UsageOption &o) {
  return o.value.empty() ? "" : " " + std::string(_(o.value.c_str()));
}

// `text` cut at spaces into lines of at most `width` columns (a longer word stays whole).
std::vector<std::string> wrapped(const std::string &text, int width) {
  std::vector<std::string> lines;
  std::string line;
  size_t i = 0;
  while (i < text.size()) {
    const size_t space = text.find(' ', i);
    const std::string word =
        text.substr(i, space == std::string::npos ? std::string::npos : space - i);
    i = space == std::string::npos ? text.size() : space + 1;
    if (!line.empty() && columns(line) + 1 + columns(word) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty())
    lines.push_back(line);
  return lines;
}

} // namespace

std::string usage_lead() {
  // TRANSLATORS: begins the runner's usage, before "torvane-sim"; the lines
  // after it stay indented as in English.
  return std::string(_("usage:")) + " torvane-sim";
}

std::string policy_choices(bool with_none) {
  std::string out;
  for (int p = 0; p < NB_POLICIES; ++p)
    if (with_none || p != NO_QUARANTINE)
      out += (out.empty() ? "" : "|") + std::string(POLICY_TABLE[p].runner_name);
  return out;
}

std::string usage_synopsis(const std::string &lead, int indent,
                           const std::vector<UsageOption> &options) {
  std::string out = lead;
  std::vector<const UsageOption *> open; // the brackets not yet closed, innermost last
  auto close_to = [&](int depth) {
    while (!open.empty() && open.back()->depth >= depth) {
      out += open.back()->repeatable ? "]..." : "]";
      open.pop_back();
    }
  };
  for (const UsageOption &o : options) {
    close_to(o.depth);
    out += o.new_line ? "\n" + std::string(static_cast<size_t>(indent), ' ') : " ";
    out += (o.bare ? "" : "[") + std::string(o.name) + shown_value(o);
    if (!o.bare)
      open.push_back(&o);
  }
  close_to(0);
  return out + "\n";
}

std::string usage_option_list(const std::vector<UsageOption> &options) {
  std::string out;
  for (const UsageOption &o : options) {
    if (!o.help)
      continue;
    std::string line = "  " + std::string(o.name) + shown_value(o);
    const std::vector<std::string> help = wrapped(_(o.help), LIST_WIDTH - HELP_COLUMN);
    if (columns(line) + SAME_LINE_GAP > HELP_COLUMN) {
      out += line + "\n";
      line.clear();
    }
    for (const std::string &h : help) {
      line.resize(line.size() + static_cast<size_t>(HELP_COLUMN - columns(line)), ' ');
      out += line + h + "\n";
      line.clear();
    }
  }
  return out;
}
