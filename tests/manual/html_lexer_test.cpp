/*
 * Turns the token stream of the manual's lexer into one line of text and compares it with a line
 * written by hand. `tokens` sets the source pointers of a document itself and calls `analex` until
 * the end token, so the lexer runs without the parser. The parameterised cases and the length
 * tests go through it, except the overlong-word test, which drives the lexer itself to look at the
 * pieces. Another test checks the tag table, whose positions give the numbers seen in the expected
 * lines.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "manual/html_document.h"
#include "tests/manual/fixed_canvas.h"

namespace {

// The tokens of `src`, written "w:word", "v:value", "p:pre text", "_" for a
// blank, "end", and codes as numbers.
std::string tokens(const std::string &src) {
  // The document points into `src`, which outlives it here, so the pointers hold for the whole
  // loop.
  FixedCanvas canvas;
  HtmlDocument doc(canvas);
  doc.src = doc.lex_pos = src.c_str();
  doc.src_len = static_cast<int>(src.size());
  std::string out;
  // The bound of 1000 tokens turns a lexer that stops advancing into a failed comparison instead
  // of a hang.
  for (int guard = 0; guard < 1000; guard++) {
    const char *text;
    const int t = doc.analex(text);
    if (!out.empty())
      out += ' ';
    if (t == TOK_END)
      return out + "end";
    // `text` is read only for the codes that may bring one. A pre tag without text has a null
    // pointer and falls through to its number, 22.
    if (t == TOK_WORD)
      out += "w:" + std::string(text);
    else if (t == TOK_VALUE)
      out += "v:" + std::string(text);
    else if (t == TOK_PRE && text)
      out += "p:" + std::string(text);
    else if (t == TOK_BLANK)
      out += "_";
    else
      out += std::to_string(t);
  }
  return out + " (no end)";
}

// Both strings end at their first zero byte, so a source with an embedded zero can't be written as
// a case.
struct LexCase {
  const char *src;
  const char *expected;
};

class LexerCases : public testing::TestWithParam<LexCase> {};

TEST_P(LexerCases, Tokens) { EXPECT_EQ(tokens(GetParam().src), GetParam().expected); }

// Tags that take attributes give their code, then name and value pairs, then 0 for the '>': `<font
// size=-3 color=#000080>` is 10, 23 with -3, 8 with #000080, 0. `<br>` gives its code alone, and a
// closing tag gives the negative code, as -10 for `</font>`. A '>' in running text also gives 0.
INSTANTIATE_TEST_SUITE_P(
    Examples, LexerCases,
    testing::Values(LexCase{"File -&gt; Quit", "w:File _ w:-> _ w:Quit end"},
                    LexCase{"<font size=-3 color=#000080>", "10 23 v:-3 8 v:#000080 0 end"},
                    LexCase{"<a href=#cw>", "1 12 v:#cw 0 end"}, LexCase{"<br>", "6 end"},
                    LexCase{"</font>", "-10 end"}, LexCase{"<body>", "5 0 end"},
                    LexCase{"<body bgcolor=#ffffff>", "5 3 v:#ffffff 0 end"},
                    LexCase{"<img src= x.png>", "15 24 v:x.png 0 end"},
                    LexCase{"a \t\n b", "w:a _ w:b end"}, LexCase{"a > b", "w:a _ 0 _ w:b end"},
                    LexCase{"caf\xC3\xA9 noir", "w:caf\xC3\xA9 _ w:noir end"}));

// An unknown entity loses its '&' but keeps its name and ';', and names are case-sensitive, so
// `&LT;` becomes `LT;`. `&nbsp;` stays inside the word instead of splitting it with a blank.
// Attribute values are not decoded.
INSTANTIATE_TEST_SUITE_P(
    Entities, LexerCases,
    testing::Values(LexCase{"&lt;b&gt;", "w:<b> end"}, LexCase{"&copy;", "w:copy; end"},
                    LexCase{"a&nbsp;b", "w:a b end"}, LexCase{"&amp;&amp;", "w:&& end"},
                    LexCase{"&LT;", "w:LT; end"}, LexCase{"a&ltb;", "w:altb; end"},
                    LexCase{"<font color=&lt;>", "10 8 v:&lt; 0 end"}));

// Unknown names give 0, upper-case ones included. A carriage return is part of a word, not white
// space, and quotes stay in the value.
INSTANTIATE_TEST_SUITE_P(
    Odd, LexerCases,
    testing::Values(LexCase{"<B><BR>x", "0 0 w:x end"}, LexCase{"a\rb c", "w:a\rb _ w:c end"},
                    LexCase{"<font color=\"#ff0000\">", "10 8 v:\"#ff0000\" 0 end"},
                    // White space after a name, then any character stands for '='.
                    LexCase{"<font size x=3>", "10 23 v:=3 0 end"},
                    LexCase{"<font size =3>", "10 23 v:3 0 end"},
                    LexCase{"</a x=1>b", "-1 0 v:1 0 w:b end"}, LexCase{"<zz>", "0 end"},
                    LexCase{"<>x>", "0 end"}));

// A block is one token that swallows its closing tag, so no -22 follows it. Only the first newline
// after `<pre>` is dropped, and tags inside are kept as plain characters.
INSTANTIATE_TEST_SUITE_P(Pre, LexerCases,
                         testing::Values(LexCase{"<pre>\nab\ncd\n</pre>", "p:ab\ncd\n end"},
                                         LexCase{"<pre>\n\nab</pre> x", "p:\nab _ w:x end"},
                                         LexCase{"<pre>a&lt;b &copy;</pre>", "p:a<b copy; end"},
                                         LexCase{"<pre>a <b> c</pre>", "p:a <b> c end"},
                                         LexCase{"</pre>x", "-22 w:x end"},
                                         // With attributes a pre tag brings no text.
                                         LexCase{"<pre x=1>a</pre>", "22 0 v:1 0 w:a -22 end"}));

// The end of the text may come anywhere: unfinished tags are dropped,
// unfinished words and pre-formatted blocks kept.
INSTANTIATE_TEST_SUITE_P(
    EndOfText, LexerCases,
    testing::Values(LexCase{"", "end"}, LexCase{"<", "end"}, LexCase{"</", "end"},
                    LexCase{"<b", "end"}, LexCase{"<a href", "1 end"},
                    LexCase{"<font size=3", "10 23 end"}, LexCase{"<font size=", "10 23 end"},
                    LexCase{"<font size ", "10 23 end"}, LexCase{"<pre>abc", "p:abc end"},
                    LexCase{"<pre>", "p: end"}, LexCase{"a&lt", "w:alt end"}, LexCase{"&", "end"},
                    LexCase{"x&", "w:x end"}, LexCase{"<pre>a&", "p:a end"}));

// A code is the position in the table plus one, which leaves 0 free for unknown names and the
// negative numbers for closing tags.
TEST(Lexer, TagTableIsSortedWithCodesInOrder) {
  for (int i = 0; i < NB_TAGS; i++) {
    EXPECT_EQ(HtmlDocument::tags[i].code, i + 1);
    EXPECT_EQ(HtmlDocument::get_code(HtmlDocument::tags[i].name), i + 1);
  }
  // The strict comparison rules out duplicates as well as wrong order.
  for (int i = 1; i < NB_TAGS; i++)
    EXPECT_LT(std::strcmp(HtmlDocument::tags[i - 1].name, HtmlDocument::tags[i].name), 0);
  // These cover the empty name, wrong case, and names that only begin like a known one, such as
  // `ulx`.
  for (const char *unknown : {"", "B", "Br", "zz", "blockquotes", "0", "aa", "ulx"})
    EXPECT_EQ(HtmlDocument::get_code(unknown), 0) << unknown;
}

TEST(Lexer, PreBlockOf8191CharactersIsKeptALongerOneIsReadAsText) {
  const std::string kept(8191, 'k');
  EXPECT_EQ(tokens("<pre>" + kept + "</pre>x"), "p:" + kept + " w:x end");
  // Entities count once, as the character they stand for.
  EXPECT_EQ(tokens("<pre>&lt;" + kept.substr(1) + "</pre>"), "p:<" + kept.substr(1) + " end");
  // The first 8191 characters are lost and reading goes on as ordinary text, so `xy` is a word and
  // the closing tag shows up as -22.
  const std::string dropped(8191, 'd');
  EXPECT_EQ(tokens("<pre>" + dropped + "xy</pre>z"), "w:xy -22 w:z end");
}

TEST(Lexer, OverlongWordsAreCutBetweenCharacters) {
  // The units are one, two, three and four bytes long in UTF-8, so a cut at a fixed byte count
  // would split some of them.
  for (const std::string unit : {"a", "\xC3\xA9", "\xE2\x80\xA2", "\xF0\x9F\x98\x80"}) {
    std::string word;
    while (word.size() < 20000)
      word += unit;
    FixedCanvas canvas;
    HtmlDocument doc(canvas);
    doc.src = doc.lex_pos = word.c_str();
    doc.src_len = static_cast<int>(word.size());
    std::string joined;
    const char *text;
    int pieces = 0;
    for (int t; (t = doc.analex(text)) != TOK_END; pieces++) {
      ASSERT_EQ(t, TOK_WORD);
      const size_t n = std::strlen(text);
      EXPECT_LE(n, size_t(LEX_BUFFER - 1));
      EXPECT_EQ(n % unit.size(), 0u) << "a piece ends inside a character";
      joined += text;
    }
    // The pieces must add up to the word, with no byte lost or repeated at a cut.
    EXPECT_EQ(joined, word);
    EXPECT_EQ(pieces, 3);
  }
}

// Unlike a word, which goes on in the next token, the rest of a long name or value is skipped:
// nothing of it appears as text after the tag.
TEST(Lexer, OverlongNamesAndValuesAreTruncated) {
  const std::string name(20000, 'n');
  EXPECT_EQ(tokens("<" + name + ">x"), "0 w:x end");
  EXPECT_EQ(tokens("<font " + name + "=1>"), "10 0 v:1 0 end");
  const std::string value(20000, 'v');
  EXPECT_EQ(tokens("<font size=" + value + ">"),
            "10 23 v:" + value.substr(0, LEX_BUFFER - 1) + " 0 end");
}

} // namespace
