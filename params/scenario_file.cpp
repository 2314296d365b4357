// Scenario files: a version line, then keys in any order, each at most once
// but for the measure lines; the parameter lines are the parameter file's.
#include "params/scenario_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "i18n/i18n.h"
#include "model/ensemble.h"
#include "model/rules.h"
#include "params/bounded_file.h"
#include "params/measures_text.h"
#include "params/message_text.h"
#include "params/param_file.h"
#include "params/safe_save.h"
#include "views/calendar.h"

namespace {

// The closing blank is part of the header, so the version digits start right after it. Where the
// length is needed, sizeof HEADER - 1 leaves out the ending NUL.
const char HEADER[] = "# torvane scenario ";

// Puts the line number before a reason. Reader's functions return bare reasons, and read_scenario
// adds the line here once.
std::string at_line(int line, const std::string &why) {
  return message_text(_("line %d: %s"), line, why.c_str());
}

// Splits on blanks and tabs; runs of them, leading or trailing, give no empty word, and an empty
// text gives an empty list.
std::vector<std::string> blank_words(const std::string &s) {
  std::vector<std::string> words;
  std::size_t at = s.find_first_not_of(" \t");
  while (at != std::string::npos) {
    const std::size_t end = s.find_first_of(" \t", at);
    // On the last word `end` is npos: substr then takes the rest, and the next search, started at
    // npos, finds nothing and ends the loop.
    words.push_back(s.substr(at, end == std::string::npos ? end : end - at));
    at = s.find_first_not_of(" \t", end);
  }
  return words;
}

// Refuses an empty text, signs and blanks. Callers also bound the length before std::stoi, which
// throws on a number out of range.
bool digits(const std::string &s) {
  return !s.empty() && std::strspn(s.c_str(), "0123456789") == s.size();
}

// A file without the version line: a parameter file over the defaults.
std::string read_param_file(const char *text, Scenario &out) {
  // Filled apart from `out`, which is assigned only once every check has passed.
  Scenario s;
  const int bad_line = s.params.load_text(text, BadLines::none, stderr);
  if (bad_line)
    return at_line(bad_line, _("format error"));
  const int bad_field = s.params.first_field_not_a_number();
  // field_line is here the free function, since a parameter file has fixed lines; Reader keeps an
  // array of that name because scenario keys come in any order.
  if (bad_field >= 0)
    return at_line(field_line(bad_field),
                   message_text(_("'%s' is not a number"), s.params.fields[bad_field].c_str()));
  out = s;
  return "";
}

// A read under way: what the key lines have set so far; each of its
// functions returns "" or why its line does not read.
struct Reader {
  Scenario s;
  // Parallel to s.measures.period: the line each period came from, for measures_checked to name.
  int period_line[MAX_PERIODS] = {};
  // Parallel to seen_lines: key k was first met in line seen_lines[k].
  std::vector<std::string> seen_keys;
  std::vector<int> seen_lines;
  std::string unknown; // "key (line N)", ...
  // The line that set each field, so that a text that is not a number, found only after the last
  // line, can still be located.
  int field_line[NB_PARAM_FIELDS] = {};

  // Records the key on its first use. Keys unknown to key_line pass here too, so repeating one is
  // refused as a repeat.
  std::string once(const std::string &key, int line) {
    for (std::size_t k = 0; k < seen_keys.size(); ++k)
      if (seen_keys[k] == key)
        return message_text(_("%s is given twice (first in line %d)"), key.c_str(), seen_lines[k]);
    seen_keys.push_back(key);
    seen_lines.push_back(line);
    return "";
  }

