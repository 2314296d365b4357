// Map zoom between 50 % and 150 % of the start size, in steps of 82 pixels.
#pragma once

struct UData;

constexpr int ZOOM_STEP = 82;     ///< pixels per 10 % step
constexpr int DEFAULT_MAP = 825;  ///< map side at 100 %

/// Map font size for a map side.
inline int zoom_fontsize(int size) { return size * 13 / DEFAULT_MAP; }

/// Sets the map size and the window, pack and fonts that follow it.
void change_window_size(UData *ud, int size);

/// Shows the zoom percentage in the middle of the screen for a second.
void transient_scale_display(float scale);

/// The indicator's timer: hides it when no other timer is pending.
void del_transient_window(void *window);
