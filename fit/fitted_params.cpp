/*
 * Turns a trial's contagion and lethality rates into form texts, each float in the fewest digits
 * that parse back to the same value.
 */
#include "fit/fitted_params.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string float_text(float v) {
  char text[32];
  for (int digits = 1; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
    // For 100, one and two digits print 1e+02, so three are used.
    if (static_cast<float>(std::atof(text)) == v && !std::strchr(text, 'e'))
      break;
  }
  return text;
}

void put_fit_in_form(ParamForm &form, const NumericParams &base, const Trial &t,
                     LethalityShape shape) {
  const NumericParams p = trial_params(base, t, shape);
  for (int j = 0; j < 3; ++j)
    form.fields[F_CTG_RT + j] = float_text(p.ctg_rt[j]);
  for (int k = 0; k < 4; ++k)
    form.fields[F_LETH_RT + k] = float_text(p.leth_rt[k]);
}
