// Failures the user must see: a message window and standard error.
#pragma once

/// Writes the message to standard error and shows it in a message window.
void tell_user(const char *format, ...)
#ifdef __GNUC__
    __attribute__((format(printf, 1, 2)))
#endif
    ;
