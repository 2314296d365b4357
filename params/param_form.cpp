// Parameter files: the key table, reading, writing and conversion to numbers.
#include "params/param_form.h"

#include <climits>
#include <cstdlib>
#include <cstring>

#include "model/run.h"
#include "params/text_scanner.h"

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

void load_from(ParamForm &form, TextScanner &in) {
  for (int row = 0; prefs[row].format; ++row) {
    Pref &p = prefs[row];
    char read[4][64];
    const int n = in.scan(p.format, read, nullptr);
    for (int v = 0; v < n && v < p.count; ++v)
      std::memcpy(p.values[v], read[v], sizeof read[v]);
    if (in.cut())
      std::fprintf(stderr, "Line %d: value cut to %d characters\n", row + 1, PARAM_TEXT_MAX);
    if (n != p.count)
      std::fprintf(stderr, "Line %d: format error...\n", row + 1);
  }

  Pair pairs[NB_DEPTS];
  int npairs = 0;
  unsigned long v[2];
  for (const char *fmt = "init_ctg_z: %lu:%lu"; in.scan(fmt, nullptr, v) == 2; fmt = "%lu:%lu") {
    if (npairs < NB_DEPTS)
      pairs[npairs++] = {v[0], v[1]};
  }

  int field = 0;
  for (int row = 0; prefs[row].format; ++row)
    for (int k = 0; k < prefs[row].count; ++k)
      form.fields[field++] = prefs[row].values[k];
  form.count_field.clear();
  for (int j = 0; j < npairs; ++j)
    if (pairs[j].index < NB_DEPTS)
      form.counts[pairs[j].index] = pairs[j].count;
}

// A decimal int as atoi reads it, kept inside the int range.
int to_int(const std::string &s) {
  const long v = std::strtol(s.c_str(), nullptr, 10);
  return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

float to_float(const std::string &s) { return static_cast<float>(std::strtod(s.c_str(), nullptr)); }

int clamped(const char *field, int v, int lo, int hi) {
  const int used = v < lo ? lo : v > hi ? hi : v;
  if (used != v)
    std::fprintf(stderr, "%s: %d is out of %d..%d, using %d\n", field, v, lo, hi, used);
  return used;
}

} // namespace

void ParamForm::save(FILE *f) const {
  int field = 0;
  for (int row = 0; prefs[row].format; ++row) {
    const char *v[4] = {"", "", "", ""};
    for (int k = 0; k < prefs[row].count; ++k)
      v[k] = fields[field++].c_str();
    std::fprintf(f, prefs[row].format, v[0], v[1], v[2], v[3]);
  }
  // Departments in the dialog's menu order: regions, then each region's list.
  bool any = false;
  for (int r = 0; r < NB_REGIONS; ++r)
    for (const int *n = provinces[r].liste; *n; ++n) {
      const unsigned long i = static_cast<unsigned long>(*n - 1);
      if (counts[i] == 0)
        continue;
      std::fprintf(f, any ? " %lu:%lu" : "init_ctg_z: %lu:%lu", i, counts[i]);
      any = true;
    }
  if (any)
    std::fputc('\n', f);
}

void ParamForm::load(FILE *f) {
  TextScanner in(f);
  load_from(*this, in);
}

void ParamForm::load_text(const char *text) {
  TextScanner in(text);
  load_from(*this, in);
}

void ParamForm::charger_valeurs_defaut() { load_text(default_values); }

void ParamForm::stockage_valeurs(NumericParams &out) const {
  static const char *const brackets[4] = {"0-25", "26-50", "51-75", "76+"};
  for (int k = 0; k < 4; ++k) {
    char name[32];
    std::snprintf(name, sizeof name, "ill_dur (%s)", brackets[k]);
    out.leth_rt[k] = to_float(fields[F_LETH_RT + k]);
    out.ill_dur[k] = clamped(name, to_int(fields[F_ILL_DUR + k]), 1, 14);
    out.travel[k][0] = to_float(fields[F_LOC_TRAVEL + k]);
    out.travel[k][1] = to_float(fields[F_REM_TRAVEL + k]);
  }
  for (int j = 0; j < 3; ++j)
    out.ctg_rt[j] = to_float(fields[F_CTG_RT + j]);
  out.ill_cont_rt = to_float(fields[F_ILL_CONT_RT]);
  out.sev_frm_rt = to_float(fields[F_SEV_FRM_RT]);
  out.sim_length = clamped("sim_length", to_int(fields[F_SIM_LENGTH]), 1, MAX_SIM_DAYS);
  for (int i = 0; i < NB_DEPTS; ++i) {
    // A count read as "-5" arrives wrapped, as the C library reads it.
    const long n = static_cast<long>(counts[i]);
    if (n < 0 || n > INT_MAX) {
      const int used = n < 0 ? 0 : INT_MAX;
      std::fprintf(stderr, "init_ctg_z (%s): %ld is out of 0..%d, using %d\n", depts[i].code, n,
                   INT_MAX, used);
      out.init_ctg_z[i] = used;
    } else {
      out.init_ctg_z[i] = static_cast<int>(n);
    }
  }
}
