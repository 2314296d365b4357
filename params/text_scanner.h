// A small formatted reader with the C library's scanf matching rules, reading
// from a file or from memory, with every value bounded.
#pragma once

#include <cstddef>
#include <cstdio>

class TextScanner {
public:
  explicit TextScanner(FILE *f) : file_(f) {}
  explicit TextScanner(const char *text) : text_(text) {}

  /// Matches `format` from the current position. The format knows blanks
  /// (any run of white space, none included), literal characters, "%s"
  /// (stored in the next of `words`, cut to 63 bytes; the rest of the word is
  /// skipped) and "%lu" (stored in the next of `numbers`).
  /// Returns the values stored, or EOF when the input ended before the first.
  int scan(const char *format, char (*words)[64], unsigned long *numbers);

  /// True when the last scanned word was longer than its buffer.
  bool cut() const { return cut_; }

private:
  int get();
  void unget(int c);
  void skip_space();

  FILE *file_ = nullptr;
  const char *text_ = nullptr;
  std::size_t pos_ = 0;
  bool cut_ = false;
  bool ended_ = false;
};
