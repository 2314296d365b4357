// The manual in the user's language: the catalogue names its language, and the
// manual's translation to it is chosen when there is one.
#include "manual/manual_language.h"

#include <cstring>

#include "i18n/i18n.h"

namespace {

// The manual's translations, by the language code their catalogue gives.
struct ManualTranslation {
  const char *language;
  const char *body;
};

const ManualTranslation translations[] = {
    {"fr", _html_man_fr},
};

} // namespace

const char *manual_body() {
  // TRANSLATORS: the language code of this catalogue (as "fr"): the manual
  // shown is its translation to that language, when there is one.
  const char *language = _("en");
  for (const ManualTranslation &t : translations)
    if (!std::strcmp(language, t.language))
      return t.body;
  return _html_man;
}
