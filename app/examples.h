// File > Examples: scenarios that ship with the program, opened in one step.
#pragma once

#include <string>

class Fl_Widget;
struct UData;

/// The examples, in the order of their menu entries.
enum Example : int { FRANCE_2020, NB_EXAMPLES };

/// The scenario text of example `e`.
std::string example_text(int e);

/// Opens example `e` in the window and shows the country's deaths beside the
/// recorded ones: a failure is told and changes nothing.
bool open_example(UData *ud, int e);

/// A File > Examples entry; its user data is the Example.
void example_cb(Fl_Widget *menubar, void *example);
