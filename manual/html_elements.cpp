// Measuring and painting the elements of a document.
#include "manual/html_elements.h"

#include <algorithm>
#include <cstdio>

#include "manual/doc_images.h"

// Bit 2 of the face index marks italics, so face 10 at size 14 is selected at 15, while faces 4, 5
// and 8 keep their size.
void select_font(HtmlCanvas &c, int face, int size) { c.font(face, (face & 2) ? size + 1 : size); }

// Stores the fields without measuring, so that Preformat can compute its own extents.
Word::Word(BlockKind k, const char *text, int f, int s, unsigned col)
    : Block(k), chars(text), font(f), size(s), colour(col) {}

Word::Word(HtmlCanvas &c, const char *text, int f, int s, unsigned col)
    : Word(K_WORD, text, f, s, col) {
  // The canvas measures in its current font, so this must come before the width and height calls.
  select_font(c, font, size);
  w = c.width(chars.data(), static_cast<int>(chars.size()));
  ascent = c.height() - c.descent();
  descent = c.descent();
}

void Word::draw(HtmlCanvas &c, int offset) const {
  select_font(c, font, size);
  const int baseline = y - offset;
  const int n = static_cast<int>(chars.size());
  if (is_link) {
    c.colour(LINK_COLOUR);
    c.text(chars.data(), n, x, baseline);
    // Blank draws its line at the same depth, which keeps the underline of a link unbroken between
    // words.
    c.line(x, baseline + 2, x + c.width(chars.data(), n), baseline + 2);
  } else {
    c.colour(colour);
    c.text(chars.data(), n, x, baseline);
  }
}

Preformat::Preformat(HtmlCanvas &c, const char *text, int f, int s, unsigned col)
    : Word(K_PREFORMAT, text, f, s, col) {
  select_font(c, font, size);
  w = c.width(chars.data(), static_cast<int>(chars.size()));
  const int lines = static_cast<int>(std::count(chars.begin(), chars.end(), '\n'));
  ascent = c.height() - c.descent();
  descent = lines * c.height() - c.descent();
}

void Preformat::draw(HtmlCanvas &c, int offset) const {
  select_font(c, font, size);
  c.colour(colour);
  int baseline = y - offset;
  // Text after the last line feed is not part of any line.
  size_t start = 0;
  for (size_t end; (end = chars.find('\n', start)) != std::string::npos; start = end + 1) {
    c.text(chars.data() + start, static_cast<int>(end - start), x, baseline);
    baseline += c.height();
  }
}

Img::Img(HtmlCanvas &c, const std::string &name, int offset) : Block(K_IMG) {
  const DocImage *row = find_doc_image(name.c_str());
  const bool built_in = row != nullptr;
  if (!built_in)
    row = find_doc_image("default.png");
  // Without a row, or when decoding fails, image stays null, the width stays 0 and draw() paints
  // nothing.
  if (row)
    image = c.picture(row->data, row->size);
  if (image) {
    w = image->w;
    ascent = image->h;
  }
  // The placeholder ignores the offset, which was meant for the named picture.
  if (built_in)
    ascent += offset;
}

void Img::draw(HtmlCanvas &c, int offset) const {
  if (!image)
    return;
  // Against the text line of the font in use: a tall picture stands on the
  // baseline, a short one hangs from the top of the line.
  const int a = c.height() - c.descent();
  // With a = 14, a picture of ascent 40 is raised by 40; one of ascent 20 is raised by 14 and
  // reaches 6 below the baseline.
  const int raise = 2 * a < ascent ? ascent : a;
  c.image(*image, x, y - offset - raise);
}

Blank::Blank(HtmlCanvas &c, int font, int size) : Block(K_BLANK) {
  select_font(c, font, size);
  w = c.width(" ", 1);
  ascent = c.height() - c.descent();
  descent = c.descent();
}

void Blank::draw(HtmlCanvas &c, int offset) const {
  if (!is_link)
    return;
  const int baseline = y - offset;
  c.colour(LINK_COLOUR);
  c.line(x, baseline + 2, x + w, baseline + 2);
}

void Item::draw(HtmlCanvas &c, int offset) const {
  if (closing())
    return;
  const int baseline = y - offset;
  c.colour(0);
  if (number > 0) {
    // Sixteen bytes hold the longest label: ten digits, the parenthesis and the terminator.
    char label[16];
    const int n = std::snprintf(label, sizeof label, "%d)", number);
    c.font(FACE_TIMES, 14);
    c.text(label, n, x, baseline);
  } else if (descent == 1) {
    c.font(FACE_COURIER, 20);
    // The length counts bytes, not characters: this bullet takes three in UTF-8. For an opening
    // item, descent is the list depth that picks the mark.
    c.text("\xE2\x80\xA2", 3, x, baseline);
  } else if (descent == 2) {
    c.font(FACE_COURIER, 16);
    c.text("\xE2\x80\xA3", 3, x, baseline);
  } else {
    c.font(FACE_COURIER, 20);
    c.text(".", 1, x, baseline);
  }
}
