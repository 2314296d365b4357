// Start-up: the map drawing, the main window with its menu and sliders, the
// curve and parameters windows, then the model.
#include "app/main_window.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Pack.H>
#include <FL/Fl_SVG_Image.H>
#include <FL/Fl_Sys_Menu_Bar.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/fl_draw.H>

#include "app/commands.h"
#include "app/map_loader.h"
#include "app/examples.h"
#include "app/scenario.h"
#include "app/space_key_label.h"
#include "app/toolkit_texts.h"
#include "app/udata.h"
#include "app/window_icon.h"
#include "app/zoom.h"
#include "i18n/i18n.h"
#include "manual/manual_window.h"
#include "model/network.h"
#include "model/policies.h"
#include "model/series.h"
#include "params/parameters.h"
#include "views/curve_widget.h"
#include "views/map_widget.h"

// Builds the static menu table, then the windows around it, and fills the shared UData that most
// callbacks receive. build_application loads the drawing, sizes the main window from it, finishes
// the menu labels before the bar gets the table, adds the slider rows and the map, then makes the
// curve and parameters windows and sets up the model. The table, not the bar, holds the radio
// marks, so rebuild_menu_bar hands it over again to show a change. Closing the main window leads
// to quit_cb, which hides the shown windows so that the event loop can end.
static const Fl_Color background = 0xdfd8d000;

// A View entry: its label and shortcut from the series table.
static Fl_Menu_Item view_entry(Series s, Fl_Callback *cb, int flags) {
  // The user data stays null here; build_application later puts the UData in it, as it does for
  // the other entries that carry no value of their own.
  return {SERIES_TABLE[s].view_label, FL_COMMAND + SERIES_TABLE[s].view_key, cb, nullptr, flags, 0, 0, 0, 0};
}

// A Methods entry: its label and shortcut from the policy table, the policy
// as its user data.
static Fl_Menu_Item policy_entry(Policy p, int flags) {
  // The policy number itself travels in the pointer, widened through fl_intptr_t so that the cast
  // has the pointer's size. Nothing is pointed to, so it must only be cast back to a number.
  return {POLICY_TABLE[p].menu_label, FL_COMMAND + POLICY_TABLE[p].menu_key, policy_cb,
          reinterpret_cast<void *>(static_cast<fl_intptr_t>(p)), FL_MENU_RADIO | flags, 0, 0, 0, 0};
}