  // Stores `count` words in the fields from `first` on. A failure halfway leaves some fields set,
  // which does no harm: read_scenario then drops the whole Reader.
  std::string param_line(int first, int count, const std::string &key, const std::string &values,
                         int line) {
    const std::vector<std::string> w = blank_words(values);
    if (static_cast<int>(w.size()) != count)
      return message_text(_("%s needs %d values, not %d"), key.c_str(), count,
                          static_cast<int>(w.size()));
    for (int k = 0; k < count; ++k) {
      if (w[k].size() > PARAM_TEXT_MAX)
        return message_text(_("'%s...' is longer than %d characters"), w[k].substr(0, 16).c_str(),
                            PARAM_TEXT_MAX);
      s.params.fields[first + k] = w[k];
      field_line[first + k] = line;
    }
    return "";
  }

  std::string counts_line(const std::string &values) {
    for (const std::string &pair : blank_words(values)) {
      const std::size_t colon = pair.find(':');
      const std::string index = pair.substr(0, colon);
      const std::string count = colon == std::string::npos ? "" : pair.substr(colon + 1);
      // The order matters: digits and length are checked before std::stoi runs. "75:12" sets
      // department 75 to 12; "75" and "75:" fail on an empty count, "1:2:3" on the count "2:3".
      // Nine digits fit an unsigned long even of 32 bits.
      if (!digits(index) || !digits(count) || index.size() > 2 || std::stoi(index) >= NB_DEPTS ||
          count.size() > 9)
        return message_text(_("'%s' is not a pair INDEX:COUNT (index 0-95)"), pair.c_str());
      // An index given twice keeps its last count.
      s.params.counts[std::stoi(index)] = std::strtoul(count.c_str(), nullptr, 10);
    }
    return "";
  }

  // Tries the parameter table first, then the optional parameters, then the scenario's own keys. A
  // key found nowhere is noted, not refused.
  std::string key_line(const std::string &key, const std::string &values, int line) {
    if (key != "measure") {
      const std::string twice = once(key, line);
      if (!twice.empty())
        return twice;
    }
    int first = 0, count = 0;
    for (int row = 0;; ++row) {
      // param_key also sets `first` and `count` for the row; an empty name marks the end of the
      // table.
      const std::string name = param_key(row, first, count);
      if (name.empty())
        break;
      if (name == key)
        return param_line(first, count, key, values, line);
    }
    const std::vector<std::string> w = blank_words(values);
    // Stays empty when there is no word or more than one, so the checks below refuse both cases
    // with the same message as a bad value.
    const std::string one = w.size() == 1 ? w[0] : "";
    if (const OptionalParam *o = optional_param(key.c_str())) {
      if (w.size() != 1)
        return message_text(_("%s needs %d values, not %d"), key.c_str(), 1, static_cast<int>(w.size()));
      if (one.size() > PARAM_TEXT_MAX)
        return message_text(_("'%s...' is longer than %d characters"), one.substr(0, 16).c_str(),
                            PARAM_TEXT_MAX);
      s.params.optional_fields[o->key] = one;
      return "";
    }
    if (key == "init_ctg_z") {
      // The line lists every department seeded: without it, the defaults'.
      for (unsigned long &c : s.params.counts)
        c = 0;
      return counts_line(values);
    }
    if (key == "method") {
      if (one != "stochastic" && one != "deterministic")
        return message_text(_("the method is stochastic or deterministic, not '%s'"), values.c_str());
      s.stochastic = one == "stochastic";
    } else if (key == "seed") {
      // strtoull reports a number too large only through errno, which it does not clear on
      // success. The comma below stores the seed, then tests errno: 18446744073709551615 passes,
      // one more is refused.
      errno = 0;
      if (!digits(one) || (s.seed = std::strtoull(one.c_str(), nullptr, 10), errno))
        return message_text(_("'%s' is not a seed (a whole number of 64 bits)"), values.c_str());
      s.seeded = true;
    } else if (key == "members") {
      // The limit of six digits keeps std::stoi within int before the comparison.
      if (!digits(one) || one.size() > 6 || std::stoi(one) > ENSEMBLE_MAX_MEMBERS)
        return message_text(_("'%s' is not a number of members from 0 to %d"), values.c_str(),
                            ENSEMBLE_MAX_MEMBERS);
      s.members = std::stoi(one);
    } else if (key == "start_date") {
      int day = 0;
      // The last day of the longest run must still be a date of four digits.
      if (!parse_date(one.c_str(), day) || day + MAX_SIM_DAYS - 1 > days_from_civil(9999, 12, 31))
        return message_text(_("'%s' is not a date DD/MM/YYYY whose runs end by 31/12/9999"),
                            values.c_str());
      s.has_start_date = true;
      s.start_date = day;
    } else if (key == "measure") {
      // Checked before storing, as the count indexes both period_line and the array of periods.
      if (s.measures.count == MAX_PERIODS)
        return message_text(_("more than %d periods of measures"), MAX_PERIODS);
      Period p;
      // The blank separator must match the one write_scenario gives format_period, or saved
      // periods would not read back.
      const std::string why = parse_period(values.c_str(), ' ', nullptr, p);
      if (!why.empty())
        return why;
      period_line[s.measures.count] = line;
      s.measures.period[s.measures.count++] = p;
    } else {
      // Returning "" lets the reading go on, so that the final message can list all the unknown
      // keys together.
      unknown += (unknown.empty() ? "" : ", ") + message_text(_("'%s' (line %d)"), key.c_str(), line);
    }
    return "";
  }

