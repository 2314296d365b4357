// Recorded deaths: the compiled-in table and the user's CSV files.
#include "fit/death_data.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <utility>

#include "assets/recorded_stats.h"
#include "fit/calendar.h"
#include "i18n/i18n.h"
#include "model/territory.h"
#include "params/bounded_file.h"
#include "views/calendar.h"

namespace {

constexpr size_t LINE_MAX_CHARS = 256;

// Looks at every row because a file's rows may come in any date order. Without rows both dates are
// 0.
void set_span(DeathData &data) {
  data.first_date = data.last_date = data.rows.empty() ? 0 : data.rows[0].date;
  for (const DeathRow &r : data.rows) {
    data.first_date = r.date < data.first_date ? r.date : data.first_date;
    data.last_date = r.date > data.last_date ? r.date : data.last_date;
  }
}

std::string at_line(int line, const std::string &what) {
  return _("line ") + std::to_string(line) + _(": ") + what;
}

// The first character must be a digit, which refuses an empty field and the spaces or sign strtol
// would accept. "12a" fails because `end` stops at the "a". A number too large is caught by errno
// when it overflows long, and by INT_MAX where long is wider than int.
bool parse_count(const char *s, int &out) {
  if (*s < '0' || *s > '9')
    return false;
  errno = 0;
  char *end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (errno != 0 || *end != '\0' || v > INT_MAX)
    return false;
  out = static_cast<int>(v);
  return true;
}

// Splits a line in place into exactly three comma-separated fields.
bool split3(char *line, char *field[3]) {
  // The fields point into `line`, whose commas become terminators, so they last only as long as it
  // does.
  field[0] = line;
  for (int k = 1; k < 3; ++k) {
    char *comma = std::strchr(field[k - 1], ',');
    if (!comma)
      return false;
    *comma = '\0';
    field[k] = comma + 1;
  }
  return std::strchr(field[2], ',') == nullptr;
}

} // namespace

// The table holds one department after another: day d of department i is at i * NB_RECORDED_DAYS +
// d.
DeathData recorded_deaths_2020() {
  DeathData data;
  const int day0 = recorded_first_day();
  data.rows.reserve(NB_RECORDED_DEPTS * NB_RECORDED_DAYS);
  for (int i = 0; i < NB_RECORDED_DEPTS; ++i)
    for (int d = 0; d < NB_RECORDED_DAYS; ++d)
      data.rows.push_back({day0 + d, i, _stats[i * NB_RECORDED_DAYS + d]});
  set_span(data);
  return data;
}

