// An ensemble as CSV: the members' spread day by day, or every member's
// series, for the headless runner and the program's export alike.
#pragma once

#include <cstdio>
#include <vector>

#include "model/ensemble.h"

/// Writes `day,state,mean,p5,p50,p95` (with `code,` first when `with_code`).
void write_spread_header(FILE *out, bool with_code);

/// One row `day,state,mean,p5,p50,p95` of a spread, after `code,` unless
/// `code` is null: the mean as "%.1f".
void write_spread_row(FILE *out, const char *code, int day, int state, const Spread &sp);

/// The spread of areas()[slot]: day by day, for each day the six states in
/// series order, the mean as "%.1f" and the nearest-rank p5, p50, p95.
/// With `r_eff`, each day a seventh state `r_eff` after the six: each member's R(t) (see
/// model/reproduction.h), its mean and nearest-rank quantiles over the
/// members where it is defined, as "%.3f", empty fields where none is.
void write_spread_rows(FILE *out, const Ensemble &e, int slot, bool with_code, bool r_eff = false);

/// Writes `member,day,sane,immunised,contaminated,ill,deceased,hospitalised`
/// and the series of areas()[slot], member after member, each carried to the
/// ensemble's length. With `r_eff`, a last column `r_eff`: the member's own
/// R(t) (see model/r_spread.h) as "%.3f", empty where undefined and past
/// the member's last day.
void write_members_csv(FILE *out, const Ensemble &e, int slot, bool r_eff);

/// The groups of areas that the CSV of `dept` is made in, one run of the
/// ensemble each: {dept}, or every department in groups that keep the
/// members' series within a bound.
std::vector<std::vector<int>> ensemble_passes(const EnsembleSettings &s, int dept);

/// Writes what pass `pass` of ensemble_passes adds to the CSV of `dept`
/// (the header with the first), from `e` run on that pass's areas.
void write_ensemble_pass(FILE *out, const Ensemble &e, int pass, int dept, bool members,
                         bool r_eff);

/// Runs the ensemble and writes the spread of `dept` (NATIONAL, a department
/// index or ALL_DEPTS) or, with `members` (not for ALL_DEPTS), every
/// member's series; with `r_eff`, R(t) too (the spread's `r_eff` state, the
/// members' `r_eff` column). Every department is done in passes over groups of
/// departments, so that the series kept stay within a bound; each pass runs
/// the members again, which give the same series. False when a write failed
/// (ferror tells) or when the model's settings are outside those an
/// ensemble takes (nothing is written then).
bool write_ensemble_csv(FILE *out, Zone **zones, const EnsembleSettings &s, int dept, bool members,
                        bool r_eff = false);
