// The lexer: cuts a document into tags, attribute names and values, words,
// blanks and pre-formatted blocks. Its state lives in the document between
// calls; every read stops at the end of the source, every write at the end
// of the token buffer.
#include <cstring>

#include "manual/html_document.h"

const Tag HtmlDocument::tags[NB_TAGS] = {
    {"a", 1},       {"b", 2},     {"bgcolor", 3}, {"blockquote", 4}, {"body", 5},  {"br", 6},
    {"center", 7},  {"color", 8}, {"face", 9},    {"font", 10},      {"head", 11}, {"href", 12},
    {"html", 13},   {"i", 14},    {"img", 15},    {"kbd", 16},       {"li", 17},   {"name", 18},
    {"offset", 19}, {"ol", 20},   {"p", 21},      {"pre", 22},       {"size", 23}, {"src", 24},
    {"table", 25},  {"td", 26},   {"text", 27},   {"title", 28},     {"tr", 29},   {"tt", 30},
    {"ul", 31},
};

namespace {

// Character entities, names with their ';'.
struct Entity {
  const char *name;
  char ch;
};
const Entity entities[] = {{"nbsp;", ' '}, {"lt;", '<'}, {"gt;", '>'}, {"amp;", '&'}};

// Token text, shared by every document; p is the write position.
char tmp[LEX_BUFFER];
int p;

void put(char c) {
  if (p < LEX_BUFFER - 1)
    tmp[p++] = c;
}

const char *token_text() {
  tmp[p] = '\0';
  return tmp;
}

bool is_white(char c) { return c == ' ' || c == '\t' || c == '\n'; }

bool is_continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A word ends at the buffer's end, but never inside a UTF-8 sequence.
bool word_full(char next) {
  return p >= LEX_BUFFER - 1 || (p >= LEX_BUFFER - 5 && !is_continuation(next));
}

// Length of the entity name at s (after the '&') and its character; 0 if unknown.
int entity_at(const char *s, const char *end, char &ch) {
  for (const Entity &e : entities) {
    const size_t n = std::strlen(e.name);
    if (static_cast<size_t>(end - s) >= n && std::memcmp(s, e.name, n) == 0) {
      ch = e.ch;
      return static_cast<int>(n);
    }
  }
  return 0;
}

// Keeps the character at `pos`, or the character of the entity it starts (an
// unknown entity's '&' is dropped); returns the position after it.
const char *put_text(const char *pos, const char *end) {
  const char c = *pos++;
  if (c != '&') {
    put(c);
    return pos;
  }
  char ch;
  const int n = entity_at(pos, end, ch);
  if (n > 0) {
    put(ch);
    pos += n;
  }
  return pos;
}

const char PRE_END[] = "</pre>";
constexpr int PRE_END_LEN = sizeof PRE_END - 1;
constexpr int PRE_MAX = LEX_BUFFER - 1;

} // namespace

int HtmlDocument::get_code(const char *name) {
  int lo = 0, hi = NB_TAGS - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int cmp = std::strcmp(name, tags[mid].name);
    if (cmp == 0)
      return tags[mid].code;
    if (cmp < 0)
      hi = mid - 1;
    else
      lo = mid + 1;
  }
  return 0;
}

int HtmlDocument::analex(const char *&text) {
  const char *const end = src + src_len;
  int sign = 1;
  text = nullptr;
  p = 0;
  for (;;) {
    if (lex_pos >= end) {
      // The end finishes a word or a pre-formatted block; an unfinished tag is dropped.
      const int state = lex_state;
      lex_state = 0;
      if (state == 6) {
        text = token_text();
        return TOK_WORD;
      }
      if (state == 7) {
        text = token_text();
        return TOK_PRE;
      }
      return TOK_END;
    }
    const char c = *lex_pos;
    switch (lex_state) {
    case 0: // between tokens
      if (c == '<') {
        lex_pos++;
        lex_state = 1;
      } else if (c == '>') {
        lex_pos++;
        return 0;
      } else if (c == '&') {
        char ch;
        const int n = entity_at(++lex_pos, end, ch);
        if (n > 0) {
          lex_pos += n;
          put(ch);
          lex_state = 6;
        }
      } else if (is_white(c)) {
        while (lex_pos < end && is_white(*lex_pos))
          lex_pos++;
        return TOK_BLANK;
      } else {
        put(c);
        lex_pos++;
        lex_state = 6;
      }
      break;
    case 1: // after '<'
      if (c == '/')
        sign = -1;
      else
        put(c);
      lex_pos++;
      lex_state = 2;
      break;
    case 2: // tag name
      if (c == '>') {
        lex_pos++;
        lex_state = 0;
        const int code = get_code(token_text()) * sign;
        if (code == T_FONT || code == T_BODY) {
          lex_pos--; // their attribute list ends with a token of its own
          return code;
        }
        if (code != T_PRE)
          return code;
        if (lex_pos < end && *lex_pos == '\n')
          lex_pos++;
        p = 0;
        lex_state = 7;
      } else if (is_white(c)) {
        const int code = get_code(token_text()) * sign;
        while (lex_pos < end && is_white(*lex_pos))
          lex_pos++;
        lex_state = 3;
        return code;
      } else {
        put(c);
        lex_pos++;
      }
      break;
    case 3: // attribute name
      if (c == '=') {
        lex_pos++;
        lex_state = 4;
        return get_code(token_text());
      }
      if (is_white(c)) {
        const int code = get_code(token_text());
        while (lex_pos < end && is_white(*lex_pos))
          lex_pos++;
        if (lex_pos < end)
          lex_pos++; // taken as the '=', whatever it is
        lex_state = 4;
        return code;
      }
      put(c);
      lex_pos++;
      break;
    case 4: // before a value
      while (lex_pos < end && is_white(*lex_pos))
        lex_pos++;
      lex_state = 5;
      break;
    case 5: // value
      if (is_white(c)) {
        text = token_text();
        while (lex_pos < end && is_white(*lex_pos))
          lex_pos++;
        lex_state = 3;
        return TOK_VALUE;
      }
      if (c == '>') {
        lex_state = 0;
        text = token_text();
        return TOK_VALUE;
      }
      put(c);
      lex_pos++;
      break;
    case 6: // word
      if (is_white(c) || c == '<' || word_full(c)) {
        lex_state = 0;
        text = token_text();
        return TOK_WORD;
      }
      lex_pos = put_text(lex_pos, end);
      break;
    default: // 7, pre-formatted text
      if (end - lex_pos >= PRE_END_LEN && std::memcmp(lex_pos, PRE_END, PRE_END_LEN) == 0) {
        lex_pos += PRE_END_LEN;
        lex_state = 0;
        text = token_text();
        return TOK_PRE;
      }
      if (p >= PRE_MAX) {
        // Too long to be kept: what follows is read as ordinary text.
        p = 0;
        lex_state = 0;
        break;
      }
      lex_pos = put_text(lex_pos, end);
      break;
    }
  }
}
