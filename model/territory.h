// Territory tables: the departments of metropolitan France and their regions.
#pragma once

#include <cstddef>

constexpr int NB_DEPTS = 96;   ///< departments, indexed 0..95 ("2A" at 19, "2B" at 95)
constexpr int NB_REGIONS = 13; ///< regions, indexed 0..12
constexpr int NB_TRANCHES = 4; ///< age brackets 0-25, 26-50, 51-75, 76+
constexpr int REGION_LIST = 17; ///< slots of a region list, 0-terminated
constexpr int NATIONAL = -1;   ///< the whole country, where a department index is expected
constexpr int ALL_DEPTS = -2;  ///< every department, where a department index is expected

/// One department. Names are UTF-8; `coupure` counts characters.
struct Dept {
  const char *code;       ///< "1".."95", "2A", "2B"
  const char *nom;        ///< name
  int population;         ///< people; recomputed from `tranches` at start-up
  int region;             ///< index into `provinces`
  int couleur;            ///< 0xRRGGBB fill of the department in the map drawing
  int x, y;               ///< map point, thousandths of the drawing's width / height
  signed char dx, dy;     ///< label offset, thousandths of the width / height
  signed char coupure;    ///< 0: one line; n: break after n characters, skip one
  int tranches[NB_TRANCHES]; ///< people per age bracket
  int valeur;             ///< count shown on the map for the current day
};

/// One region; `liste` holds department numbers 1..96 (index + 1), capital first.
struct Province {
  const char *nom;
  int liste[REGION_LIST];
};

extern Dept depts[NB_DEPTS];
extern Province provinces[NB_REGIONS];

/// People of all ages in the brackets `tranches`.
int people_in(const int tranches[NB_TRANCHES]);

/// The official code of department `index`: "01".."09", "2A", "2B", "10".."95".
const char *official_code(int index);

/// Department index for a code ("75", "075", "2A", "2b"), or -1.
int dept_index(const char *code);

/// Byte length of the first `n` UTF-8 characters of `s` (stops at the end).
std::size_t utf8_prefix_bytes(const char *s, int n);

/// The two lines of a name split at `coupure`: first line is `first_len` bytes
/// of `nom`; the second starts at `*second` (the separator is skipped).
void coupure_lines(const Dept &d, std::size_t *first_len, const char **second);