  // The periods checked one more at a time: the first that faults names its line.
  std::string measures_checked() const {
    // Called after the last line, because the run length it checks against may be set below the
    // measure lines.
    Measures m;
    char buf[200];
    for (int k = 0; k < s.measures.count; ++k) {
      m.period[k] = s.measures.period[k];
      m.count = k + 1;
      if (const char *fault = measures_fault(m, scenario_days(s), buf, sizeof buf))
        return at_line(period_line[k], fault);
    }
    return "";
  }
};

} // namespace

int scenario_days(const Scenario &s) {
  // strtol gives 0 for a text with no leading number and LONG_MAX for one too large, so the clamp
  // turns these into 1 and MAX_SIM_DAYS.
  const long v = std::strtol(s.params.fields[F_SIM_LENGTH].c_str(), nullptr, 10);
  return v < 1 ? 1 : v > MAX_SIM_DAYS ? MAX_SIM_DAYS : static_cast<int>(v);
}

std::string read_scenario(const char *text, Scenario &out) {
  // strncmp stops at the end of a shorter text, so even an empty one can be compared.
  if (std::strncmp(text, HEADER, sizeof HEADER - 1) != 0)
    return read_param_file(text, out);
  Reader r;
  int version = 0;
  int line = 0;
  for (const char *p = text; *p;) {
    ++line;
    const char *nl = std::strchr(p, '\n');
    if (!nl)
      return at_line(line, _("the line is cut short: it has no end of line"));
    // Measured before the line is copied; a carriage return at its end counts.
    if (nl - p > SCENARIO_LINE_MAX)
      return at_line(line, message_text(_("longer than %d characters"), SCENARIO_LINE_MAX));
    std::string l(p, nl);
    p = nl + 1;
    // Accepts lines ended by CR LF.
    if (!l.empty() && l.back() == '\r')
      l.pop_back();
    if (line == 1) {
      // The header matched and holds no line end, so the line is at least that long and substr
      // cannot throw.
      const std::string v = l.substr(sizeof HEADER - 1);
      if (!digits(v) || v.size() > 6 || (version = std::stoi(v)) < 1)
        return at_line(line, message_text(_("the version is not a number: '%s'"), v.c_str()));
      continue;
    }
    // A comment needs its '#' in the first column; after a blank, the line is read as a key line.
    if (l.find_first_not_of(" \t") == std::string::npos || l[0] == '#')
      continue;
    // The first colon splits the line, so the values may hold others, as in "init_ctg_z: 75:12".
    // The key is not trimmed: "seed : 7" gives the unknown key "seed ".
    const std::size_t colon = l.find(':');
    if (colon == std::string::npos)
      return at_line(line, message_text(_("not a line KEY: VALUES: '%s'"), l.substr(0, 40).c_str()));
    std::string values = l.substr(colon + 1);
    // For values all blank both searches give npos: the first erase empties the text, and npos + 1
    // wraps to 0 for the second.
    values.erase(0, values.find_first_not_of(" \t"));
    values.erase(values.find_last_not_of(" \t") + 1);
    const std::string why = r.key_line(l.substr(0, colon), values, line);
    if (!why.empty())
      return at_line(line, why);
  }
  // Unknown keys refuse the file whatever its version, which only chooses the message. A file of
  // version 2 whose keys are all known is read.
  if (!r.unknown.empty()) {
    if (version > SCENARIO_VERSION)
      return message_text(
          _("written by a later version of Torvane (scenario %d), with keys this one does not know: %s"),
          version, r.unknown.c_str());
    return message_text(_("unknown keys: %s"), r.unknown.c_str());
  }
  const int bad_field = r.s.params.first_field_not_a_number();
  if (bad_field >= 0)
    return at_line(r.field_line[bad_field],
                   message_text(_("'%s' is not a number"), r.s.params.fields[bad_field].c_str()));
  const std::string fault = r.measures_checked();
  if (!fault.empty())
    return fault;
  out = r.s;
  return "";
}

