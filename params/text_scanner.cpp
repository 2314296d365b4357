// Formatted reading with scanf's rules: blanks match any white space, a
// mismatch consumes what matched, one character of push-back.
#include "params/text_scanner.h"

#include <cctype>
#include <climits>

int TextScanner::get() {
  if (file_) {
    // A file ends at a NUL byte, as a text in memory does.
    const int c = ended_ ? EOF : std::getc(file_);
    // Stays set once the end is met, so later calls return EOF without reading past a NUL byte.
    ended_ = c == EOF || c == 0;
    return ended_ ? EOF : c;
  }
  const unsigned char c = static_cast<unsigned char>(text_[pos_]);
  if (c == 0)
    return EOF;
  ++pos_;
  return c;
}

// Undoes the last get(). EOF moved nothing forward, so nothing is put back.
void TextScanner::unget(int c) {
  if (c == EOF)
    return;
  if (file_)
    std::ungetc(c, file_);
  else
    --pos_;
}

void TextScanner::skip_space() {
  int c;
  while ((c = get()) != EOF && std::isspace(c))
    ;
  unget(c);
}

int TextScanner::scan(const char *format, char (*words)[64], unsigned long *numbers) {
  int stored = 0;
  cut_ = false;
  for (const char *p = format; *p; ++p) {
    const unsigned char fc = static_cast<unsigned char>(*p);
    if (std::isspace(fc)) {
      skip_space();
      continue;
    }
    if (fc != '%') {
      const int c = get();
      if (c == EOF)
        return stored ? stored : EOF;
      if (c != fc) {
        unget(c);
        return stored;
      }
      continue;
    }
    ++p;
    skip_space();
    int c = get();
    if (c == EOF)
      return stored ? stored : EOF;
    if (*p == 's') {
      char *w = *words++;
      std::size_t n = 0;
      // Reads the whole word even when the buffer is full, so that the next item starts after it
      // and not in its middle.
      for (; c != EOF && !std::isspace(c); c = get()) {
        if (n < 63)
          w[n++] = static_cast<char>(c);
        else
          cut_ = true;
      }
      unget(c);
      w[n] = '\0';
      ++stored;
    } else if (p[0] == 'l' && p[1] == 'u') {
      ++p;
      bool negative = false;
      if (c == '+' || c == '-') {
        negative = c == '-';
        c = get();
      }
      // Only the character after a sign is put back: on "-x" the '-' stays consumed.
      if (c == EOF || !std::isdigit(c)) {
        unget(c);
        return stored;
      }
      unsigned long v = 0;
      bool overflow = false;
      for (; c != EOF && std::isdigit(c); c = get()) {
        const unsigned long digit = static_cast<unsigned long>(c - '0');
        // Tests before multiplying, as v * 10 + digit would wrap. With 64 bits and v =
        // 1844674407370955161, digit 5 still fits and 6 overflows. Later digits are consumed all
        // the same.
        if (v > (ULONG_MAX - digit) / 10)
          overflow = true;
        else
          v = v * 10 + digit;
      }
      unget(c);
      if (overflow)
        v = ULONG_MAX;
      // Like strtoul, a minus sign negates in unsigned arithmetic.
      *numbers++ = negative ? 0 - v : v;
      ++stored;
    } else {
      return stored;
    }
  }
  return stored;
}
