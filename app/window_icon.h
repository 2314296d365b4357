// The application icon on every window.
#pragma once

/// Makes the icon the toolkit's default for windows shown from now on.
void set_window_icons();
