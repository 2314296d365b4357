// One way to tell a failure, shared by the dialog and the snapshots.
#include "params/failure_alert.h"

#include <FL/fl_ask.H>

#include <cstdio>

void alert_failure(const std::string &message) {
  std::fprintf(stderr, "%s\n", message.c_str());
  fl_alert("%s", message.c_str());
}
