// Parameter files named by a path, read with bounds: only a regular file,
// of at most 1 MiB, whose eight key lines all read and hold numbers.
#pragma once

#include <cstdio>
#include <string>

#include "params/param_form.h"

constexpr long PARAM_FILE_MAX = 1 << 20; ///< longest parameter file read, bytes

/// Reads the parameter file at `path` into `form`. Returns "" when it loaded
/// cleanly, else a message naming the file and the reason (a format error
/// names the first line at fault); on a format error `form` holds what was
/// read. The loader's messages go to `messages`, its format errors as `told`.
std::string load_param_file(const std::string &path, ParamForm &form, FILE *messages = stderr,
                            BadLines told = BadLines::first);
