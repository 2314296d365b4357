// The shape of the lethality across the four age brackets that a fit holds
// while it scales the whole.
#pragma once

/// Which shape a fit holds.
enum LethalityShape {
  /// Published infection fatality of France, spring 2020, by bracket.
  SHAPE_BUILTIN,
  /// The parameter set's own four lethalities.
  SHAPE_PARAMS,
  /// Only the 76+ lethality varies, the others stay as the set has them:
  /// how parameter texts were written before the shapes.
  SHAPE_76_ONLY,
};

/// Infection fatality in percent by bracket (0-25, 26-50, 51-75, 76+):
/// Salje et al., Science 369 (2020) 208-211, table 1, the age classes
/// weighted by their people within each bracket. In the model the share of
/// a bracket's infected who die is its lethality times the severe forms'
/// share, as long as its illness lasts the 14 days that end in the deaths:
/// the lethalities keep the ratios of these values.
constexpr double BUILTIN_FATALITY[4] = {0.0019, 0.037, 0.81, 6.1};

/// The four lethalities (percent) of `shape` with the 76+ one at
/// `lethality_76`; `own` is the parameter set's four. Each is at most 100.
void shaped_lethality(LethalityShape shape, const float own[4], double lethality_76, float out[4]);
