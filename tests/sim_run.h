// torvane-sim run in the test's own process, and its output read back.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "cli/sim_cli.h"
#include "file_text.h"

struct SimResult {
  std::string out, err;
  int status;
};

/// What torvane-sim does with these arguments, in this process.
inline SimResult sim(std::vector<const char *> args) {
  args.insert(args.begin(), "torvane-sim");
  SimOptions o;
  FILE *err = std::tmpfile();
  if (!parse_sim_options(static_cast<int>(args.size()), args.data(), o, err))
    return {"", rewind_and_read(err), 2};
  FILE *out = std::tmpfile();
  const int status = run_sim(o, out, err);
  return {rewind_and_read(out), rewind_and_read(err), status};
}

/// The lines of `text`, without their ends.
inline std::vector<std::string> lines(const std::string &text) {
  std::vector<std::string> v;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    v.push_back(l);
  return v;
}
