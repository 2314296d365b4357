// The parser: turns the lexer's tokens into the element array, keeping the
// current font, size, colour, list numbering and link while it goes.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>

#include "manual/html_document.h"

namespace {

// Holds the names of one parse, each an owned new[] copy, packed from the front. The table is
// shared by all documents, so two parses must not overlap: the end of one frees the names of both.
char *table[INTERN_SLOTS];

// "#rrggbb" as a toolkit colour 0xrrggbb00.
bool read_colour(const char *value, unsigned &out) {
  if (value[0] != '#')
    return false;
  char *end;
  const unsigned long v = std::strtoul(value + 1, &end, 16);
  // With no hex digit after the '#', out is left untouched. The font tag relies on this: a colour
  // that cannot be read keeps the current one.
  if (end == value + 1)
    return false;
  // The low byte stays zero, as the toolkit's colours need: "#000080" is read as 0x80 and becomes
  // 0x8000, and "#800000" becomes 0x80000000.
  out = static_cast<unsigned>(v) << 8;
  return true;
}

// A decimal number, kept within ±limit so that sums of them cannot overflow.
bool read_int(const char *value, int limit, int &out) {
  char *end;
  const long v = std::strtol(value, &end, 10);
  // Nothing was read as a number, so out keeps its value and the caller decides what to fall back
  // on. Text after the digits is not an error: "12px" gives 12.
  if (end == value)
    return false;
  // The clamp is done on the long, before the narrowing to int, so a number too large for int ends
  // at the limit instead of wrapping. With a limit of 100, "250" gives 100 and "-250" gives -100.
  out = static_cast<int>(std::clamp<long>(v, -limit, limit));
  return true;
}

} // namespace

// Gives equal names one shared pointer, so that resolve_links() can match a link to its anchor by
// comparing pointers. The pointers stay valid until a call with null, which frees all the names. A
// new name returns null once the table is full, and callers must accept that.
const char *intern(const char *s) {
  if (!s) {
    for (char *&slot : table) {
      delete[] slot;
      slot = nullptr;
    }
    return nullptr;
  }
  int i = 0;
  // Slots are filled in order and emptied together, so the first null slot ends the names in use.
  // The search comes before the test for a full table, so a name already stored is still found
  // when there is no room for a new one.
  for (; i < INTERN_SLOTS - 1 && table[i]; i++)
    if (table[i] == s || std::strcmp(table[i], s) == 0)
      return table[i];
  // The last slot is never filled: the table takes at most INTERN_SLOTS - 1 names.
  if (i == INTERN_SLOTS - 1)
    return nullptr;
  const size_t n = std::strlen(s) + 1;
  // The copy is needed because callers pass text from the lexer's token buffer, which the next
  // analex() call overwrites.
  table[i] = new char[n];
  std::memcpy(table[i], s, n);
  return table[i];
}

// Replaces the whole content with the parsed doc. The source must stay alive only during this
// call, and no more than its first MAX_SOURCE bytes are read. The state that anasynt() and elem()
// start from is set before anasynt() runs.
void HtmlDocument::set_html(const char *doc) {
  blocks.clear();
  pending_links.clear();
  base_font = font = FACE_TIMES;
  size = base_size;
  colour = 0;
  // A document may end with font, kbd or tt tags still open, so what they saved is dropped here
  // and cannot be restored into the new document.
  font_stack.sp = colour_stack.sp = size_stack.sp = 0;
  lex_state = 0;
  text_colour = 0;
  // White in the 0xrrggbb00 form; anasynt() falls back on the same value when a bgcolor cannot be
  // read.
  bg_colour = 0xffffff00;
  src = lex_pos = doc;
  // The length is bounded here because analex() stops at src + src_len and does not look for a
  // terminating zero.
  src_len = static_cast<int>(strnlen(doc, MAX_SOURCE));
  anchors.clear();
  // One anchor is allowed for each 8 bytes of source, so a document of 800 bytes keeps up to 100;
  // add_anchor() drops those beyond.
  anchor_capacity = static_cast<size_t>(src_len) / 8;
  // The previous document's link name and positions mean nothing in this one.
  link_on = false;
  // The name it may still point to was freed by intern(nullptr) at the end of the previous parse.
  link_target = nullptr;
  // With -1, relayout() does not look for a first visible block and link_at() finds no link until
  // a drawing or a pointer search sets it again.
  first_visible = -1;
  top = 0;
  // Must be set before anasynt(), whose last step is layout(): that returns at once while this is
  // false.
  has_document = true;
  anasynt();
  // The source belongs to the caller, so no pointer into it is kept. With a null position and a
  // zero length, the lexer would only report the end.
  src = lex_pos = nullptr;
  src_len = 0;
}

