// File > "Export animation...": the map from day 0 to the last day as a
// film, an animated GIF or an H.264 MP4 after the name's extension.
#pragma once

struct UData;

/// How an export ended.
enum class FilmOutcome { saved, cancelled, failed };

/// Writes the film of the days shown (the run, or the recorded days) to
/// `path` at the play speed, through the safe save, with a progress window
/// where Escape cancels; a cancel or a failure leaves no file, a failure is
/// told in a message window. The day shown before is shown again after.
FilmOutcome export_animation(UData *ud, const char *path);

/// Cancels the export in progress at its next day, as Escape does.
void cancel_animation();
