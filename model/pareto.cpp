// The front in one pass over the plans sorted by days: among the plans of
// equal days only those of the fewest deaths can stay, and only when every
// plan of fewer days has more deaths still.
#include "model/pareto.h"

#include <algorithm>
#include <cmath>
#include <numeric>

std::vector<int> pareto_front(const std::vector<TradeOff> &plans) {
  std::vector<int> order(plans.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return plans[a].days != plans[b].days ? plans[a].days < plans[b].days
                                          : plans[a].deaths < plans[b].deaths;
  });
  std::vector<int> front;
  double fewest_before = HUGE_VAL; // fewest deaths among plans of fewer days
  for (size_t i = 0; i < order.size();) {
    const double fewest_here = plans[order[i]].deaths;
    size_t j = i;
    for (; j < order.size() && plans[order[j]].days == plans[order[i]].days; ++j)
      if (plans[order[j]].deaths == fewest_here && fewest_here < fewest_before)
        front.push_back(order[j]);
    fewest_before = std::min(fewest_before, fewest_here);
    i = j;
  }
  return front;
}
