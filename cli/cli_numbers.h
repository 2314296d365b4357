// Numbers on torvane-sim's command line.
#pragma once

#include <cstdint>

/// Reads `s` as a whole decimal number in lo..hi into `out`; false, leaving
/// `out` alone, for anything else (empty, a sign or a space, trailing
/// characters, out of range).
bool parse_int(const char *s, int lo, int hi, int &out);

/// Reads `s` as digits only, any value of 64 bits; false, leaving `out`
/// alone, for anything else.
bool parse_uint64(const char *s, uint64_t &out);
