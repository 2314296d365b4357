// Start-up of the translations and the language's number grouping.
#include "i18n/i18n.h"

#include <clocale>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

void start_translation(const char *locale_dir) {
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  if (locale_dir && *locale_dir)
    bindtextdomain(TORVANE_TEXT_DOMAIN, locale_dir);
  // The toolkit draws UTF-8 whatever the locale's character set.
  bind_textdomain_codeset(TORVANE_TEXT_DOMAIN, "UTF-8");
  textdomain(TORVANE_TEXT_DOMAIN);
}

static bool is_dir(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// The executable's own path: a bare name in argv[0] was found on PATH.
static std::string executable_path(const char *argv0) {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    buf[n] = '\0';
    return buf;
  }
  return argv0 ? argv0 : "";
}

std::string locale_dir_near(const char *argv0) {
  const std::string exe = executable_path(argv0);
  const std::string::size_type slash = exe.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : exe.substr(0, slash);
  for (const char *rel : {"/share/locale", "/../share/locale"})
    if (is_dir(dir + rel))
      return dir + rel;
  return "";
}

void start_translation_near(const char *argv0) {
  start_translation(locale_dir_near(argv0).c_str());
}

std::string grouped(long long n) {
  // TRANSLATORS: put between groups of three digits in numbers shown in
  // headings and labels (never in files); French uses U+202F NARROW NO-BREAK SPACE.
  static const char key[] = N_("thousands separator");
  const char *sep = gettext(key);
  const std::string digits = std::to_string(n < 0 ? -(n + 1) + 1ULL : static_cast<unsigned long long>(n));
  if (sep == key)
    return n < 0 ? "-" + digits : digits;
  std::string out = n < 0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0)
      out += sep;
    out += digits[i];
  }
  return out;
}

std::string with_decimal_point(const std::string &typed) {
  // The numeric category stays "C" (start_translation); the monetary one is
  // the user's, and its separator is the one the toolkit's fields accept.
  const char *sep = std::localeconv()->mon_decimal_point;
  if (!sep || !*sep || !std::strcmp(sep, "."))
    return typed;
  std::string out = typed;
  const std::size_t n = std::strlen(sep);
  for (std::size_t at = out.find(sep); at != std::string::npos; at = out.find(sep, at + 1))
    out.replace(at, n, ".");
  return out;
}

std::string grouped_decimals(double v, int decimals) {
  long long scale = 1;
  for (int i = 0; i < decimals; ++i)
    scale *= 10;
  const long long units = std::llround(v * static_cast<double>(scale));
  const long long whole = units / scale;
  std::string head = units < 0 && whole == 0 ? "-0" : grouped(whole);
  if (decimals <= 0)
    return head;
  // TRANSLATORS: between the whole part and the decimals of numbers shown in
  // labels (never in files); French uses a comma.
  static const char key[] = N_("decimal separator");
  const char *sep = gettext(key);
  std::string tail = std::to_string(std::llabs(units % scale));
  tail.insert(0, static_cast<size_t>(decimals) - tail.size(), '0');
  return head + (sep == key ? "." : sep) + tail;
}

std::string grouped_tenths(double v) { return grouped_decimals(v, 1); }
