// Periods of measures read and written as words.
#include "params/measures_text.h"

#include <bitset>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "i18n/i18n.h"
#include "params/message_text.h"
#include "views/calendar.h"

namespace {

// Far past any run: the run's own check names what is wrong.
constexpr long MOST_DAYS = 1000000;

// The words of `text` cut at `sep` (at runs of blanks for a blank).
std::vector<std::string> words_of(const char *text, char sep) {
  // With a separator other than a blank, empty words are kept: "a::b" gives "a", "" and "b".
  // Blanks never give an empty word, and an empty text gives no words.
  std::vector<std::string> words;
  const bool blank = sep == ' ';
  const char *p = text;
  if (blank)
    p += std::strspn(p, " \t");
  while (*p) {
    const std::size_t len = blank ? std::strcspn(p, " \t") : std::strcspn(p, std::string(1, sep).c_str());
    words.emplace_back(p, len);
    p += len;
    if (!*p)
      break;
    ++p;
    if (blank) {
      p += std::strspn(p, " \t");
    } else if (!*p) {
      // The loop stops at the end of the text, so the empty word after a closing separator has to
      // be added here; parse_period needs it to refuse an empty department list.
      words.emplace_back();
    }
  }
  return words;
}

// A whole number of digits only, within 0..hi.
bool whole(const std::string &s, long hi, int &out) {
  // Nine digits at most keep strtol from overflowing, even where long has 32 bits; leading zeros
  // count towards the nine.
  if (s.empty() || s.size() > 9 || std::strspn(s.c_str(), "0123456789") != s.size())
    return false;
  const long v = std::strtol(s.c_str(), nullptr, 10);
  if (v > hi)
    return false;
  out = static_cast<int>(v);
  return true;
}

} // namespace

std::string parse_period(const char *text, char sep, const int *day0, Period &out) {
  const std::vector<std::string> w = words_of(text, sep);
  // With a blank separator, blanks inside the department list also cut words, so "75 + 92" makes
  // too many; there the codes must be joined by '+' alone.
  if (w.size() < 3 || w.size() > 5)
    return message_text(_("'%s' is not POLICY%cSTART%cLENGTH[%cCOMPLIANCE[%cDEPARTMENTS]]"), text,
                        sep, sep, sep, sep);
  // Filled apart from `out`, which is assigned only once every word has been accepted. What the
  // text leaves out keeps the defaults of Period.
  Period p;
  p.policy = policy_named(w[0].c_str());
  if (p.policy < 0) {
    std::string names;
    for (int k = 0; k < NB_POLICIES; ++k)
      names += std::string(k ? ", " : "") + POLICY_TABLE[k].runner_name;
    return message_text(_("unknown policy '%s' (known: %s)"), w[0].c_str(), names.c_str());
  }
  int date = 0;
  // Without `day0` a date falls through to whole(), which refuses the '/'. With day 0 on
  // 01/01/2020, "11/01/2020" gives start 10.
  if (day0 && w[1].find('/') != std::string::npos) {
    if (!parse_date(w[1].c_str(), date))
      return message_text(_("'%s' is not a date of the form DD/MM/YYYY"), w[1].c_str());
    if (date < *day0)
      return message_text(_("'%s' is before day 0"), w[1].c_str());
    p.start = date - *day0;
  } else if (!whole(w[1], MOST_DAYS, p.start)) {
    return message_text(day0 ? _("'%s' is not a day number or a date DD/MM/YYYY")
                             : _("'%s' is not a day number"),
                        w[1].c_str());
  }
  if (!whole(w[2], MOST_DAYS, p.length) || p.length < 1)
    return message_text(_("'%s' is not a length of at least one day"), w[2].c_str());
  if (w.size() > 3) {
    const std::string &c = w[3];
    // Digits and a decimal point only: no sign, no exponent, no "nan", no "%".
    const bool plain = !c.empty() && std::strspn(c.c_str(), "0123456789.") == c.size();
    char *end = nullptr;
    const double percent = plain ? std::strtod(c.c_str(), &end) : -1;
    // `end` is read only when strtod has run. It catches what the character test lets through: "."
    // converts nothing and "1.2.3" stops at the second point.
    if (!plain || *end || percent > 100)
      return message_text(_("'%s' is not a compliance in percent from 0 to 100"), c.c_str());
    p.compliance = static_cast<float>(percent / 100);
  }
  // A separator closing the text leaves an empty list: not the same as none.
  if (w.size() > 4 && w[4].empty())
    return message_text(_("'%s' is not POLICY%cSTART%cLENGTH[%cCOMPLIANCE[%cDEPARTMENTS]]"), text,
                        sep, sep, sep, sep);
  std::string bad;
  if (w.size() > 4 && !read_department_list(w[4].c_str(), nullptr, p, bad))
    return department_list_fault(bad);
  out = p;
  return "";
}

