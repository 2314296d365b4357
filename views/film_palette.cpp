// The map shows few flat colours (the drawing's regions, the six disc
// colours, black and white text): they get exact entries, ordered by how
// many pixels use them, and a 4-level cube catches the blends at the edges.
#include "views/film_palette.h"

#include <algorithm>
#include <unordered_map>

#include "views/map_geometry.h"

namespace {

constexpr int CUBE_LEVELS = 4;
constexpr int CUBE = CUBE_LEVELS * CUBE_LEVELS * CUBE_LEVELS;

uint32_t pack(unsigned r, unsigned g, unsigned b) { return r << 16 | g << 8 | b; }

} // namespace

// Entries run: black, white, the disc colours, the samples' colours by use, then the cube. With
// few sample colours the tail stays black; index() keeps the first of equally near entries, so
// entry 0 wins over that tail.
FilmPalette make_film_palette(const std::vector<const RgbImage *> &samples) {
  std::vector<uint32_t> chosen;
  auto add = [&](uint32_t c) {
    if (std::find(chosen.begin(), chosen.end(), c) == chosen.end())
      chosen.push_back(c);
  };
  add(0x000000);
  add(0xffffff);
  // An Fl_Color is 0xRRGGBB00, so the shift leaves the 0xRRGGBB that pack() builds.
  for (int v : {1, 10, 100, 500, 950, 10000})
    add(disc_colour(v) >> 8);

  std::unordered_map<uint32_t, long> count;
  for (const RgbImage *s : samples)
    for (size_t i = 0; i + 2 < s->rgb.size(); i += 3)
      ++count[pack(s->rgb[i], s->rgb[i + 1], s->rgb[i + 2])];
  std::vector<std::pair<long, uint32_t>> by_use;
  by_use.reserve(count.size());
  // Negated counts sort the most used colour first; equal counts fall back to the colour value, so
  // the hash map's order has no effect.
  for (const auto &[colour, n] : count)
    by_use.emplace_back(-n, colour);
  std::sort(by_use.begin(), by_use.end());
  // 256 - 1 - 64 = 191 colours at most, so the cube fills up to entry 254 and leaves 255 to
  // transparency.
  const size_t exact = FilmPalette::SIZE - 1 - CUBE;
  for (size_t i = 0; i < by_use.size() && chosen.size() < exact; ++i)
    add(by_use[i].second);

  FilmPalette p;
  int n = 0;
  for (uint32_t c : chosen) {
    p.rgb[n][0] = c >> 16 & 0xff;
    p.rgb[n][1] = c >> 8 & 0xff;
    p.rgb[n][2] = c & 0xff;
    ++n;
  }
  const int step = 255 / (CUBE_LEVELS - 1);
  for (int r = 0; r < CUBE_LEVELS; ++r)
    for (int g = 0; g < CUBE_LEVELS; ++g)
      for (int b = 0; b < CUBE_LEVELS && n < FilmPalette::TRANSPARENT; ++b, ++n) {
        p.rgb[n][0] = static_cast<unsigned char>(r * step);
        p.rgb[n][1] = static_cast<unsigned char>(g * step);
        p.rgb[n][2] = static_cast<unsigned char>(b * step);
      }
  return p;
}

// Keeps a reference: the palette must outlive the mapper.
PaletteMapper::PaletteMapper(const FilmPalette &palette)
    : palette_(palette), table_(1 << 18, -1) {}

unsigned char PaletteMapper::index(unsigned char r, unsigned char g, unsigned char b) {
  // Colours that differ only in the low two bits of a channel share a slot, and the first one
  // asked for decides the entry for them all.
  int16_t &slot = table_[(r >> 2) << 12 | (g >> 2) << 6 | b >> 2];
  if (slot < 0) {
    long best = -1;
    for (int i = 0; i < FilmPalette::TRANSPARENT; ++i) {
      const long dr = r - palette_.rgb[i][0], dg = g - palette_.rgb[i][1],
                 db = b - palette_.rgb[i][2];
      const long d = dr * dr + dg * dg + db * db;
      if (best < 0 || d < best) {
        best = d;
        slot = static_cast<int16_t>(i);
      }
    }
  }
  return static_cast<unsigned char>(slot);
}
