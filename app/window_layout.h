// The main window's size, which the zoom and the quarantine rows change.
#pragma once

struct UData;

/// Resizes the main window and its pack, keeping their position.
void resize_main_window(UData *ud, int w, int h);
