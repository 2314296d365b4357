// A document in the viewer's small HTML subset: its lexer and parser, the
// element array they build, its layout at a given width and the scrolling
// geometry that goes with it. Nothing here needs a display.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "manual/html_canvas.h"
#include "manual/html_elements.h"

/// Tag and attribute codes: the position of the name in HtmlDocument::tags.
enum TagCode {
  T_A = 1,
  T_B,
  T_BGCOLOR,
  T_BLOCKQUOTE,
  T_BODY,
  T_BR,
  T_CENTER,
  T_COLOR,
  T_FACE,
  T_FONT,
  T_HEAD,
  T_HREF,
  T_HTML,
  T_I,
  T_IMG,
  T_KBD,
  T_LI,
  T_NAME,
  T_OFFSET,
  T_OL,
  T_P,
  T_PRE,
  T_SIZE,
  T_SRC,
  T_TABLE,
  T_TD,
  T_TEXT,
  T_TITLE,
  T_TR,
  T_TT,
  T_UL,
};

/// The other tokens of analex. A pre-formatted block shares the code of `pre`.
enum Token { TOK_PRE = T_PRE, TOK_END = 32, TOK_WORD = 33, TOK_VALUE = 34, TOK_BLANK = 35 };

constexpr int NB_TAGS = 31;
constexpr int LEX_BUFFER = 8192;    ///< longest token text + 1
constexpr int MAX_SOURCE = 4 << 20; ///< longer documents are read up to here
constexpr int SAVE_DEPTH = 32;      ///< nesting kept by each save stack
constexpr int INTERN_SLOTS = 1024;  ///< distinct link and anchor names + 1
constexpr int MIN_FONT_SIZE = 1, MAX_FONT_SIZE = 100;
constexpr int MAX_OFFSET = 1000; ///< largest indent or picture raise, either sign

struct Tag {
  const char *name;
  int code;
};

struct Anchor {
  const char *name; ///< interned
  int index;        ///< element that follows the anchor
};

/// The scroll bar's handle (the lift) along its track, in pixels.
struct Lift {
  int track;  ///< track length: view height - 8
  int length; ///< lift length as computed; may exceed the track
  int pos;    ///< lift position from the top of the track
  int drawn;  ///< length actually painted
};

/// Blends colour `c` into the background `bg` by `fade` (0 to 150): the
/// scroll bar fading in.
unsigned fade_colour(unsigned c, unsigned bg, int fade);

/// Saves of one kind (font, size, colour, item number) for nested tags.
/// Saves deeper than SAVE_DEPTH are not kept; a restore with nothing saved
/// leaves the value as it is.
template <class T> struct SaveStack {
  T items[SAVE_DEPTH];
  int sp = 0;
  void push(T v) {
    if (sp < SAVE_DEPTH)
      items[sp++] = v;
  }
  void pop(T &v) {
    if (sp > 0)
      v = items[--sp];
  }
};

/// Interning of link and anchor names: equal strings give the same pointer.
/// Null empties the table. Past INTERN_SLOTS - 1 distinct names, new names
/// give null.
const char *intern(const char *s);

class HtmlDocument {
public:
  static const Tag tags[NB_TAGS];

  explicit HtmlDocument(HtmlCanvas &c) : canvas(c) {}
  HtmlDocument(const HtmlDocument &) = delete;
  HtmlDocument &operator=(const HtmlDocument &) = delete;

  /// Code of a tag or attribute name, 0 when unknown.
  static int get_code(const char *name);

  /// Parses `doc` and lays it out at `layout_w`. The document is read here only.
  void set_html(const char *doc);
  /// The next token; for words, pre-formatted blocks and attribute values
  /// `text` points to the token's text, valid until the next call, else null.
  int analex(const char *&text);
  void anasynt();
  int elem(int token, const char *&text, bool &read_next);

  void layout();
  /// Lays out again at a new width, keeping the top of the line being read
  /// (the first visible element's) at the top of a view `view_h` high, within
  /// the document.
  void relayout(int width, int view_h);
  /// Document y of the top of element `index`'s line: its tallest element's.
  int line_top(int index) const;
  /// Paints the elements visible in a view `view_h` high whose top edge is at
  /// `view_y` on the canvas, and notes the first visible one.
  void paint(int view_y, int view_h);
  /// The first text or picture element visible at the current `top`; -1 if none.
  int first_shown(int view_h) const;
  /// Whether element `b` lies wholly below a view `view_h` high, or above it.
  bool below_view(const Block &b, int view_h) const { return b.y - b.ascent - top >= view_h; }
  bool above_view(const Block &b) const { return b.y + b.descent < top; }

  Lift lift(int view_h) const;
  /// Scroll offset for the lift dragged to `pointer_y`, the pointer held
  /// `grip` pixels below the lift's top.
  int drag_top(int pointer_y, int grip, int view_h) const;
  /// Keeps `top` within the document after a key or wheel step; true when it
  /// changed the view.
  bool clamp_top(int view_h);
  /// Scroll offset that shows element `index` just below the top edge.
  int jump_top(int index, int view_h) const;
  /// The visible link element under (px, py), view coordinates; -1 if none.
  int link_at(int px, int py, int view_h) const;

  int nblocks() const { return static_cast<int>(blocks.size()); }

  HtmlCanvas &canvas;
  bool has_document = false;
  std::vector<std::unique_ptr<Block>> blocks;
  std::vector<Anchor> anchors;
  size_t anchor_capacity = 0;

  const char *link_target = nullptr; ///< interned target of the link being parsed
  bool link_on = false;
  int base_font = FACE_TIMES, base_size = 14;
  int font = FACE_TIMES, size = 14;
  unsigned colour = 0;
  int item_number = 0;
  SaveStack<int> font_stack, size_stack, number_stack;
  SaveStack<unsigned> colour_stack;

  const char *src = nullptr, *lex_pos = nullptr;
  int src_len = 0;
  int lex_state = 0;

  int layout_w = 760;
  unsigned text_colour = 0, bg_colour = 0xffffff00;
  int first_visible = -1; ///< first text or picture element in view when last drawn or pointed at
  int top = 0;            ///< document y at the view's top edge
  int doc_h = 0;
  int sb_w = 12;

private:
  int skip_blanks(const char *&text, bool &read_next);
  void append(std::unique_ptr<Block> b, bool link);
  void add_anchor(const char *name);
  void resolve_links();
  int element_font() const;
  int element_size() const;

  std::vector<std::pair<int, const char *>> pending_links; ///< element, interned target
};
