// The parameter set as text: what the dialog edits, what parameter files hold.
#pragma once

#include <cstdio>
#include <map>
#include <string>

#include "model/territory.h"
#include "params/numeric_params.h"

constexpr int NB_PARAM_FIELDS = 22; ///< value texts, in file order
constexpr int PARAM_TEXT_MAX = 63;  ///< longest value text a file read keeps

/// Field indices: each key's values follow each other in file order.
enum ParamField {
  F_LETH_RT = 0,      ///< 4 values, brackets 0-25 .. 76+
  F_ILL_DUR = 4,      ///< 4 values
  F_LOC_TRAVEL = 8,   ///< 4 values
  F_REM_TRAVEL = 12,  ///< 4 values
  F_CTG_RT = 16,      ///< 3 values: home, work, transport
  F_ILL_CONT_RT = 19,
  F_SEV_FRM_RT = 20,
  F_SIM_LENGTH = 21,
};

/// Which of the key lines that did not read a load tells, as "Line %d:
/// format error...": every one, the first (the ones after it fail because
/// reading does not find its place again), or none (its caller names it).
enum class BadLines { every, first, none };

/// The built-in defaults, in the parameter file format (no final newline).
extern const char default_values[];

/// Texts of the dialog's fields and the initial infected count of each department.
class ParamForm {
public:
  std::string fields[NB_PARAM_FIELDS]; ///< value texts, as the user typed them
  std::string count_field;             ///< the count field beside the department choice
  unsigned long counts[NB_DEPTS] = {}; ///< initial infected people per department
  std::map<std::string, std::string> optional_fields; ///< the optional key lines read: texts by key (OPTIONAL_PARAMS)

  /// Writes the texts and the non-zero counts as a parameter file; false,
  /// with errno set, at the first write that fails.
  bool save(FILE *f) const;
  /// Reads a parameter file; format errors go to standard error. Returns 0
  /// when all eight key lines were read, else the first line that was not.
  int load(FILE *f);
  /// Reads a parameter file held in memory.
  int load_text(const char *text);
  /// Reads a parameter file held in memory, telling the key lines that did
  /// not read as `told` says and its other messages on `messages`.
  int load_text(const char *text, BadLines told, FILE *messages);
  /// Loads the built-in defaults; departments they do not name get 0.
  void charger_valeurs_defaut();
  /// Converts the texts and counts into numbers brought into their sense:
  /// percentages into 0..100, counts into 0..the department's population,
  /// durations and the length into the model's limits. A text that is no
  /// finite number leaves its number as it was. Each change is told on
  /// `messages`.
  void stockage_valeurs(NumericParams &out, FILE *messages = stderr) const;
  /// Rewrites the texts whose numbers `stockage_valeurs` changed as `used` holds them.
  void show_used(const NumericParams &used);
  /// The first value text that is not a number with nothing after it (a
  /// whole one for the durations and the length), or -1 when all are.
  int first_field_not_a_number() const;
};

/// The text of field `i` as messages name it, as "leth_rt (76+)".
std::string field_name(int i);

/// The key line (1..8) that holds field `i`.
int field_line(int i);

/// The key of line `row` (0..7) of a parameter file, without its colon, with
/// its first field and its number of values; "" past the last line.
std::string param_key(int row, int &first, int &count);
