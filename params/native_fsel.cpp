// The one native file chooser, shared by the dialog and the snapshots.
#include <FL/Fl_Native_File_Chooser.H>

#include <cstdio>

#include "i18n/i18n.h"
#include "params/parameters.h"

const char *native_fsel(const char *title, const char *filter, int type, const char *preset) {
  static Fl_Native_File_Chooser *chooser = new Fl_Native_File_Chooser();
  chooser->title(title);
  chooser->type(type);
  // A save chooser asks before it replaces a file.
  chooser->options(type == Fl_Native_File_Chooser::BROWSE_SAVE_FILE
                       ? Fl_Native_File_Chooser::SAVEAS_CONFIRM
                       : Fl_Native_File_Chooser::NO_OPTIONS);
  if (filter)
    chooser->filter(filter);
  chooser->preset_file(preset);
  switch (chooser->show()) {
  case 1:
    return nullptr;
  case -1:
    std::fprintf(stderr, _("ERROR: %s\n"), chooser->errmsg());
    return nullptr;
  default:
    return chooser->filename();
  }
}
