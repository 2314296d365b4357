// The user manual's window.
#pragma once

class Fl_Widget;

/// The whole manual document, header and end included; built once.
const char *manual_document();

/// Shows the manual window, creating it on first use. Both arguments are ignored.
void show_manual_cb(Fl_Widget *, void *);
