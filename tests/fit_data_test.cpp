// Dates, the recorded deaths and the user's data files.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fit/calendar.h"
#include "views/calendar.h"
#include "fit/death_data.h"

namespace {

// Checks the ISO date conversions, the built-in table of 2020 deaths and the reader of deaths from
// CSV. CSV content given as a string goes through a temporary file to read_death_csv, while the
// tests on paths call load_death_csv. Both fill a DeathData with rows and its first and last
// dates, or return false with a message. Most of the tests are tables of cases, so a new rule of
// the reader is covered by adding an entry.
bool read_text(const std::string &text, DeathData &data, std::string &error) {
  FILE *f = std::tmpfile();
  std::fputs(text.c_str(), f);
  // The write leaves the stream at its end, and C asks for a repositioning between writing and
  // reading the same stream.
  std::rewind(f);
  const bool ok = read_death_csv(f, data, error);
  std::fclose(f);
  return ok;
}

// The bytes as a file, NUL bytes included.
bool read_bytes(const std::string &bytes, DeathData &data, std::string &error) {
  FILE *f = std::tmpfile();
  // The length is passed because fputs would stop at the first NUL.
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::rewind(f);
  const bool ok = read_death_csv(f, data, error);
  std::fclose(f);
  return ok;
}

} // namespace

TEST(FitCalendar, IsoDatesReadOnlyWhenRealAndWhole) {
  int day = 0;
  ASSERT_TRUE(parse_iso_date("2020-03-18", day));
  EXPECT_EQ(iso_date(day), "2020-03-18");
  // 29 days of the leap February and 17 of March make 46; a February of 28 days would give 45.
  EXPECT_EQ(day - days_from_civil(2020, 2, 1), 46);
  EXPECT_EQ(iso_date(day + 117), "2020-07-13");
  EXPECT_EQ(iso_date(day - 120), "2019-11-19");
  ASSERT_TRUE(parse_iso_date("2020-02-29", day));
  EXPECT_EQ(iso_date(day), "2020-02-29");
  EXPECT_EQ(days_from_civil(1970, 1, 1), 0);

  // Apart from impossible days, this holds wrong shapes: a month or day without its zero, a
  // trailing character, another order. 0999-01-01 has the right shape and is refused too.
  const std::vector<const char *> bad_iso = {"2019-02-29", "2020-13-01", "2020-00-10", "2020-04-31",
                                             "2020-3-18",  "2020-03-18x", "18/03/2020", "",
                                             "2020-03-1",  "abcd-ef-gh", "0999-01-01"};
  for (const char *t : bad_iso)
    EXPECT_FALSE(parse_iso_date(t, day)) << t;
}

TEST(FitData, BuiltInSeriesAreTheRecordedTable) {
  const DeathData d = recorded_deaths_2020();
  // 96 departments by 118 days: 18 March to 13 July is 117 days apart, both ends included.
  EXPECT_EQ(d.rows.size(), 96u * 118u);
  EXPECT_EQ(iso_date(d.first_date), "2020-03-18");
  EXPECT_EQ(iso_date(d.last_date), "2020-07-13");
  long long day0 = 0, day117 = 0;
  // Counts are cumulative, so the sum over departments on one date is already the national total
  // to that date.
  for (const DeathRow &r : d.rows) {
    day0 += r.date == d.first_date ? r.deceased : 0;
    day117 += r.date == d.last_date ? r.deceased : 0;
    // Departments are numbered from 0, so index 74 is code 75.
    if (r.dept == 74 && r.date == d.first_date) {
      EXPECT_EQ(r.deceased, 14);
    }
  }
  EXPECT_EQ(day0, 217);
  EXPECT_EQ(day117, 19443);
}

