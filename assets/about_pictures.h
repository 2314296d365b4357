// The about box's pictures, as PNG data.
#pragma once

#include <cstddef>

extern const unsigned char about_logo_png[];   ///< 75 x 100 logo
extern const std::size_t about_logo_png_size;
extern const unsigned char about_curves_png[]; ///< 308 x 147 epidemic curves
extern const std::size_t about_curves_png_size;
