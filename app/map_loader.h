// The map drawing, inflated from the compiled-in gzip data.
#pragma once

#include <cstddef>
#include <string>

class Fl_SVG_Image;

/// Inflates gzip data whose trailer gives its size; empty (and a message) on failure.
std::string inflate_gzip(const unsigned char *data, std::size_t size);

/// The map drawing as an SVG image, or null when it cannot be read.
Fl_SVG_Image *load_map_drawing();
