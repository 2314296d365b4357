// The manual in the user's language.
#ifndef TORVANE_MANUAL_MANUAL_LANGUAGE_H
#define TORVANE_MANUAL_MANUAL_LANGUAGE_H

/// The manual's text: the body of the document, built into the program.
extern const char _html_man[];

/// The French manual's body, as _html_man is the English one's.
extern const char _html_man_fr[];

/// The manual's body in the language of the translation catalogue in use;
/// English when the manual has no translation to that language.
const char *manual_body();

#endif
