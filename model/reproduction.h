// R(t), the instantaneous reproduction number of a run, from the model's own
// rules: the days on which a person infected on day 0 counts as contagious.
#pragma once

#include <vector>

#include "model/run_settings.h"

class Zone;

/// Days after infection over which a person can be contagious: five of
/// incubation and at most 14 of illness, from the day after infection.
constexpr int GENERATION_DAYS = 1 + 5 + 14;

/// The generation-interval distribution w[s], s = 0..GENERATION_DAYS-1: the
/// share of a person's contagiousness that falls s days after the day they
/// were infected (w[0] = 0, the shares sum to 1), for the model's current
/// settings (Zone::duree, Zone::tx_patients_cont) and infections split over
/// the four age brackets like `bracket_people`.
std::vector<double> generation_interval(const int bracket_people[4]);

/// The same for the settings `s` (their duree and tx_patients_cont).
std::vector<double> generation_interval(const int bracket_people[4], const RunSettings &s);

/// R(d) for days 0..n-1 of the country from its "sane" and "contaminated"
/// series: new infections on day d divided by the earlier days' new
/// infections weighted by `w`. NaN where undefined (no earlier infections).
/// A day's new infections are the fall of the sane.
std::vector<double> reproduction_number(const int *sane, const int *contaminated, int n,
                                        const std::vector<double> &w);

/// R(d) for days 0..n-1 of one department from its new infections (counted
/// where they happen, Zone::new_infections) and its "contaminated" series:
/// the day's new infections divided by the contagiousness of the people
/// contagious there the day before, as a share of one infection's (`w`).
/// NaN where undefined (nobody contagious the day before).
std::vector<double> department_reproduction(const int *new_infections, const int *contaminated,
                                            int n, const std::vector<double> &w);

/// The people of `area` (a department index or NATIONAL) by age bracket.
void area_brackets(int area, int people[4]);

/// R(d) for days 0..last_day of `area` (a department index or NATIONAL) of
/// a run in `zones`, from its series (area_series.h), a department's new
/// infections and its people.
std::vector<double> area_reproduction(Zone *const *zones, int area, int last_day);
