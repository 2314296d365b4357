// The toolkit's own texts and the menu table in the user's language.
#include "app/toolkit_texts.h"

#include <FL/Fl.H>
#include <FL/Fl_File_Chooser.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_ask.H>

#include "i18n/i18n.h"

void translate_menu(Fl_Menu_Item *items, int count) {
  for (int i = 0; i < count; ++i)
    if (items[i].label())
      items[i].label(_(items[i].label()));
}

namespace {

// The toolkit's texts and the English each one holds by default.
struct ToolkitText {
  const char **slot;
  const char *english;
};

const ToolkitText toolkit_texts[] = {
    {&fl_ok, N_("OK")},
    {&fl_cancel, N_("Cancel")},
    {&fl_yes, N_("Yes")},
    {&fl_no, N_("No")},
    {&fl_close, N_("Close")},
    // TRANSLATORS: the Shift key in menus' shortcuts (French keyboards say "Maj").
    {&fl_local_shift, N_("Shift")},
    {&Fl_File_Chooser::add_favorites_label, N_("Add to Favorites")},
    {&Fl_File_Chooser::all_files_label, N_("All Files (*)")},
    {&Fl_File_Chooser::custom_filter_label, N_("Custom Filter")},
    {&Fl_File_Chooser::existing_file_label, N_("Please choose an existing file!")},
    {&Fl_File_Chooser::favorites_label, N_("Favorites")},
    {&Fl_File_Chooser::filename_label, N_("Filename:")},
    {&Fl_File_Chooser::filesystems_label, N_("File Systems")},
    {&Fl_File_Chooser::manage_favorites_label, N_("Manage Favorites")},
    {&Fl_File_Chooser::new_directory_label, N_("New Directory?")},
    {&Fl_File_Chooser::new_directory_tooltip, N_("Create a new directory.")},
    {&Fl_File_Chooser::preview_label, N_("Preview")},
    {&Fl_File_Chooser::save_label, N_("Save")},
    {&Fl_File_Chooser::show_label, N_("Show:")},
    {&Fl_File_Chooser::hidden_label, N_("Show hidden files")},
};

} // namespace

void translate_toolkit_texts() {
  // Only a translation replaces a text: English stays exactly the toolkit's.
  for (const ToolkitText &t : toolkit_texts) {
    const char *translated = _(t.english);
    if (translated != t.english)
      *t.slot = translated;
  }
}
