// One way to tell the user that something failed.
#include "app/alerts.h"

#include <FL/fl_ask.H>

#include <cstdarg>
#include <cstdio>

void tell_user(const char *format, ...) {
  char text[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  std::fprintf(stderr, "%s\n", text);
  fl_alert("%s", text);
}