// The menu, written once; the pack P numbers the policies, so that the
// Methods submenu has one entry per row of the policy table, none marked.
template <size_t... P> static std::vector<Fl_Menu_Item> menu_items(std::index_sequence<P...>) {
  // The order is the structure: an FL_SUBMENU entry opens a level, an entry with a null label
  // closes it, and the last null closes the whole menu. Neighbouring radio entries form one group,
  // which ends at a divider or at an entry of another kind, so moving a divider can split or join
  // groups. Invisible entries still answer their shortcut: the second "Zoom In" lets '=' work as
  // well as '+', and the second "Play" holds the space key.
  return {
    {N_("&File"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {N_("Op&en scenario..."), 0, open_scenario_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("&Save scenario..."), 0, save_scenario_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("Exa&mples"), 0, nullptr, nullptr, FL_SUBMENU | FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("France, spring 2020"), 0, example_cb, reinterpret_cast<void *>(static_cast<fl_intptr_t>(FRANCE_2020)), 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {N_("&PNG Snapshot..."), 0, png_export_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("&JPG Snapshot..."), 0, jpg_export_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("&Options..."), FL_COMMAND + 'p', param_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("E&xport CSV..."), FL_COMMAND + 'x', csv_export_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("Export &animation..."), FL_COMMAND + FL_SHIFT + 'x', animation_export_cb, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("&Quit"), FL_COMMAND + 'q', quit_cb, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {N_("&Simulation"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {N_("&Restart"), FL_COMMAND + 'l', restart_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("&Mean of 10"), FL_COMMAND + 'm', mean_cb, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("&Stochastic"), FL_COMMAND + 's', stoch_cb, nullptr, FL_MENU_RADIO | FL_MENU_VALUE, 0, 0, 0, 0},
    {N_("&Deterministic "), FL_COMMAND + 'e', determ_cb, nullptr, FL_MENU_RADIO | FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("Start &date..."), FL_COMMAND + 't', start_date_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("&Ensemble of 100"), FL_COMMAND + 'b', ensemble_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("Fit to recorded deaths..."), FL_COMMAND + 'g', fit_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("Plan quarantine..."), FL_COMMAND + FL_SHIFT + 'p', plan_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("Measures..."), 0, measures_cb, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {N_("&Methods"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    policy_entry(static_cast<Policy>(P), P == NO_QUARANTINE ? FL_MENU_VALUE : 0)...,
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {N_("&View"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {N_("Reset &zoom"), FL_COMMAND + '0', zoom_reset_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("Zoom &In"), FL_COMMAND + '+', zoom_in_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("Zoom &In"), FL_COMMAND + '=', zoom_in_cb, nullptr, FL_MENU_INVISIBLE, 0, 0, 0, 0},
    {N_("Zoom &Out"), FL_COMMAND + '-', zoom_out_cb, nullptr, FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("&Real stats"), FL_COMMAND + 'r', real_stats_cb, nullptr, 0, 0, 0, 0, 0},
    view_entry(DECEASED, view_deceased_cb, FL_MENU_RADIO | FL_MENU_VALUE),
    view_entry(CONTAMINATED, view_contagious_cb, FL_MENU_RADIO),
    view_entry(HOSPITALISED, view_hospitalised_cb, FL_MENU_RADIO),
    view_entry(ILL, view_ill_cb, FL_MENU_RADIO | FL_MENU_DIVIDER),
    {N_("Keep as r&eference"), FL_COMMAND + 'k', keep_reference_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("Clear reference"), FL_COMMAND + 'j', clear_reference_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("Di&fference from reference"), 0, difference_cb, nullptr, FL_MENU_TOGGLE | FL_MENU_DIVIDER, 0, 0, 0, 0},
    {N_("&Play"), 0, play_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("&Play"), ' ', play_cb, nullptr, FL_MENU_INVISIBLE, 0, 0, 0, 0},
    {N_("Play speed"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {N_("5 days a second"), 0, play_speed_cb, nullptr, FL_MENU_RADIO, 0, 0, 0, 0},
    {N_("10 days a second"), 0, play_speed_cb, nullptr, FL_MENU_RADIO | FL_MENU_VALUE, 0, 0, 0, 0},
    {N_("20 days a second"), 0, play_speed_cb, nullptr, FL_MENU_RADIO, 0, 0, 0, 0},
    {N_("40 days a second"), 0, play_speed_cb, nullptr, FL_MENU_RADIO, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {N_("&Help"), 0, nullptr, nullptr, FL_SUBMENU, 0, 0, 0, 0},
    {N_("&User manual"), FL_COMMAND + 'u', show_manual_cb, nullptr, 0, 0, 0, 0, 0},
    {N_("&About"), FL_COMMAND + 'a', about_cb, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
    {nullptr, 0, nullptr, nullptr, 0, 0, 0, 0, 0},
  };
}

// This vector must not change size once built: menutable, and through it the menu bar, points into
// its storage. It also has to stay above menutable, since statics of one file are initialised from
// top to bottom.
static std::vector<Fl_Menu_Item> menu_table = menu_items(std::make_index_sequence<NB_POLICIES>{});
Fl_Menu_Item *const menutable = menu_table.data();

// The row joins whatever group is current, and the slider's parent() is that row, which is how a
// caller hides the label and the slider together.
Fl_Value_Slider *make_slider(int w, int label_w, int h, const char *label) {
  // A translated label may be longer than the English the row was made for.
  fl_font(FL_HELVETICA, 12);
  // fl_width measures in the font set just above, which must stay the one given to the box below.
  // With label_w 80, a text 120 pixels wide makes the box 128 wide, while a text of 60 leaves it
  // at 80.
  label_w = std::max(label_w, static_cast<int>(fl_width(label)) + 8);
  Fl_Pack *row = new Fl_Pack(0, 0, w, h);
  row->type(Fl_Pack::HORIZONTAL);
  Fl_Box *box = new Fl_Box(0, 0, label_w, h, label);
  box->labelfont(FL_HELVETICA);
  box->labelsize(12);
  box->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  // Made with no width: as the last child and the resizable of the horizontal pack, it is
  // stretched over what the label leaves of the row.
  Fl_Value_Slider *slider = new Fl_Value_Slider(0, 0, 0, h);
  slider->box(FL_FLAT_BOX);
  slider->type(FL_HOR_NICE_SLIDER);
  slider->textsize(12);
  slider->textcolor(FL_BLUE);
  slider->step(1);
  row->resizable(slider);
  row->end();
  return slider;
}

// The menu bar is a widget of the window here: redrawing it with the table's
// marks keeps it in its place at the top of the pack.
void rebuild_menu_bar(UData *ud) {
  ud->menubar->menu(menutable);
  ud->menubar->redraw();
}

// Hiding a window takes it off the toolkit's list, so the first one is asked for until none is
// left. Fl::run() then returns, and main stops the ensemble and the plan before it exits.
void quit_cb(Fl_Widget *, void *) {
  while (Fl_Window *w = Fl::first_window())
    w->hide();
}

// The window manager's close button quits. Escape, which the toolkit sends
// here too when nothing takes it, never does: the user meant it for a bar or
// a window that has just gone, and quitting would lose the results.
static void main_window_cb(Fl_Widget *w, void *) {
  if (Fl::event() == FL_SHORTCUT && Fl::event_key() == FL_Escape)
    return;
  quit_cb(w, nullptr);
}

// Needs ud->width and ud->slider_h to be set already. Setting the value from code does not run the
// callback, so making a row starts no simulation.
static Fl_Value_Slider *slider_row(UData *ud, int label_w, const char *label, double lo,
                                   double hi, double value, Fl_Callback *cb) {
  Fl_Value_Slider *s = make_slider(ud->width, label_w, ud->slider_h, label);
  s->bounds(lo, hi);
  s->step(1);
  s->value(value);
  s->callback(cb, ud);
  s->color(background);
  return s;
}

// The steps depend on each other: the drawing gives the sizes, the sizes make the window and its
// rows, and the parameters widget must exist before the model is filled from it. No window is
// shown here; the caller shows ud->window.
void build_application(UData *ud) {
  // Turns off the toolkit's own scaling keys, which are the command key with '+', '-' and '0';
  // otherwise they would compete with the same shortcuts of the View menu.
  Fl::keyboard_screen_scaling(0);
  set_window_icons();
  ud->svg = load_map_drawing();
  ud->map_size = 825;
  int sw = ud->map_size, sh = ud->map_size;
  if (ud->svg) {
    // Keeps the proportions and may enlarge, so one side can end below 825 and both are read back.
    // A drawing of 1000 by 800 would become 825 by 660. Without a drawing the map area stays an
    // 825 square.
    ud->svg->scale(ud->map_size, ud->map_size, 1, 1);
    sw = ud->svg->w();
    sh = ud->svg->h();
  }
  ud->menu_h = 23;
  ud->slider_h = 15;
  ud->width = sw;
  // Room for the map, the menu and one slider row, plus 5 pixels: a map 660 high gives 703. The
  // two quarantine rows are not counted, as they start hidden.
  ud->height = sh + ud->menu_h + ud->slider_h + 5;

  ud->window = new Fl_Double_Window(ud->width, ud->height, "Torvane");
  ud->window->callback(main_window_cb);
  ud->pack = new Fl_Pack(0, 0, ud->width, ud->height);
  Fl::set_fonts("*-");
  // Done before the bar is given the table, so that it receives the final labels.
  translate_menu(menutable, static_cast<int>(menu_table.size()));
  translate_toolkit_texts();
  // Entries that tell themselves apart by a value keep it as their user data.
  for (Fl_Menu_Item &item : menu_table) {
    // Writing ud into these entries would overwrite the policy or example number stored in the
    // pointer.
    if (item.callback() != policy_cb && item.callback() != example_cb)
      item.user_data(ud);
    // Of the two Play entries only the visible one has no shortcut, so it alone gets the label
    // that shows the space key.
    if (item.callback() == play_cb && !item.shortcut())
      label_with_space_key(item);
  }
  ud->menubar = new Fl_Sys_Menu_Bar(0, 0, ud->width, ud->menu_h);
  ud->menubar->user_data(ud);
  ud->menubar->menu(menutable);

  // The range 0 to 0 leaves no other day to choose at start-up.
  ud->day_slider = slider_row(ud, 80, _("Day number"), 0, 0, 0, replay_cb);
  ud->q_start = slider_row(ud, 112, _("Quarantine start"), 0, 180, 66, restart_cb);
  // Hides the whole row, label included, and not just the slider.
  ud->q_start->parent()->hide();
  ud->q_length = slider_row(ud, 112, _("Quarantine length"), 1, 90, 55, restart_cb);
  ud->q_length->parent()->hide();

  // Added last and made the pack's resizable below, so that the map takes the height the rows
  // above leave. It shares the drawing's pointer with ud, and that pointer may be null.
  ud->map = new MapWidget(0, 0, sw, sh);
  ud->map->svg = ud->svg;
  ud->map->user_data = ud;
  ud->map->click_cb = curve_cb;
  ud->pack->end();
  ud->pack->resizable(ud->map);
  for (Fl_Widget *w : {static_cast<Fl_Widget *>(ud->window), static_cast<Fl_Widget *>(ud->pack),
                       static_cast<Fl_Widget *>(ud->menubar), static_cast<Fl_Widget *>(ud->map)})
    w->color(background);
  ud->window->end();
  fit_to_screen(ud);

  Fl_Double_Window *curves = new Fl_Double_Window(640, 350, "Torvane");
  ud->curve = new CurveWidget(0, 0, 640, 350);
  curves->resizable(ud->curve);
  curves->end();
  curves->xclass("Torvane");

  Fl_Double_Window *dialog = new Fl_Double_Window(680, 368, "Torvane");
  ud->params = new Parameters(0, 0, 680, 368);
  for (int i = 0; i < ud->params->children(); ++i)
    ud->params->child(i)->color(background);
  dialog->color(background);
  dialog->resizable(ud->params);
  dialog->end();
  // While the parameters dialog is shown, the other windows take no input.
  dialog->set_modal();
  dialog->xclass("Torvane");
  ud->params->user_data = ud;
  ud->params->cancel_hook = abandonner_callback;
  ud->params->submit_hook = valider_callback;
  ud->params->stockage_valeurs();

  // The values go to the model before the network is built, and both need the Parameters widget
  // made above.
  copy_to_model(*ud->params);
  ud->zones = build_network();
}
