// The daily series a run records for every department, and all that tells
// one from another: a new series is a row of this table and its count in the
// model; the CSV files, the ensembles, the heading and the curves read it.
#pragma once

/// The daily series, in the order of the table's rows.
enum Series : int { SANE, IMMUNISED, CONTAMINATED, ILL, DECEASED, HOSPITALISED, SERIES_END };
constexpr int NB_SERIES = SERIES_END;

/// How the country's figure comes from the departments': their sum.
enum class Combine { SUM };

/// What a series holds after the last day of a run that ended early, where
/// runs of different lengths meet (an ensemble's members, a mean of runs):
/// its last day's value, carried.
enum class PastEnd { CARRIED };

/// A colour of a series that has no curve.
constexpr unsigned NO_CURVE = 0xFFFFFFFF;

struct SeriesInfo {
  const char *csv_name;   ///< its column in CSV headers, its name in state columns
  const char *shown_name; ///< in the map's heading and the curves' legend
  unsigned colour;        ///< of its curve, 0xRRGGBB00, or NO_CURVE
  bool recorded;          ///< the recorded figures count it too (deaths alone)
  const char *view_label; ///< its View menu entry, or null for none
  char view_key;          ///< with Ctrl (Command), the entry's shortcut
  Combine combine;
  PastEnd past_end;
};

inline constexpr SeriesInfo SERIES_TABLE[] = {
    {"sane", "sane", NO_CURVE, false, nullptr, 0, Combine::SUM, PastEnd::CARRIED},
    {"immunised", "immunised", NO_CURVE, false, nullptr, 0, Combine::SUM, PastEnd::CARRIED},
    {"contaminated", "contaminated", 0x0000FF00, false, "&Contaminated ", 'c', Combine::SUM,
     PastEnd::CARRIED},
    {"ill", "ill people", 0xFF000000, false, "&Ill", 'i', Combine::SUM, PastEnd::CARRIED},
    {"deceased", "deceased", 0x00000000, true, "&Deceased", 'd', Combine::SUM, PastEnd::CARRIED},
    {"hospitalised", "hospitalised", 0x00800000, false, "&Hospitalised", 'h', Combine::SUM,
     PastEnd::CARRIED},
};
static_assert(sizeof SERIES_TABLE / sizeof SERIES_TABLE[0] == NB_SERIES, "one row per series");

/// Whether every series combines with `rule`: where only one rule is written,
/// a static_assert on this tells a new rule it has a place to go.
constexpr bool every_series(Combine rule) {
  for (const SeriesInfo &s : SERIES_TABLE)
    if (s.combine != rule)
      return false;
  return true;
}
constexpr bool every_series(PastEnd rule) {
  for (const SeriesInfo &s : SERIES_TABLE)
    if (s.past_end != rule)
      return false;
  return true;
}
