// Laid out right to left from the window's right margin, as the title is.
#include "views/curve_toggles.h"
#include "i18n/i18n.h"

const char *const toggle_labels[NB_TOGGLES] = {N_("log"), N_("R"), N_("this state only")};

void toggle_boxes(int x, int y, int w, const int text_w[NB_TOGGLES], ToggleBox out[NB_TOGGLES]) {
  int right = x + w - 20;
  for (int i = NB_TOGGLES - 1; i >= 0; --i) {
    const int bw = 10 + 4 + text_w[i];
    out[i] = {right - bw, y + 26, bw, 12};
    right -= bw + 10;
  }
}

int toggle_at(const ToggleBox boxes[NB_TOGGLES], int px, int py) {
  for (int i = 0; i < NB_TOGGLES; ++i)
    if (px >= boxes[i].x && px < boxes[i].x + boxes[i].w && py >= boxes[i].y &&
        py < boxes[i].y + boxes[i].h)
      return i;
  return -1;
}
