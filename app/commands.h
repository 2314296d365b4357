// Menu, slider and map callbacks of the main window.
#pragma once

class Fl_Widget;
class MapWidget;
struct UData;

// runs
void restart_cb(Fl_Widget *, void *ud);
void mean_cb(Fl_Widget *, void *ud);
void start_date_cb(Fl_Widget *, void *ud);
void ensemble_cb(Fl_Widget *, void *ud);
void fit_cb(Fl_Widget *, void *ud);
void plan_cb(Fl_Widget *, void *ud);
void measures_cb(Fl_Widget *, void *ud);

// results and replay
void replay_cb(Fl_Widget *, void *ud);
void view_deceased_cb(Fl_Widget *, void *ud);
void view_contagious_cb(Fl_Widget *, void *ud);
void view_hospitalised_cb(Fl_Widget *, void *ud);
void view_ill_cb(Fl_Widget *, void *ud);
void real_stats_cb(Fl_Widget *, void *ud);
void keep_reference_cb(Fl_Widget *, void *ud);
void clear_reference_cb(Fl_Widget *, void *ud);
void difference_cb(Fl_Widget *, void *ud);

// the play (play.h): starts or pauses it; "Play speed" entries, whose
// label's number is the speed
void play_cb(Fl_Widget *, void *ud);
void play_speed_cb(Fl_Widget *, void *ud);

// quarantine and method: the Methods entries, one per policy, carry their
// Policy as user data (the menu bar carries the UData)
void policy_cb(Fl_Widget *menubar, void *policy);
/// Marks the Methods entry of `policy`, makes it the model's and starts a run.
void choose_policy(UData *ud, int policy);
void stoch_cb(Fl_Widget *, void *ud);
void determ_cb(Fl_Widget *, void *ud);

// zoom
void zoom_reset_cb(Fl_Widget *, void *ud);
void zoom_in_cb(Fl_Widget *, void *ud);
void zoom_out_cb(Fl_Widget *, void *ud);

// snapshots, dialogs and the rest of the menu
void png_export_cb(Fl_Widget *, void *ud);
void jpg_export_cb(Fl_Widget *, void *ud);
/// The map as a PNG (or JPEG) file at `path`; a failure leaves what was
/// there and is told in a message window and on standard error.
bool save_snapshot(UData *ud, const char *path, bool png);
void csv_export_cb(Fl_Widget *, void *ud);
void animation_export_cb(Fl_Widget *, void *ud);
void param_cb(Fl_Widget *, void *ud);
void about_cb(Fl_Widget *, void *ud);
void quit_cb(Fl_Widget *, void *ud);

/// The map's click callback: opens the curves of a department (-1: the country).
void curve_cb(MapWidget *map, int dept, int button, int day);

class Parameters;
/// The dialog's hooks: submit applies the stored values and runs; cancel hides.
void valider_callback(Parameters *p);
void abandonner_callback(Parameters *p);
