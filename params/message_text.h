// A message made from a format and its values, as one text to translate.
#pragma once

#include <string>

/// The text `format` (a printf format, translated by the caller) makes of
/// the values.
std::string message_text(const char *format, ...) __attribute__((format(printf, 1, 2)));
