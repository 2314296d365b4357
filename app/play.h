// View > "&Play": the day slider advancing by itself, a timer of the event
// loop, so the window answers as when idle.
#pragma once

struct UData;

/// The speeds the "Play speed" submenu offers, days a second.
constexpr int PLAY_SPEEDS[] = {5, 10, 20, 40};

/// Stops the play; nothing when it is not playing.
void stop_play();

/// True while the play runs.
bool playing();

/// Days a second of the play (and of an exported film).
int play_speed();

/// Sets the play's speed, days a second (clamped to 1..40).
void set_play_speed(int days_a_second);

/// Shows the day the slider holds: a day of the run or a recorded day. The
/// slider's own callback, replay_cb (commands.h), stops the play first.
void show_slider_day(UData *ud);
