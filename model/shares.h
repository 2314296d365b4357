// Work dealt to processes by index, as cards are: share s of n takes items
// s, s + n, s + 2n, ...
#pragma once

#include <algorithm>

/// Items of `items` that share `share` of `shares` takes.
inline int share_size(int items, int share, int shares) {
  shares = std::max(1, shares);
  share = std::max(0, share);
  return share < items ? (items - share + shares - 1) / shares : 0;
}

/// The `j`th item of share `share` of `shares`.
inline int share_item(int j, int share, int shares) {
  return std::max(0, share) + j * std::max(1, shares);
}
