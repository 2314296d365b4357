// The best trade-offs between days of quarantine and deaths.
#pragma once

#include <vector>

/// One plan: its days of quarantine and its deaths.
struct TradeOff {
  int days;
  double deaths;
};

/// Indices of the Pareto front of `plans`: those that no other plan beats,
/// a plan beating another when it has no more days and no more deaths and
/// fewer of one of them (equal plans both stay). In order of days, then
/// index.
std::vector<int> pareto_front(const std::vector<TradeOff> &plans);