TEST(FitData, CsvWithOfficialAndShortCodes) {
  DeathData d;
  std::string error;
  // The text mixes both line ends, a blank line, dates out of order, a lower-case code and a last
  // line without a newline.
  ASSERT_TRUE(read_text("date,code,deceased\r\n2020-04-02,01,3\r\n\n2020-04-01,2A,0\n"
                        "2020-04-05,75,120\n2020-04-05,2b,7",
                        d, error))
      << error;
  // The blank line adds no row, but the count of 0 does.
  ASSERT_EQ(d.rows.size(), 4u);
  EXPECT_EQ(d.rows[0].dept, 0);
  EXPECT_EQ(d.rows[0].deceased, 3);
  // 2A takes the place of a code 20, index 19, while 2B comes after code 95, at index 95.
  EXPECT_EQ(d.rows[1].dept, 19);
  EXPECT_EQ(d.rows[2].dept, 74);
  EXPECT_EQ(d.rows[3].dept, 95);
  // The dates are the earliest and latest of the rows, not those of the first and last row: the
  // first row is of 2 April.
  EXPECT_EQ(iso_date(d.first_date), "2020-04-01");
  EXPECT_EQ(iso_date(d.last_date), "2020-04-05");
}

TEST(FitData, BadCsvSaysWhichLine) {
  const std::string head = "date,code,deceased\n2020-04-01,75,1\n";
  // The duplicate case writes 075 for the 75 of the head: the department is compared, not its
  // text, and the message quotes the code as written.
  const struct {
    std::string text, error;
  } cases[] = {
      {"", "the file is empty"},
      {"date,code,deceased\n", "the file holds no data rows"},
      {"date;code;deceased\n2020-04-01;75;1\n", "line 1:"},
      {head + "2020-04-31,75,1\n", "line 3: '2020-04-31' is not a date"},
      {head + "01/04/2020,75,1\n", "line 3:"},
      {head + "2020-04-02,96,1\n", "line 3: '96' is not a department code"},
      {head + "2020-04-02,,1\n", "line 3: '' is not a department code"},
      {head + "2020-04-02,75,-1\n", "line 3: '-1' is not a whole number"},
      {head + "2020-04-02,75,1.5\n", "line 3:"},
      {head + "2020-04-02,75,99999999999\n", "line 3:"},
      {head + "2020-04-02,75\n", "line 3: expected three values"},
      {head + "2020-04-02,75,1,2\n", "line 3: expected three values"},
      {head + "2020-04-01,075,2\n", "line 3: a second value for 075 on 2020-04-01"},
      {head + "\n" + std::string(300, '9') + "\n", "line 4: line longer than"},
      {head + "2025-01-01,75,1\n", "the dates span more than"},
  };
  for (const auto &c : cases) {
    DeathData d;
    std::string error;
    EXPECT_FALSE(read_text(c.text, d, error)) << c.text;
    // rfind from position 0 finds a match only at the start, so an entry may give just the
    // beginning of its message.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  std::string error;
  DeathData d;
  EXPECT_FALSE(load_death_csv("/nonexistent/deaths.csv", d, error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

TEST(FitData, NulBytesAreNotTextAndLineEndsAndAMarkReadAlike) {
  const std::string head = "date,code,deceased\n2020-04-01,75,1\n";
  // Built by count, since a string made from the literal "\0" would be empty.
  const std::string nul(1, '\0');
  // Rows of 256 and 257 characters: a count with leading zeros.
  const std::string row256 = "2020-04-02,75," + std::string(241, '0') + "1";
  // The date, the code and their commas take 14 characters: 14 + 241 + 1 is 256, the longest line
  // read, and one more zero makes 257. The cases show that neither \n nor \r\n counts towards the
  // limit.
  const std::string row257 = "2020-04-02,75," + std::string(242, '0') + "1";
  ASSERT_EQ(row256.size(), 256u);
  // A NUL is reported ahead of the length, as the row with 300 further characters shows. One UTF-8
  // byte order mark is skipped; a second becomes part of the header, which then fails.
  const struct {
    std::string bytes, error; // error "": read, with two rows
  } cases[] = {
      {head + "2020-04-02,75,1" + nul + "x\n", "line 3: not text"},
      {head + "2020-04-02,75,1" + nul + "x", "line 3: not text"},
      {head + "2020-04-02,75,1" + nul + std::string(300, 'x') + "\n", "line 3: not text"},
      {nul + head, "line 1: not text"},
      {"\xEF\xBB\xBF" + head + "2020-04-02,75,2\n", ""},
      {"\xEF\xBB\xBF" "date,code,deceased\r\n2020-04-01,75,1\r\n2020-04-02,75,2\r\n", ""},
      {head + row256 + "\n", ""},
      {head + row256 + "\r\n", ""},
      {head + row256, ""},
      {head + row257 + "\n", "line 3: line longer than 256 characters"},
      {head + row257 + "\r\n", "line 3: line longer than 256 characters"},
      {head + row257, "line 3: line longer than 256 characters"},
      {"\xEF\xBB\xBF\xEF\xBB\xBF" + head, "line 1: the header must be"},
  };
  for (const auto &c : cases) {
    DeathData d;
    std::string error;
    EXPECT_EQ(read_bytes(c.bytes, d, error), c.error.empty()) << c.bytes.substr(0, 60) << error;
    if (c.error.empty()) {
      EXPECT_EQ(d.rows.size(), 2u);
    } else {
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
  }
}

TEST(FitData, OnlyARegularFileWithinItsLimitIsRead) {
  // A writable array, because mkdtemp replaces the X's in place.
  char dir[] = "/tmp/torvane-deaths-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string fifo = std::string(dir) + "/fifo", huge = std::string(dir) + "/huge.csv";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  FILE *f = std::fopen(huge.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  // Extends the empty file to one byte over the limit without writing 64 MiB of data.
  ASSERT_EQ(truncate(huge.c_str(), static_cast<off_t>(DEATH_FILE_MAX) + 1), 0);
  const struct {
    std::string path, error;
  } cases[] = {
      {fifo, "not a regular file"}, // no writer: opening it must not wait for one
      {dir, "not a regular file"},
      {"/dev/zero", "not a regular file"},
      {huge, "larger than 64 MiB"},
      {std::string(dir) + "/missing.csv", "cannot open: No such file or directory"},
  };
  for (const auto &c : cases) {
    DeathData d;
    std::string error;
    EXPECT_FALSE(load_death_csv(c.path.c_str(), d, error)) << c.path;
    // The whole message is compared here, not its beginning.
    EXPECT_EQ(error, c.error) << c.path;
  }
  // rmdir removes only an empty directory, so the files go first.
  std::remove(fifo.c_str());
  std::remove(huge.c_str());
  rmdir(dir);
}

// Cumulative counts that fall, or dates that run backwards, within one
// department: the file reads, with a warning naming the first such line.
TEST(FitData, FallingCountsAndBackwardDatesReadWithAWarning) {
  const struct {
    const char *rows, *warning;
  } cases[] = {
      {"2020-04-01,75,3\n2020-04-02,75,5\n2020-04-01,13,9\n2020-04-02,13,9\n", ""},
      {"2020-04-01,75,3\n2020-04-02,75,2\n2020-04-03,75,1\n",
       "line 3: the deaths of 75 fall from 3 to 2 on 2020-04-02"},
      {"2020-04-01,75,3\n2020-04-01,13,4\n2020-04-03,75,5\n2020-04-02,75,5\n2020-04-02,13,1\n",
       "line 5: the dates of 75 run backwards, 2020-04-02 after 2020-04-03"},
      {"2020-04-01,13,4\n2020-04-02,13,1\n2020-03-30,75,1\n",
       "line 3: the deaths of 13 fall from 4 to 1 on 2020-04-02"},
  };
  for (const auto &c : cases) {
    DeathData d;
    std::string error;
    ASSERT_TRUE(read_text(std::string("date,code,deceased\n") + c.rows, d, error)) << error;
    EXPECT_EQ(d.warning, c.warning) << c.rows;
  }
}
