// Scenario files that ship inside the program (File > Examples).
#pragma once

#include <cstddef>

/// France, spring 2020: the fitted run of the recorded deaths with the
/// measures France took.
extern const unsigned char example_france_2020[];
extern const std::size_t example_france_2020_size;
