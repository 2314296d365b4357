// The measures France took in spring 2020, as the fit of the built-in data
// holds them: dated periods whose compliance the fit varies.
#pragma once

#include "fit/death_data.h"
#include "fit/trial.h"

/// Last day of the soft regime when the data end sooner: 13/07/2020, the
/// built-in data's last date.
int end_of_measures_2020();

/// Gives `s` the measures of France 2020, the periods' starts as day numbers:
/// a full lockdown from 17/03/2020 to 10/05/2020, then a soft regime from
/// 11/05/2020 to the last data date (or 13/07/2020 if that is later). The
/// first period is also the settings' quarantine (its date, length and
/// policy). A period that starts after the last data date cannot be seen in
/// the data: its compliance is held at the initial trial's.
void use_measures_2020(FitSettings &s, const DeathData &data);
