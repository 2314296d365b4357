// Program start: the parameters, the model, the main window.
#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

#include "model/network.h"
#include "model/zone.h"
#include "params/numeric_params.h"
#include "params/param_form.h"

int main(int, char **argv) {
  Fl::keyboard_screen_scaling(0);
  auto *window = new Fl_Double_Window(822, 868, "Torvane");
  window->color(0xdfd8d000);
  window->end();

  static ParamForm form;
  static NumericParams numbers;
  form.charger_valeurs_defaut();
  form.stockage_valeurs(numbers);
  copy_to_model(numbers);
  static Zone **zones = build_network();
  (void)zones;

  char *args[] = {argv[0], nullptr};
  window->show(1, args);
  return Fl::run();
}
