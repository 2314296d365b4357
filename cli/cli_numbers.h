// Numbers on torvane-sim's command line.
#pragma once

/// Reads `s` as a whole decimal number in lo..hi into `out`; false, leaving
/// `out` alone, for anything else (empty, trailing characters, out of range).
bool parse_int(const char *s, int lo, int hi, int &out);
