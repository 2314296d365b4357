// The map of France compiled into the program: a gzip-compressed SVG drawing.
#pragma once

#include <cstddef>

extern const unsigned char france_map_svg_gz[];
extern const std::size_t france_map_svg_gz_size;
