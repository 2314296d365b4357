// The label type: the entry's text on the left as a normal label draws it,
// the key's name on the right, where the toolkit puts the other entries' keys.
#include "app/space_key_label.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/fl_draw.H>

#include "i18n/i18n.h"

namespace {

constexpr Fl_Labeltype SPACE_KEY_LABEL = FL_FREE_LABELTYPE;

void draw_label(const Fl_Label *l, int x, int y, int w, int h, Fl_Align align) {
  fl_font(l->font, l->size);
  fl_color(l->color);
  fl_draw(l->value, x, y, w, h, align);
  fl_draw(space_key_name(), x, y, w, h, FL_ALIGN_RIGHT);
}

void measure_label(const Fl_Label *l, int &w, int &h) {
  fl_font(l->font, l->size);
  w = h = 0;
  fl_measure(l->value, w, h);
  // A gap of about two letters between the text and the key, as the toolkit leaves.
  w += 2 * l->size + static_cast<int>(fl_width(space_key_name()));
}

} // namespace

const char *space_key_name() {
  // TRANSLATORS: the space bar as a menu names its shortcut (French: "Espace").
  return _("Space");
}

void label_with_space_key(Fl_Menu_Item &item) {
  Fl::set_labeltype(SPACE_KEY_LABEL, draw_label, measure_label);
  item.labeltype(SPACE_KEY_LABEL);
}
