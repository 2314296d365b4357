// Scratch folders, file contents, and a write-size limit that makes every
// write past it fail as on a full disk.
#pragma once

#include <dirent.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "file_text.h"

/// A new empty folder, removed with what it holds at the end of the scope.
class ScratchDir {
public:
  ScratchDir() {
    const char *tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/torvane-test.XXXXXX";
    path_ = mkdtemp(&pattern[0]) ? pattern : "";
  }
  ~ScratchDir() {
    for (const std::string &name : names())
      std::remove((path_ + "/" + name).c_str());
    rmdir(path_.c_str());
  }
  const std::string &path() const { return path_; }
  std::string operator/(const std::string &name) const { return path_ + "/" + name; }
  /// The names in the folder, "." and ".." left out.
  std::vector<std::string> names() const {
    std::vector<std::string> v;
    if (DIR *d = opendir(path_.c_str())) {
      while (dirent *e = readdir(d))
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
          v.push_back(e->d_name);
      closedir(d);
    }
    return v;
  }

private:
  std::string path_;
};

inline void write_text(const std::string &path, const std::string &text) {
  FILE *f = std::fopen(path.c_str(), "wb");
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

inline std::string read_text(const std::string &path) {
  FILE *f = std::fopen(path.c_str(), "rb");
  return f ? rewind_and_read(f) : "";
}

/// While it lives, no file of the process grows past `bytes`: a write past
/// the limit fails with EFBIG, as a write fails on a full disk.
class WriteLimit {
public:
  explicit WriteLimit(rlim_t bytes) {
    old_signal_ = signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit lim = old_;
    lim.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~WriteLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    signal(SIGXFSZ, old_signal_);
  }

private:
  rlimit old_;
  void (*old_signal_)(int);
};
