// The toolkit's own texts and the menu table in the user's language.
#ifndef TORVANE_APP_TOOLKIT_TEXTS_H
#define TORVANE_APP_TOOLKIT_TEXTS_H

struct Fl_Menu_Item;

/// Replaces every label of a static menu table by its translation (the table's
/// texts are marked with N_, stored before the language is known).
void translate_menu(Fl_Menu_Item *items, int count);

/// The message windows' buttons and the file chooser's texts in the user's
/// language; left as the toolkit has them where the catalogue has no translation.
void translate_toolkit_texts();

#endif
