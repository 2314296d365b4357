// What torvane-sim's commands read alike: options with a value, the
// quarantine policy, the parameter file.
#pragma once

#include <cstdio>
#include <string>

class ParamForm;

/// The value that follows option argv[i] (i then moves onto it); when none
/// follows, writes why to `err` and returns null.
const char *next_value(int argc, const char *const *argv, int &i, FILE *err);

/// The value of option argv[i] when it is one of the `n` names of `known`
/// and a value follows (i then moves onto the value); otherwise writes why
/// to `err` and returns null.
const char *option_value(int argc, const char *const *argv, int &i, const char *const *known,
                         int n, FILE *err);

/// Whether `value`, given to the file option `option`, names a file; an
/// empty name is told to `err`.
bool file_name_given(const char *option, const char *value, FILE *err);

/// A policy's runner name as its Policy.
bool parse_quarantine(const char *text, int &policy);

/// The built-in parameters, then the file `path` over them (if not empty);
/// false, with the loader's messages on `err`, when the file cannot be read
/// (not a regular file of at most 1 MiB, or a key line that does not read).
bool read_params(const std::string &path, ParamForm &form, FILE *err);

/// Flushes `out`; false, with the reason on `err`, when what was printed
/// could not all be written (a full disk, a closed standard output).
bool output_written(FILE *out, FILE *err);
