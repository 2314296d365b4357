// The program's command line: --help and --version of its own, the toolkit's
// standard switches accepted and ignored, anything else refused.
#pragma once

#include <cstdio>

enum class ProgramAction { run, help, version, error };

/// What the arguments ask for; on error writes the reason to `err`. With
/// `file`, one argument that is not an option is the scenario file to open
/// (left in *file, null when none); without it, such an argument is refused.
ProgramAction parse_program_args(int argc, const char *const *argv, FILE *err,
                                 const char **file = nullptr);

/// The usage text printed by --help; its first line follows every error.
const char *program_usage();
