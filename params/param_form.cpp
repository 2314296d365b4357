// Parameter files: the key table, reading, writing and conversion to numbers.
#include "params/param_form.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "i18n/i18n.h"
#include "model/run.h"
#include "model/territory.h"
#include "params/text_scanner.h"

// Reads parameter files into a ParamForm's texts, writes them back, and converts the texts to
// numbers. A load runs through load_from, which scans into the shared prefs table and then copies
// that table into the form; save prints with the same formats. stockage_valeurs brings the numbers
// inside their limits, and show_used, run after it, rewrites the texts whose numbers changed.
// Fields are numbered across the table row by row, so prefs, the F_ indices and slot must agree.
const char default_values[] =
    "leth_rt: 10 15 20 55\n"
    "ill_dur: 7 8 10 14\n"
    "loc_travel: 5 6 6 0.5\n"
    "rem_travel: 1 1 1 0.4\n"
    "ctg_rt: 0.02 2 4\n"
    "ill_cont_rt: 1\n"
    "sev_frm_rt: 20\n"
    "sim_length: 720\n"
    "init_ctg_z: 74:65 92:140 77:20 93:180 94:70 58:40 59:10 79:10 1:10 75:10 34:5 55:2 "
    "43:8 48:8 44:2 27:6 32:6 16:2 30:2 33:10 29:1 19:2 12:40 68:60 41:4 25:3 6:3 24:2 "
    "20:30 89:3 66:20 56:70 67:60 54:1";

