// The fitted parameter set as parameter texts.
#pragma once

#include <string>

#include "fit/trial.h"
#include "params/param_form.h"

/// Shortest decimal text that reads back as exactly `v`.
std::string float_text(float v);

/// Puts the trial's values into the texts: the contagion rates of `base`
/// multiplied, the lethalities of `shape` at the trial's 76+ one. Reading
/// the texts back gives the very numbers the trial ran with.
void put_fit_in_form(ParamForm &form, const NumericParams &base, const Trial &t,
                     LethalityShape shape = SHAPE_76_ONLY);