// Returns the first token that is not a blank. That token is already the next one to handle, so
// read_next becomes false and the caller must not read another before handling it. The loop ends
// at the latest at TOK_END, which is not a blank.
int HtmlDocument::skip_blanks(const char *&text, bool &read_next) {
  int t;
  do
    t = analex(text);
  while (t == TOK_BLANK);
  read_next = false;
  return t;
}

// Reads the optional html, head and body openings, hands the content token by token to elem(),
// then checks what follows the end. The links are resolved and the blocks laid out only when all
// of them exist, since a link may point forward to an anchor not yet read.
void HtmlDocument::anasynt() {
  const char *text;
  bool read_next;
  int t = skip_blanks(text, read_next);
  if (t == T_HTML)
    t = analex(text);
  while (t == TOK_BLANK)
    t = analex(text);
  if (t == T_HEAD) {
    t = skip_blanks(text, read_next);
    if (t == T_TITLE) {
      t = skip_blanks(text, read_next);
      // The words of the title are read and dropped: they make no blocks. The test for TOK_END is
      // what stops the loop when the title is not closed, since the lexer then returns TOK_END
      // again and again.
      while (t != -T_TITLE && t != TOK_END)
        t = analex(text);
    }
    t = skip_blanks(text, read_next);
    if (t == -T_HEAD)
      t = analex(text);
    else
      std::fputs("No </head>...\n", stderr);
  }
  while (t == TOK_BLANK)
    t = analex(text);
  if (t == T_BODY) {
    // The lexer ends the attribute list of a body tag with a token of its own, 0 for the '>', even
    // when there are no attributes. A text attribute thus gives T_TEXT, TOK_VALUE, 0, and the 0
    // ends the loop. After four attributes the count ends it, and the 0 is read below and ignored
    // by elem().
    for (int k = 0; k < 4; k++) {
      const int attr = analex(text);
      if (attr != T_TEXT && attr != T_BGCOLOR)
        break;
      // When the source stops right after the '=', the lexer returns TOK_END with a null text; the
      // test keeps that null away from read_colour().
      const bool is_value = analex(text) == TOK_VALUE;
      unsigned c;
      if (attr == T_TEXT)
        text_colour = is_value && read_colour(text, c) ? c : 0;
      else
        bg_colour = is_value && read_colour(text, c) ? c : 0xffffff00;
    }
    t = analex(text);
  }
  while (t == TOK_BLANK)
    t = analex(text);

  for (;;) {
    // Set before each call because elem() only ever clears it. Still true afterwards, the returned
    // token is used up and another must be read; false, the returned token is the next one and
    // goes to elem() unread by it.
    read_next = true;
    t = elem(t, text, read_next);
    // Decided before the next read, which replaces t and would hide that the end of the body, of
    // the document or of the source was met.
    const bool last = t == -T_BODY || t == -T_HTML || t == TOK_END;
    if (read_next && t != TOK_END)
      t = analex(text);
    if (last)
      break;
  }
  // The closing body tag is still in t only when elem() returned it with read_next false, as when
  // it follows a br. In the other case the loop has already read past it. The test for the closing
  // html tag below works the same way.
  if (t == -T_BODY)
    t = analex(text);
  while (t == TOK_BLANK)
    t = analex(text);
  if (t == -T_HTML)
    t = analex(text);
  while (t == TOK_BLANK)
    t = analex(text);
  // What follows the end is ignored; what came before is still shown.
  if (t != TOK_END)
    std::fputs("syntax error\n", stderr);

  // The order of these steps matters: resolve_links() compares the interned names, so they can be
  // freed only after it. By then it has emptied both lists that held pointers to them.
  resolve_links();
  intern(nullptr);
  layout();
}

// Turns each link's name into the index of the block to jump to, or -1 when nothing matches. Work
// waits in pending_links because an href may name an anchor that comes later in the document.
void HtmlDocument::resolve_links() {
  // Names are interned: one pointer per name. The first anchor of a name wins.
  std::unordered_map<const char *, int> first_anchor;
  for (const Anchor &a : anchors)
    first_anchor.emplace(a.name, a.index);
  // Each entry holds the index of a link's block and its interned name. The name is null when the
  // link had none or the intern table was full; such a link stays without a target.
  for (const auto &[index, name] : pending_links) {
    Block &b = *blocks[index];
    b.target = -1;
    // Empty names and "$$" names never lead to an anchor.
    if (!name || !name[0] || (name[0] == '$' && name[1] == '$'))
      continue;
    const auto found = first_anchor.find(name);
    // An anchor's index can equal nblocks(), when no block was added after it; jump_top() takes
    // that as the end of the document, so code that reads target must not index blocks with it
    // unchecked.
    if (found != first_anchor.end())
      b.target = found->second;
  }
  pending_links.clear();
  anchors.clear();
}