namespace {

// One row per key, in file order: the line format (for writing and reading),
// how many values it has, and the last texts read for them, kept between reads.
struct Pref {
  const char *format;
  int count;
  char values[4][64];
};

// The counts add up to NB_PARAM_FIELDS (4 + 4 + 4 + 4 + 3 + 1 + 1 + 1 = 22), and the null format
// ends the loops over the rows.
Pref prefs[] = {
    {"leth_rt: %s %s %s %s\n", 4, {}},
    {"ill_dur: %s %s %s %s\n", 4, {}},
    {"loc_travel: %s %s %s %s\n", 4, {}},
    {"rem_travel: %s %s %s %s\n", 4, {}},
    {"ctg_rt: %s %s %s\n", 3, {}},
    {"ill_cont_rt: %s\n", 1, {}},
    {"sev_frm_rt: %s\n", 1, {}},
    {"sim_length: %s\n", 1, {}},
    {nullptr, 0, {}},
};

struct Pair {
  unsigned long index, count;
};

// Returns 0, or the number of the first key line that fell short; a bad line does not stop the
// reading. The value texts are filled in from prefs, which outlives the call, so one that was not
// read comes out as an earlier load left it.
int load_from(ParamForm &form, TextScanner &in, BadLines told, FILE *messages) {
  int first_bad = 0;
  for (int row = 0; prefs[row].format; ++row) {
    Pref &p = prefs[row];
    char read[4][64];
    const int n = in.scan(p.format, read, nullptr);
    // With 2 values read of 4, texts 0 and 1 are replaced and 2 and 3 stay; the rest of read was
    // never set.
    for (int v = 0; v < n && v < p.count; ++v)
      std::memcpy(p.values[v], read[v], sizeof read[v]);
    if (in.cut())
      std::fprintf(messages, _("Line %d: value cut to %d characters\n"), row + 1, PARAM_TEXT_MAX);
    if (n != p.count) {
      if (told == BadLines::every || (told == BadLines::first && !first_bad))
        std::fprintf(messages, _("Line %d: format error...\n"), row + 1);
      if (!first_bad)
        first_bad = row + 1;
    }
  }

  Pair pairs[NB_DEPTS];
  int npairs = 0;
  unsigned long v[2];
  // The first pass wants the key, later ones a bare pair: "init_ctg_z: 74:65 92:140" gives {74,
  // 65}, then {92, 140}. Pairs beyond NB_DEPTS are consumed but dropped.
  for (const char *fmt = "init_ctg_z: %lu:%lu"; in.scan(fmt, nullptr, v) == 2; fmt = "%lu:%lu") {
    if (npairs < NB_DEPTS)
      pairs[npairs++] = {v[0], v[1]};
  }

  // The optional lines, in any order; a word that starts none ends the
  // reading, as anything past the last line always did.
  form.optional_fields.clear();
  char word[1][64];
  while (in.scan(" %s", word, nullptr) == 1) {
    char *colon = std::strchr(word[0], ':');
    if (!colon)
      break;
    *colon = '\0';
    const OptionalParam *o = optional_param(word[0]);
    if (!o)
      break;
    std::string value = colon + 1;
    // "key:5" leaves "5" after the colon; "key: 5" leaves nothing there, so the next word is the
    // value.
    if (value.empty() && in.scan(" %s", word, nullptr) == 1)
      value = word[0];
    form.optional_fields[o->key] = value;
  }

  int field = 0;
  for (int row = 0; prefs[row].format; ++row)
    for (int k = 0; k < prefs[row].count; ++k)
      form.fields[field++] = prefs[row].values[k];
  form.count_field.clear();
  // Departments the file does not name keep the count the form came in with, and an index named
  // twice takes its last pair. Indices start at 0.
  for (int j = 0; j < npairs; ++j) {
    if (pairs[j].index >= NB_DEPTS)
      continue;
    // "-5" read the C library's way arrives wrapped round.
    const long count = static_cast<long>(pairs[j].count);
    if (count < 0)
      std::fprintf(messages, _("init_ctg_z (%s): %ld is below 0, using 0\n"), depts[pairs[j].index].code,
                   count);
    form.counts[pairs[j].index] = count < 0 ? 0 : pairs[j].count;
  }
  return first_bad;
}

// A decimal int as atoi reads it, kept inside the int range.
int to_int(const std::string &s) {
  // Reading stops at the first character that is no digit: "12.9" gives 12 and an empty text 0.
  const long v = std::strtol(s.c_str(), nullptr, 10);
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

long long clamped(const std::string &field, long long v, long long lo, long long hi, FILE *messages) {
  const long long used = v < lo ? lo : v > hi ? hi : v;
  if (used != v)
    std::fprintf(messages, _("%s: %lld is out of %lld..%lld, using %lld\n"), field.c_str(), v, lo, hi,
                 used);
  return used;
}

// The number behind value text `i`: a percentage, or an int with its limits.
struct Slot {
  float *percent;
  int *whole;
  int lo, hi;
};

// The tests follow the ascending F_ indices: field 5 is not below 4 but is below 8, so it is
// ill_dur[1], limits 1..14. Local and remote travel are columns 0 and 1 of one array: field 13 is
// travel[1][1]. Exactly one pointer is set, which tells callers the kind.
Slot slot(NumericParams &p, int i) {
  if (i < F_ILL_DUR)
    return {&p.leth_rt[i - F_LETH_RT], nullptr, 0, 0};
  if (i < F_LOC_TRAVEL)
    return {nullptr, &p.ill_dur[i - F_ILL_DUR], 1, 14};
  if (i < F_REM_TRAVEL)
    return {&p.travel[i - F_LOC_TRAVEL][0], nullptr, 0, 0};
  if (i < F_CTG_RT)
    return {&p.travel[i - F_REM_TRAVEL][1], nullptr, 0, 0};
  if (i < F_ILL_CONT_RT)
    return {&p.ctg_rt[i - F_CTG_RT], nullptr, 0, 0};
  if (i == F_ILL_CONT_RT)
    return {&p.ill_cont_rt, nullptr, 0, 0};
  if (i == F_SEV_FRM_RT)
    return {&p.sev_frm_rt, nullptr, 0, 0};
  return {nullptr, &p.sim_length, 1, MAX_SIM_DAYS};
}

// The shortest text that reads back as `v`.
std::string float_text(float v) {
  char text[32];
  // Nine significant digits always bring a float back exactly; starting at six shows 0.02 as
  // "0.02", not "0.0199999996".
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(text, nullptr) == v)
      break;
  }
  return text;
}

