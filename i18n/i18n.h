// Translation of the texts the user reads: GNU gettext from the C library,
// catalogue domain "torvane". Texts that programs read (CSV, parameter files,
// option names, department names) are never marked.
#ifndef TORVANE_I18N_I18N_H
#define TORVANE_I18N_I18N_H

#include <libintl.h>

#include <string>

/// The text in the user's language (the text itself when it has no translation).
#define _(text) gettext(text)
/// Marks a text for translation where it is only stored (static tables); _() it where it is shown.
#define N_(text) text

/// The catalogues' domain, and the file name of its .mo files.
constexpr const char *TORVANE_TEXT_DOMAIN = "torvane";

/// The user's locale for everything but numbers (programs read what the
/// program writes and parses numbers in the C locale), and the catalogues
/// found in locale_dir. A null or missing locale_dir leaves the texts in English.
void start_translation(const char *locale_dir);

/// The folder of the catalogues that belong to the executable at argv0: the build
/// tree's share/locale beside it, or the install prefix's ../share/locale; empty if neither.
std::string locale_dir_near(const char *argv0);

/// start_translation for the executable at argv0 (start-up of both programs).
void start_translation_near(const char *argv0);

/// n with groups of three digits split by the language's thousands separator
/// (none in English): for headings and labels, never for CSV.
std::string grouped(long long n);

/// v with `decimals` decimals (0 to 9), grouped as grouped() does and with
/// the language's decimal separator: for labels, never for CSV.
std::string grouped_decimals(double v, int decimals);

/// `typed` with the decimal separator of the user's locale, which the
/// toolkit's number fields let one type (a comma in French), written as a
/// point: a number typed in the user's language reads as programs read it.
std::string with_decimal_point(const std::string &typed);

/// v with one decimal, grouped as grouped() does and with the language's
/// decimal separator: for labels, never for CSV.
std::string grouped_tenths(double v);

#endif