// Takes ownership of the block and puts it at the end of the array, whose order is the document's.
// In elem(), words and blanks are added as part of the open link, while pictures, pre-formatted
// text and the structural blocks pass false.
void HtmlDocument::append(std::unique_ptr<Block> b, bool link) {
  if (link) {
    b->is_link = 1;
    // Recorded before the push, when nblocks() is still the index that this block is about to get.
    pending_links.emplace_back(nblocks(), link_target);
  }
  blocks.push_back(std::move(b));
}

// An anchor makes no block: it marks the index of the next one to be added. In "a name=cw"
// followed by the words "A click", it is the index of the word "A". A null name, from a full
// intern table, is dropped.
void HtmlDocument::add_anchor(const char *name) {
  if (name && anchors.size() < anchor_capacity)
    anchors.push_back({name, nblocks()});
}

// Font arithmetic can leave the toolkit's 16 standard faces; such text is
// shown in the base face.
int HtmlDocument::element_font() const { return font >= 0 && font < 16 ? font : base_font; }

// The running size may lie outside the range that can be drawn, as nested font tags add up. It is
// limited here, when a block is made, and the sum itself is left as it is.
int HtmlDocument::element_size() const { return std::clamp(size, MIN_FONT_SIZE, MAX_FONT_SIZE); }

