// Map zoom between 50 % and 150 % of the start size, in steps of 82 pixels.
#pragma once

struct UData;

constexpr int ZOOM_STEP = 82;     ///< pixels per 10 % step
constexpr int DEFAULT_MAP = 825;  ///< map side at 100 %
constexpr int SMALLEST_MAP = 415; ///< map side at 50 %

/// Map font size for a map side.
inline int zoom_fontsize(int size) { return size * 13 / DEFAULT_MAP; }

/// Sets the map size and the window, pack and fonts that follow it.
void change_window_size(UData *ud, int size);

/// Shows the zoom percentage in the middle of the screen for a second.
void transient_scale_display(float scale);

/// The indicator's timer: hides it when no other timer is pending.
void del_transient_window(void *window);

/// The largest zoom step whose window fits a work area of work_w x work_h:
/// DEFAULT_MAP when the start window (start_w x start_h) fits, SMALLEST_MAP
/// when none does. extra_h: the window's height above the map.
int fitting_map_size(int work_w, int work_h, int start_w, int start_h, int extra_h);

/// At start, before the window is shown: the largest zoom step that fits the
/// screen's work area, with no indicator.
void fit_to_screen(UData *ud);
