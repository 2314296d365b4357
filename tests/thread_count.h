// The threads of this process, as the system counts them.
#pragma once

#include <dirent.h>

inline int process_threads() {
  int n = 0;
  if (DIR *d = opendir("/proc/self/task")) {
    while (dirent *e = readdir(d))
      n += e->d_name[0] != '.';
    closedir(d);
  }
  return n;
}
