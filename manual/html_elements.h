// The elements of a parsed HTML document, in document order: words and
// pictures that flow into lines, and the structural marks that break,
// indent and centre them.
#pragma once

#include <memory>
#include <string>

#include "manual/html_canvas.h"

enum BlockKind : unsigned char {
  K_PREFORMAT = 1,
  K_WORD = 2,
  K_IMG = 3,
  K_BLANK = 4,
  K_BREAKER = 6,
  K_CENTER = 7,
  K_LIST = 8,
  K_ITEM = 9,
  K_BLOCKQ = 10,
};

constexpr int FACE_TIMES = 8;
constexpr int FACE_COURIER = 4;
constexpr int FACE_COURIER_BOLD = 5;
constexpr unsigned LINK_COLOUR = 0x0000d000;

/// Selects a face and size, italic faces one pixel larger.
void select_font(HtmlCanvas &c, int face, int size);

struct Block {
  int x = 0;       ///< left edge, from the viewer's left edge
  int y = 0;       ///< baseline of the element's line, from the top of the document
  int w = 0;       ///< width; an opening quote's indent
  int ascent = 0;  ///< height above the baseline; structural marks: 1 when closing,
                   ///< breakers: the extra space
  int descent = 0; ///< depth below the baseline; an opening item's list depth
  unsigned char kind;
  unsigned char is_link = 0;
  int target = -1; ///< link: index of the anchor's element (may be the element count)

  explicit Block(BlockKind k) : kind(k) {}
  virtual ~Block() = default;
  Block(const Block &) = delete;
  Block &operator=(const Block &) = delete;

  bool closing() const { return ascent != 0; }
  /// Paints the element with its baseline at y - offset.
  virtual void draw(HtmlCanvas &, int) const {}
};

struct Word : Block {
  std::string chars;
  int font, size;
  unsigned colour;

  Word(HtmlCanvas &c, const char *text, int font, int size, unsigned colour);
  void draw(HtmlCanvas &c, int offset) const override;

protected:
  Word(BlockKind k, const char *text, int font, int size, unsigned colour);
};

/// A pre-formatted block: its lines, each ended by a line feed.
struct Preformat : Word {
  Preformat(HtmlCanvas &c, const char *text, int font, int size, unsigned colour);
  void draw(HtmlCanvas &c, int offset) const override;
};

struct Img : Block {
  std::unique_ptr<Picture> image;

  /// The built-in picture named by `name`, raised by `offset`; the
  /// placeholder for any other name.
  Img(HtmlCanvas &c, const std::string &name, int offset);
  void draw(HtmlCanvas &c, int offset) const override;
};

struct Blank : Block {
  Blank(HtmlCanvas &c, int font, int size);
  void draw(HtmlCanvas &c, int offset) const override;
};

struct Breaker : Block {
  explicit Breaker(int extra) : Block(K_BREAKER) { ascent = extra; }
};

struct Center : Block {
  explicit Center(bool closing) : Block(K_CENTER) { ascent = closing; }
};

struct List : Block {
  explicit List(bool closing) : Block(K_LIST) { ascent = closing; }
};

struct Item : Block {
  int number; ///< in a numbered list; 0 for bullets and closing items

  Item(bool closing, int n) : Block(K_ITEM), number(n) { ascent = closing; }
  void draw(HtmlCanvas &c, int offset) const override;
};

struct BlockQ : Block {
  BlockQ(bool closing, int indent) : Block(K_BLOCKQ) {
    ascent = closing;
    w = indent;
  }
};
