// Messages of any length from a format.
#include "params/message_text.h"

#include <cstdarg>
#include <cstdio>

std::string message_text(const char *format, ...) {
  va_list args, again;
  va_start(args, format);
  // The first vsnprintf uses up `args`; the second pass needs this copy.
  va_copy(again, args);
  const int n = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text(n > 0 ? static_cast<std::size_t>(n) : 0, '\0');
  // The extra byte is the string's own terminator.
  if (n > 0)
    std::vsnprintf(&text[0], text.size() + 1, format, again);
  va_end(again);
  return text;
}
