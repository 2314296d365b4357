// A period of measures as text: the runner's --measure value and a scenario
// file's measure line are the same words, told apart by their separator.
#pragma once

#include <string>

#include "model/measures.h"

/// Reads "POLICY<sep>START<sep>LENGTH[<sep>COMPLIANCE[<sep>DEPTS]]" into
/// `out`: a policy's runner name; START a day number (from 0), or
/// "DD/MM/YYYY" when `day0` (days since 01/01/1970 of day 0) is given;
/// LENGTH in days; COMPLIANCE in percent, 0 to 100 (100 when absent); DEPTS
/// "all" (when absent) or department codes joined by '+' ("1", "01", "2A").
/// A blank separator takes any run of blanks. Returns "" or why the text is
/// not a period; `out` is then untouched. The days are not checked against a
/// run: measures_fault does that.
std::string parse_period(const char *text, char sep, const int *day0, Period &out);

/// Reads a list of departments into `p` (its `everywhere` and `depts`):
/// department codes ("1", "01", "2A", any case) joined by '+' or blanks, a
/// '+' standing between two codes; "all", or `other_all` when given (the
/// word a window shows for it), even beside codes, and an empty list mean
/// every department. Returns false, `p` untouched, with the code that names
/// no department in `bad` ("+" for a '+' without a code on each side).
bool read_department_list(const char *text, const char *other_all, Period &p, std::string &bad);

/// Why read_department_list refused the list: what it put in `bad`, said.
std::string department_list_fault(const std::string &bad);

/// The period's department codes joined by '+', or "all": the list
/// read_department_list reads back.
std::string department_codes(const Period &p);

/// The text parse_period reads back as `p`, with day numbers.
std::string format_period(const Period &p, char sep);
