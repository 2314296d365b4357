// A label drawn over a plot on its own white ground, so that no curve
// passing under it crosses its letters.
#pragma once

/// Draws `text` in the current font and colour with its left end at x and
/// its baseline at y, on a white box a pixel larger than the text.
void draw_backed_text(const char *text, int x, int y);
