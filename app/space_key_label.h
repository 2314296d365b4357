// A menu entry that names its key, the space bar, in the user's language:
// the toolkit writes the key's X11 name ("space") whatever the language.
#ifndef TORVANE_APP_SPACE_KEY_LABEL_H
#define TORVANE_APP_SPACE_KEY_LABEL_H

struct Fl_Menu_Item;

/// The space bar's name as menus show it, in the user's language.
const char *space_key_name();

/// Draws `item`'s label, then the space bar's name where menus put shortcuts.
/// The entry itself has no shortcut (the toolkit would write its own name
/// beside ours): an invisible twin in the table carries the key.
void label_with_space_key(Fl_Menu_Item &item);

#endif
