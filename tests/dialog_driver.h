// Answers the next message window or text question the program opens, as a
// user would, and keeps what it said.
#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>

#include <string>

struct DialogAnswer {
  std::string text;    ///< typed into the question's field, if it has one
  std::string message; ///< what the window said
  int dialogs = 1;     ///< windows to answer, one after the other
  int seen = 0;        ///< windows answered
};

inline void collect_dialog(Fl_Group *g, DialogAnswer &a, Fl_Return_Button *&ok) {
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget *w = g->child(i);
    if (auto *in = dynamic_cast<Fl_Input *>(w))
      in->value(a.text.c_str());
    else if (auto *b = dynamic_cast<Fl_Return_Button *>(w))
      ok = b->visible() ? b : ok;
    else if (dynamic_cast<Fl_Box *>(w) && w->label() && std::string(w->label()).size() > 1)
      a.message += w->label();
    if (Fl_Group *sub = w->as_group())
      collect_dialog(sub, a, ok);
  }
}

inline void answer_dialog_cb(void *data) {
  DialogAnswer &a = *static_cast<DialogAnswer *>(data);
  Fl_Window *w = Fl::modal();
  if (!w) {
    Fl::repeat_timeout(0.02, answer_dialog_cb, data);
    return;
  }
  Fl_Return_Button *ok = nullptr;
  collect_dialog(w, a, ok);
  a.message += '\n';
  if (++a.seen < a.dialogs)
    Fl::repeat_timeout(0.05, answer_dialog_cb, data);
  if (ok)
    ok->do_callback();
  else
    w->hide();
}

/// Arms the answer for the next dialog; call before the command that opens it.
inline void answer_next_dialog(DialogAnswer &a) { Fl::add_timeout(0.05, answer_dialog_cb, &a); }
