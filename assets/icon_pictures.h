// The application icon at the sizes window managers show, as PNG data.
#pragma once

#include <cstddef>

extern const unsigned char icon_16_png[];
extern const std::size_t icon_16_png_size;
extern const unsigned char icon_32_png[];
extern const std::size_t icon_32_png_size;
extern const unsigned char icon_48_png[];
extern const std::size_t icon_48_png_size;
extern const unsigned char icon_64_png[];
extern const std::size_t icon_64_png_size;
extern const unsigned char icon_128_png[];
extern const std::size_t icon_128_png_size;
