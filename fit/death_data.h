// The recorded deaths a fit aims at: the built-in 2020 series or a CSV file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

/// One recorded value: cumulative deaths of a department on a date.
struct DeathRow {
  int date;     ///< day number (fit/calendar.h)
  int dept;     ///< department index
  int deceased; ///< people
};

struct DeathData {
  std::vector<DeathRow> rows;
  int first_date = 0; ///< earliest date of the rows
  int last_date = 0;  ///< latest date of the rows
  /// What a file holds that cumulative counts should not, though it reads:
  /// the first line where a department's count falls or its dates run
  /// backwards; empty when none.
  std::string warning;
};

/// Longest span of dates a data set may cover, so that a run started 120 days
/// before its first date still reaches its last date.
constexpr int MAX_DATA_DAYS = 1500 - 121;

/// Largest data file read, bytes: a day's rows for every department over the
/// longest span, with room to spare.
constexpr std::size_t DEATH_FILE_MAX = std::size_t{64} << 20;

/// The built-in recorded hospital deaths, 18/03/2020 to 13/07/2020.
DeathData recorded_deaths_2020();

/// Reads a CSV with the header `date,code,deceased`: ISO dates, official or
/// short department codes, whole numbers of people; a UTF-8 byte order mark
/// first is skipped, lines end in LF or CRLF, hold at most 256 characters
/// and no NUL byte. On failure `error` says what is wrong and on which line.
/// A department whose count falls, or whose dates run backwards, from one
/// of its rows to its next still reads, with data.warning naming the line.
bool read_death_text(const std::string &text, DeathData &data, std::string &error);

/// Reads at most DEATH_FILE_MAX bytes of `f` as read_death_text does.
bool read_death_csv(FILE *f, DeathData &data, std::string &error);

/// Reads `path` as read_death_text does when it is a regular file of at most
/// DEATH_FILE_MAX bytes, opened without blocking.
bool load_death_csv(const char *path, DeathData &data, std::string &error);
