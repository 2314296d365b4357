// Recorded cumulative hospital deaths per department, 18/03/2020 to 13/07/2020.
#pragma once

constexpr int NB_RECORDED_DEPTS = 96; ///< rows, in the department table's order
constexpr int NB_RECORDED_DAYS = 118; ///< day 0 is 18/03/2020, day 117 13/07/2020

/// People deceased in hospital: element [i][d] at i * NB_RECORDED_DAYS + d.
extern const int _stats[NB_RECORDED_DEPTS * NB_RECORDED_DAYS];