std::string load_scenario_file(const std::string &path, Scenario &out) {
  const BoundedFile file = read_bounded_file(path, PARAM_FILE_MAX);
  std::string why = file.why;
  if (why.empty() && file.text.find('\0') != std::string::npos) {
    const std::size_t nul = file.text.find('\0');
    const long line = 1 + std::count(file.text.begin(), file.text.begin() + static_cast<long>(nul), '\n');
    why = at_line(static_cast<int>(line), _("a NUL byte: not a text file"));
  }
  if (why.empty())
    why = read_scenario(file.text.c_str(), out);
  return why.empty() ? "" : _("Could not load ") + path + _(": ") + why;
}

bool write_scenario(FILE *f, const Scenario &s) {
  // Tells whether any department is seeded, which decides below on the explicit empty list.
  bool seeds = false;
  for (unsigned long c : s.params.counts)
    seeds = seeds || c != 0;
  // The parameter file leaves out a list of no department; here that would
  // read as the default departments.
  if (std::fprintf(f, "%s%d\n", HEADER, SCENARIO_VERSION) < 0 || !s.params.save(f) ||
      (!seeds && std::fputs("init_ctg_z:\n", f) == EOF) ||
      std::fprintf(f, "method: %s\n", s.stochastic ? "stochastic" : "deterministic") < 0)
    return false;
  // The seed, members and start date are written only when set; left out, they read back as the
  // Scenario defaults.
  if (s.seeded && std::fprintf(f, "seed: %llu\n", static_cast<unsigned long long>(s.seed)) < 0)
    return false;
  if (s.members > 0 && std::fprintf(f, "members: %d\n", s.members) < 0)
    return false;
  if (s.has_start_date) {
    char date[32];
    // Written with its year, which parse_date requires.
    format_date(s.start_date, true, date, sizeof date);
    if (std::fprintf(f, "start_date: %s\n", date) < 0)
      return false;
  }
  for (int k = 0; k < s.measures.count; ++k)
    if (std::fprintf(f, "measure: %s\n", format_period(s.measures.period[k], ' ').c_str()) < 0)
      return false;
  return true;
}

std::string save_scenario_file(const std::string &path, const Scenario &s) {
  // errno is turned into text as soon as write_scenario fails, before a later call can change it.
  return save_safely(path, [&](FILE *f) { return write_scenario(f, s) ? "" : std::strerror(errno); });
}
