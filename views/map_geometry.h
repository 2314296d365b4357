// Where the map puts names and discs, the disc colours, and which department a
// press hits: plain arithmetic over the drawing's size and raster.
#pragma once

#include <cstddef>

#include "model/territory.h"

/// A point of the view, in pixels.
struct MapPoint {
  int x, y;
};

/// Name anchor of department `d` in a drawing of `sw` x `sh` at (x0, y0).
MapPoint label_anchor(const Dept &d, int x0, int y0, int sw, int sh);
/// Disc centre of department `d`.
MapPoint disc_centre(const Dept &d, int x0, int y0, int sw, int sh);
/// Disc colour for a shown count, in the toolkit's 0xRRGGBB00 form.
unsigned disc_colour(int v);

/// Colour of the mark of a department under a measure, 0xRRGGBB00.
constexpr unsigned MEASURE_MARK_COLOUR = 0x7a3fb000;

/// Centre of the mark of a department under a measure: beside the top right
/// of its disc `diam` pixels wide, so that it hides no figure; at the disc's
/// centre when there is no disc (`diam` 0).
MapPoint measure_mark_centre(const Dept &d, int x0, int y0, int sw, int sh, int diam);

/// A raster the hit test reads: rows of `data_w` pixels, `depth` bytes each (R, G, B first),
/// shown as `shown_w` x `shown_h` view pixels. The toolkit rasterises at the
/// display's resolution, so under a scale of 1.5 the raster is 1.5 times the view.
struct MapRaster {
  const unsigned char *pixels;
  int data_w, data_h, depth;
  int shown_w, shown_h;
};

/// Colour under the press at (x, y) of a view of `w` x `h`, the view point
/// mapped to the raster in proportion, by the majority of the 3 x 3
/// neighbourhood away from the edges. Points outside the raster read as black
/// (outside France).
int press_colour(const MapRaster &r, int x, int y, int w, int h);

/// Department index with colour `c`, -1 for black or white (outside), -2 otherwise.
int department_of_colour(int c);

/// Where a heading too wide for `room` pixels breaks into two lines: the
/// length of the first line, ending at the last break between the heading's
/// parts (before ", " or " (") after which it fits, else at the last space (`width` measures the first n characters); 0 when
/// the whole heading fits or no break makes the first line fit.
std::size_t heading_break(const char *text, int room, int (*width)(const char *text, int n));