// Handles one token: changes the current style, or appends a block and reads on. The caller sets
// read_next to true; block-level tags clear it through skip_blanks(), because they have already
// read the following token. Loops over attributes are bounded, and a token that is not an expected
// attribute ends them.
int HtmlDocument::elem(int token, const char *&text, bool &read_next) {
  switch (token) {
  case T_A:
    for (int k = 0; k < 3; k++) {
      token = analex(text);
      if (token != T_HREF && token != T_NAME)
        break;
      // No value means, for a known attribute, that the source stopped. The next turn then reads
      // TOK_END, leaves the loop and returns it, so the caller sees the end.
      if (analex(text) != TOK_VALUE)
        continue;
      if (token == T_HREF) {
        link_on = true;
        // Drops the first character, the '#' of a link such as "#cw", so that "cw" equals the
        // anchor's name. The test keeps an empty value from being read past its terminating zero;
        // an empty name never gets a target.
        link_target = intern(text[0] ? text + 1 : text);
      } else {
        // An anchor is not a link: its text is shown as ordinary text. When a tag has both
        // attributes, the later one decides whether the link is on.
        link_on = false;
        link_target = nullptr;
        add_anchor(intern(text));
      }
    }
    return token;
  case -T_A:
    link_on = false;
    link_target = nullptr;
    return token;
  case T_B:
    // The faces are numbered so that 1 added to a plain face makes it bold and 2 makes it italic;
    // both together add 3. The closing tags subtract the same amounts, so b and i need no stack
    // and may close in either order.
    font += 1;
    return token;
  case -T_B:
    font -= 1;
    return token;
  case T_I:
    font += 2;
    return token;
  case -T_I:
    font -= 2;
    return token;
  case T_KBD:
  case T_TT:
    // These tags replace the face instead of shifting it, so the old one must be saved. Both kinds
    // share one stack, and either closing tag takes back the last face saved.
    font_stack.push(font);
    font = token == T_KBD ? FACE_COURIER_BOLD : FACE_COURIER;
    return token;
  case -T_KBD:
  case -T_TT:
    font_stack.pop(font);
    return token;
  case T_FONT:
    // Size and colour are both saved whichever attributes follow, because the closing tag restores
    // both without knowing which were given.
    size_stack.push(size);
    colour_stack.push(colour);
    // A font tag without attributes also yields a token for its '>', so this read cannot swallow
    // the first word of the text.
    for (int k = 0; k < 4; k++) {
      token = analex(text);
      if (token != T_COLOR && token != T_SIZE)
        break;
      if (analex(text) != TOK_VALUE)
        continue;
      int delta;
      if (token == T_COLOR)
        read_colour(text, colour);
      else if (read_int(text, MAX_FONT_SIZE, delta))
        size = std::clamp(size + delta, -MAX_FONT_SIZE, 2 * MAX_FONT_SIZE);
    }
    return token;
  case -T_FONT:
    size_stack.pop(size);
    colour_stack.pop(colour);
    return token;
  // The indent is 40 unless an offset gives a number; an unreadable offset brings 40 back even
  // after a good one. layout() adds the block's width to the left margin.
  case T_BLOCKQUOTE: {
    int indent = 40;
    token = analex(text);
    for (int k = 0; k < 2 && token == T_OFFSET; k++) {
      const bool is_value = analex(text) == TOK_VALUE;
      if (!is_value || !read_int(text, MAX_OFFSET, indent))
        indent = 40;
      token = analex(text);
    }
    append(std::make_unique<BlockQ>(false, indent), false);
    // Blanks after a block-level tag are dropped, so the next line does not begin with one. The
    // same holds for the other tags that return through skip_blanks().
    return skip_blanks(text, read_next);
  }
  case -T_BLOCKQUOTE:
    append(std::make_unique<BlockQ>(true, 0), false);
    return skip_blanks(text, read_next);
  case T_BR:
    append(std::make_unique<Breaker>(0), false);
    return skip_blanks(text, read_next);
  case T_P:
    // Makes the same kind of block as br, but gives it the current text size where br gives 0.
    append(std::make_unique<Breaker>(element_size()), false);
    return skip_blanks(text, read_next);
  case T_CENTER:
  case -T_CENTER:
    // Opening and closing tags share this case; a closing tag has the negative of its code, so the
    // sign tells which one it is.
    append(std::make_unique<Center>(token < 0), false);
    return skip_blanks(text, read_next);
  case T_UL:
  case T_OL:
    // The number of the enclosing list is saved before the inner list starts its own. An ordered
    // list whose first item holds a bulleted list thus numbers its items 1 and 2, with 0 for the
    // items of the inner list.
    number_stack.push(item_number);
    item_number = token == T_OL ? 1 : 0;
    append(std::make_unique<List>(false), false);
    return skip_blanks(text, read_next);
  case -T_UL:
  case -T_OL:
    number_stack.pop(item_number);
    append(std::make_unique<List>(true), false);
    return skip_blanks(text, read_next);
  case T_LI:
    append(std::make_unique<Item>(false, item_number), false);
    // Zero marks a bulleted list and must stay zero, so only a numbered list counts on.
    if (item_number > 0)
      item_number++;
    return skip_blanks(text, read_next);
  case -T_LI:
    append(std::make_unique<Item>(true, 0), false);
    return skip_blanks(text, read_next);
  case T_IMG: {
    // A copy is kept because the value lies in the lexer's token buffer, which the reading of the
    // next attribute overwrites.
    std::string name;
    int offset = 0;
    for (int k = 0; k < 4; k++) {
      token = analex(text);
      if (token != T_OFFSET && token != T_SRC)
        break;
      const bool is_value = analex(text) == TOK_VALUE;
      if (token == T_SRC)
        name = is_value ? text : "";
      else if (!is_value || !read_int(text, MAX_OFFSET, offset))
        offset = 0;
    }
    // The picture is added even when no src was given, with an empty name. It returns without
    // skipping blanks, since a picture flows in the line like a word and a blank after it counts.
    append(std::make_unique<Img>(canvas, name, offset), false);
    return token;
  }
  case TOK_PRE:
    // A pre tag with attributes brings no text: it is not a block.
    if (!text)
      return token;
    // The two low bits of the face hold bold (1) and italic (2), so the block uses the Courier
    // face of the same style: italic text gives 2 + FACE_COURIER. The mask also keeps the result
    // within that family whatever the font sums came to, so element_font() is not needed.
    append(std::make_unique<Preformat>(canvas, text, (font & 3) + FACE_COURIER, element_size(),
                                       colour),
           false);
    // Read only after the block is built, because this call overwrites the buffer that text points
    // into.
    token = analex(text);
    // One blank right after the block is used up: with read_next true the caller reads past it.
    // Another token goes back with read_next false, to be handled next. The lexer joins a run of
    // white space into one blank.
    read_next = token == TOK_BLANK;
    return token;
  case TOK_WORD:
    append(std::make_unique<Word>(canvas, text, element_font(), element_size(), colour), link_on);
    return token;
  case TOK_BLANK:
    // A blank inside a link belongs to it, so link_at() also finds the link between its words. It
    // takes the current face and size, as the words around it do.
    append(std::make_unique<Blank>(canvas, element_font(), element_size()), link_on);
    return token;
  // Tags without a meaning here, unknown names (0) and the end markers pass through unchanged:
  // they add no block, and anasynt() tests the returned token to know when to stop.
  default:
    return token;
  }
}