// The key table's row that holds field `i`, and that row's first field.
int row_of(int i, int &first) {
  int row = 0;
  first = 0;
  // Field 18 passes four rows of 4 and stops at row 4 with first = 16, since 16 + 3 is above 18.
  // Needs i below NB_PARAM_FIELDS, as the closing row's count of 0 does not end the loop.
  while (first + prefs[row].count <= i)
    first += prefs[row++].count;
  return row;
}

} // namespace

int field_line(int i) {
  int first;
  return row_of(i, first) + 1;
}

// Row 5 gives first = 19, count = 1 and "ill_cont_rt". On a "" return count is not set, so test
// the key first.
std::string param_key(int row, int &first, int &count) {
  first = 0;
  for (int r = 0; r < row; ++r) {
    if (!prefs[r].format)
      return "";
    first += prefs[r].count;
  }
  if (row < 0 || !prefs[row].format)
    return "";
  count = prefs[row].count;
  return std::string(prefs[row].format, std::strchr(prefs[row].format, ':'));
}

// The row's value count picks the wording: four values are age brackets, three are places. Field 7
// is the last of row 1, so it reads "ill_dur (76+)".
std::string field_name(int i) {
  static const char *const brackets[4] = {"0-25", "26-50", "51-75", "76+"};
  static const char *const places[3] = {"home", "workplace", "public transportation"};
  int first;
  const int row = row_of(i, first);
  std::string name(prefs[row].format, std::strchr(prefs[row].format, ':'));
  if (prefs[row].count == 4)
    name = name + " (" + brackets[i - first] + ")";
  else if (prefs[row].count == 3)
    name = name + " (" + places[i - first] + ")";
  return name;
}

bool ParamForm::save(FILE *f) const {
  int field = 0;
  for (int row = 0; prefs[row].format; ++row) {
    const char *v[4] = {"", "", "", ""};
    for (int k = 0; k < prefs[row].count; ++k)
      v[k] = fields[field++].c_str();
    if (std::fprintf(f, prefs[row].format, v[0], v[1], v[2], v[3]) < 0)
      return false;
  }
  // Departments in the dialog's menu order: regions, then each region's list.
  bool any = false;
  for (int r = 0; r < NB_REGIONS; ++r)
    for (const int *n = provinces[r].liste; *n; ++n) {
      // The region lists number departments from 1 and end with 0; the file numbers them from 0,
      // so entry 75 is written as 74.
      const unsigned long i = static_cast<unsigned long>(*n - 1);
      if (counts[i] == 0)
        continue;
      // The first pair carries the key and later ones a space; when all counts are 0 the line is
      // left out.
      if (std::fprintf(f, any ? " %lu:%lu" : "init_ctg_z: %lu:%lu", i, counts[i]) < 0)
        return false;
      any = true;
    }
  if (any && std::fputc('\n', f) == EOF)
    return false;
  for (const OptionalParam *o = OPTIONAL_PARAMS; o->key; ++o) {
    const auto text = optional_fields.find(o->key);
    if (text != optional_fields.end() && std::fprintf(f, "%s: %s\n", o->key, text->second.c_str()) < 0)
      return false;
  }
  return true;
}

int ParamForm::load(FILE *f) {
  TextScanner in(f);
  return load_from(*this, in, BadLines::every, stderr);
}

int ParamForm::load_text(const char *text) { return load_text(text, BadLines::every, stderr); }

int ParamForm::load_text(const char *text, BadLines told, FILE *messages) {
  TextScanner in(text);
  return load_from(*this, in, told, messages);
}

void ParamForm::charger_valeurs_defaut() {
  // load_from sets just the departments it finds named, so older counts must be cleared first.
  for (unsigned long &c : counts)
    c = 0;
  load_text(default_values);
}