// Stops at the first error, and `data` may then hold the rows read so far, so it is of use only
// when the result is true. Odd but readable figures go to `data.warning` and do not fail the file.
bool read_death_text(const std::string &text, DeathData &data, std::string &error) {
  data = DeathData();
  std::set<std::pair<int, int>> seen;
  std::map<int, DeathRow> previous; // each department's last row so far
  // A byte order mark is what some editors put first in a UTF-8 file.
  static const char BOM[] = "\xEF\xBB\xBF";
  size_t at = text.compare(0, 3, BOM) == 0 ? 3 : 0;
  int number = 0;
  while (at < text.size()) {
    ++number;
    size_t end = text.find('\n', at);
    const size_t next = end == std::string::npos ? text.size() : end + 1;
    end = end == std::string::npos ? text.size() : end;
    // The line's end, LF or CRLF, is not part of its length.
    while (end > at && text[end - 1] == '\r')
      --end;
    std::string line = text.substr(at, end - at);
    at = next;
    // The fields are read as C strings, which would end at a NUL and silently drop what follows
    // it.
    if (line.find('\0') != std::string::npos) {
      error = at_line(number, _("not text"));
      return false;
    }
    if (line.size() > LINE_MAX_CHARS) {
      error = at_line(number, _("line longer than ") + std::to_string(LINE_MAX_CHARS) + _(" characters"));
      return false;
    }
    // The header must be the very first line; a blank line before it is refused as a wrong header.
    if (number == 1) {
      if (line != "date,code,deceased") {
        error = at_line(1, _("the header must be 'date,code,deceased'"));
        return false;
      }
      continue;
    }
    // Blank lines are skipped after being counted, so the numbers in messages match those of an
    // editor.
    if (line.empty())
      continue;
    char *field[3];
    if (!split3(&line[0], field)) {
      error = at_line(number, _("expected three values: date,code,deceased"));
      return false;
    }
    DeathRow row;
    if (!parse_iso_date(field[0], row.date)) {
      error = at_line(number, _("'") + std::string(field[0]) + _("' is not a date YYYY-MM-DD"));
      return false;
    }
    row.dept = dept_index(field[1]);
    if (row.dept < 0) {
      error = at_line(number, _("'") + std::string(field[1]) + _("' is not a department code"));
      return false;
    }
    if (!parse_count(field[2], row.deceased)) {
      error = at_line(number, _("'") + std::string(field[2]) + _("' is not a whole number of people"));
      return false;
    }
    // insert tells in `second` whether the pair was new. The same date and department twice is an
    // error even when both counts agree.
    if (!seen.insert({row.date, row.dept}).second) {
      error = at_line(number, _("a second value for ") + std::string(field[1]) + _(" on ") + field[0]);
      return false;
    }
    // Compares with the department's preceding row in file order, not in date order. Counts of 10
    // then 8 give a "fall from 10 to 8" warning, unless the dates run backwards, which is told
    // instead. Only the file's first warning is kept.
    const auto before = previous.find(row.dept);
    if (before != previous.end() && data.warning.empty()) {
      const DeathRow &p = before->second;
      if (row.date < p.date)
        data.warning = at_line(number, _("the dates of ") + std::string(field[1]) + _(" run backwards, ") +
                                           field[0] + _(" after ") + iso_date(p.date));
      else if (row.deceased < p.deceased)
        data.warning = at_line(number, _("the deaths of ") + std::string(field[1]) + _(" fall from ") +
                                           std::to_string(p.deceased) + _(" to ") +
                                           std::to_string(row.deceased) + _(" on ") + field[0]);
    }
    previous[row.dept] = row;
    data.rows.push_back(row);
  }
  // No line was read at all: the text is empty or only a byte order mark.
  if (number == 0) {
    error = _("the file is empty");
    return false;
  }
  if (data.rows.empty()) {
    error = _("the file holds no data rows");
    return false;
  }
  set_span(data);
  // Both end dates count, so a span of exactly MAX_DATA_DAYS days has a difference one less and
  // passes.
  if (data.last_date - data.first_date >= MAX_DATA_DAYS) {
    error = _("the dates span more than ") + std::to_string(MAX_DATA_DAYS) + _(" days");
    return false;
  }
  return true;
}

// Reads from a stream the caller opened and leaves it open.
bool read_death_csv(FILE *f, DeathData &data, std::string &error) {
  data = DeathData();
  std::string text;
  char chunk[65536];
  // Going on until the limit is passed tells a file of exactly DEATH_FILE_MAX bytes from a larger
  // one, while holding at most one chunk more than that.
  while (text.size() <= DEATH_FILE_MAX) {
    const size_t n = std::fread(chunk, 1, sizeof chunk, f);
    text.append(chunk, n);
    if (n < sizeof chunk)
      break;
  }
  // A short fread means either the end of the file or a failure; without this test a file cut off
  // by an error could be taken for a whole one.
  if (std::ferror(f)) {
    error = _("read error");
    return false;
  }
  if (text.size() > DEATH_FILE_MAX) {
    error = _("larger than ") + std::to_string(DEATH_FILE_MAX >> 20) + _(" MiB");
    return false;
  }
  return read_death_text(text, data, error);
}

bool load_death_csv(const char *path, DeathData &data, std::string &error) {
  data = DeathData();
  const BoundedFile file = read_bounded_file(path, DEATH_FILE_MAX);
  if (!file.why.empty()) {
    // A file that was opened but not read keeps its reason as it is; only one that did not open
    // gets the "cannot open" prefix.
    error = file.opened ? file.why : _("cannot open: ") + file.why;
    return false;
  }
  return read_death_text(file.text, data, error);
}
