// The manual window: created on first use, hidden when closed, shown again
// with its document and scroll position as they were.
#include "manual/manual_window.h"

#include <string>

#include <FL/Fl_Double_Window.H>

#include "i18n/i18n.h"
#include "manual/manual_language.h"
#include "manual/wix_html.h"

const char *manual_document() {
  static const std::string html_doc =
      std::string("<html>\n<head>\n<title>") + _("Torvane online documentation") +
      "</title>\n</head>\n"
      "<body text=#000000 bgcolor=#ffffff>\n<center>\n"
      "<font color=#000080 size=5>\n<b>" + _("Torvane online documentation") + "</b>\n"
      "</font>\n</center>\n" +
      manual_body() + "</body>\n</html>\n";
  return html_doc.c_str();
}

void show_manual_cb(Fl_Widget *, void *) {
  static Fl_Double_Window *helpwin = nullptr;
  if (!helpwin) {
    helpwin = new Fl_Double_Window(760, 700, _("Torvane Documentation"));
    auto *html = new WixHTML(0, 0, 760, 700);
    helpwin->resizable(html);
    helpwin->end();
    helpwin->xclass("Torvane");
    html->set_html(manual_document());
  }
  helpwin->show();
}
