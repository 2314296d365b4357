// The runner's messages on standard error: the program's name, then what
// it has to say, so that a message is known as the runner's among others.
#pragma once

#include <cstdio>

/// The name that begins the messages: "torvane-sim" unless set.
const char *program_name();

/// Makes `name` (a literal) begin the messages: torvane-sim-mpi says its own.
void set_program_name(const char *name);

/// Writes "<program>: ", the text `format` makes of the arguments, and a
/// newline to `err`.
void say(FILE *err, const char *format, ...) __attribute__((format(printf, 2, 3)));