std::string format_period(const Period &p, char sep) {
  char text[96];
  // The compliance as the shortest percentage that reads back the same.
  char percent[32];
  // 0.855 fails as "86" and passes as "85.5". The test repeats the arithmetic of parse_period, so
  // the two must change together.
  for (int decimals = 0; decimals <= 9; ++decimals) {
    std::snprintf(percent, sizeof percent, "%.*f", decimals, static_cast<double>(p.compliance) * 100);
    if (static_cast<float>(std::strtod(percent, nullptr) / 100) == p.compliance)
      break;
  }
  std::snprintf(text, sizeof text, "%s%c%d%c%d%c%s%c", POLICY_TABLE[p.policy].runner_name, sep,
                p.start, sep, p.length, sep, percent, sep);
  // The codes are appended outside the fixed buffer because a long list would not fit in it.
  return text + department_codes(p);
}

bool read_department_list(const char *text, const char *other_all, Period &p, std::string &bad) {
  static const char blanks[] = " \t";
  std::bitset<NB_DEPTS> listed;
  bool all = false;
  bool joined = true; // a '+' before the next code, or the list's start
  const char *s = text + std::strspn(text, blanks);
  while (*s) {
    if (*s == '+') {
      if (joined) {
        bad = "+";
        return false;
      }
      joined = true;
      s += 1 + std::strspn(s + 1, blanks);
      continue;
    }
    const std::size_t len = std::strcspn(s, "+ \t");
    const std::string word(s, len);
    s += len + std::strspn(s + len, blanks);
    joined = false;
    // "all" does not end the reading: a wrong code after it still refuses the whole list.
    if (word == "all" || (other_all && word == other_all)) {
      all = true;
      continue;
    }
    const int i = word.size() <= 3 ? dept_index(word.c_str()) : -1;
    if (i < 0) {
      bad = word;
      return false;
    }
    // A code given twice sets the same bit, so duplicates do no harm.
    listed.set(static_cast<std::size_t>(i));
  }
  // `joined` still set here means a closing '+', as in "1+", or that nothing was read; the
  // position tells the two apart, since an empty list is valid.
  if (joined && s != text + std::strspn(text, blanks)) {
    bad = "+";
    return false;
  }
  p.everywhere = all || listed.none();
  p.depts = p.everywhere ? std::bitset<NB_DEPTS>() : listed;
  return true;
}

std::string department_list_fault(const std::string &bad) {
  // Cannot be mistaken for a wrong code, since words are cut at '+' and never contain one.
  if (bad == "+")
    return _("a '+' needs a department code on each side");
  return message_text(_("no department has the code '%s'"), bad.c_str());
}

// Codes come out in index order, whatever order they were typed in.
std::string department_codes(const Period &p) {
  if (p.everywhere)
    return "all";
  std::string codes;
  for (int i = 0; i < NB_DEPTS; ++i)
    if (p.depts.test(static_cast<std::size_t>(i)))
      codes += (codes.empty() ? "" : "+") + std::string(official_code(i));
  return codes;
}