void ParamForm::stockage_valeurs(NumericParams &out, FILE *messages) const {
  for (int i = 0; i < NB_PARAM_FIELDS; ++i) {
    const Slot to = slot(out, i);
    if (to.whole) {
      *to.whole =
          static_cast<int>(clamped(field_name(i), to_int(fields[i]), to.lo, to.hi, messages));
      continue;
    }
    const double v = std::strtod(fields[i].c_str(), nullptr);
    // Catches "inf", "nan" and overflow such as "1e999". A NaN would fail both comparisons of the
    // clamp below and pass through it.
    if (!std::isfinite(v)) {
      std::fprintf(messages, _("%s: %s is not a number, keeping %s\n"), field_name(i).c_str(),
                   fields[i].c_str(), float_text(*to.percent).c_str());
      continue;
    }
    const double used = v < 0 ? 0 : v > 100 ? 100 : v;
    if (used != v)
      std::fprintf(messages, _("%s: %s is out of 0..100, using %g\n"), field_name(i).c_str(),
                   fields[i].c_str(), used);
    *to.percent = static_cast<float>(used);
  }
  for (const OptionalParam *o = OPTIONAL_PARAMS; o->key; ++o) {
    const auto text = optional_fields.find(o->key);
    // A missing optional key goes back to its default, not to the number left by an earlier
    // conversion.
    if (text == optional_fields.end()) {
      out.*o->number = NumericParams().*o->number;
      continue;
    }
    char *end = nullptr;
    const long long v = std::strtoll(text->second.c_str(), &end, 10);
    if (end == text->second.c_str() || *end)
      std::fprintf(messages, _("%s: %s is not a number, keeping %s\n"), o->key, text->second.c_str(),
                   std::to_string(out.*o->number).c_str());
    else
      out.*o->number = clamped(o->key, v, o->lo, o->hi, messages);
  }
  for (int i = 0; i < NB_DEPTS; ++i) {
    const std::string name = std::string("init_ctg_z (") + depts[i].code + ")";
    out.init_ctg_z[i] =
        static_cast<int>(clamped(name, static_cast<long>(counts[i]), 0, people_in(depts[i].tranches), messages));
  }
}

// The scratch numbers just let slot tell the field's kind. An empty text fails because end never
// moves, and "12.5" fails as a duration because strtol stops at the point. Limits are not checked.
int ParamForm::first_field_not_a_number() const {
  NumericParams numbers;
  for (int i = 0; i < NB_PARAM_FIELDS; ++i) {
    const char *text = fields[i].c_str();
    char *end = nullptr;
    if (slot(numbers, i).whole)
      std::strtol(text, &end, 10);
    else
      std::strtod(text, &end);
    if (end == text || *end != '\0')
      return i;
  }
  return -1;
}

// Compares numbers, not texts, so the user's spelling survives where it can: "7.50" stays, while
// "150", used as 100, becomes "100".
void ParamForm::show_used(const NumericParams &used) {
  for (auto &text : optional_fields) {
    const OptionalParam *o = optional_param(text.first.c_str());
    if (o && std::strtoll(text.second.c_str(), nullptr, 10) != used.*o->number)
      text.second = std::to_string(used.*o->number);
  }
  NumericParams numbers = used;
  for (int i = 0; i < NB_PARAM_FIELDS; ++i) {
    const Slot from = slot(numbers, i);
    if (from.whole) {
      if (to_int(fields[i]) != *from.whole)
        fields[i] = std::to_string(*from.whole);
      continue;
    }
    const double v = std::strtod(fields[i].c_str(), nullptr);
    // Narrowed to float as when it was stored; as a double, 0.1 would differ from the stored
    // value.
    if (!std::isfinite(v) || static_cast<float>(v) != *from.percent)
      fields[i] = float_text(*from.percent);
  }
}
