#!/usr/bin/env bash
# The translation catalogues and the texts marked in the sources.
# Usage: po.sh extract   collects the marked texts into po/torvane.pot and merges
#                        them into every po/LANG.po (new ones untranslated, to fill in)
#        po.sh check     fails unless every catalogue compiles cleanly and holds a
#                        translation of every marked text (none missing, fuzzy or empty)
set -euo pipefail
cd "$(dirname "$0")/../.."

# Every C++ source of the programs; tests and tools show nothing to users.
sources() {
  git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' 2>/dev/null | grep -vE '^(tests|tools|bench|fuzz)/' ||
    find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print |
      sed 's|^\./||' | grep -vE '^(tests|tools|bench|fuzz)/'
}

# The marked texts, from the sources as they are now (the .pot goes to stdout).
template() {
  sources | xgettext --files-from=- --output=- --language=C++ --from-code=UTF-8 \
    --keyword=_ --keyword=N_ --keyword=ngettext:1,2 --add-comments=TRANSLATORS: \
    --package-name=torvane --msgid-bugs-address=developers@torvane.org --sort-by-file \
    --add-location=file
}

case ${1:-} in
extract)
  template > po/torvane.pot
  for po in po/*.po; do
    msgmerge --quiet --update --backup=none --no-fuzzy-matching --add-location=file "$po" po/torvane.pot
  done
  ;;
check)
  pot=$(mktemp)
  trap 'rm -f "$pot"' EXIT
  template > "$pot"
  fail=0
  for po in po/*.po; do
    msgfmt --check --output-file=/dev/null "$po" || { echo "FAIL: $po does not compile cleanly" >&2; fail=1; }
    # msgcmp counts an untranslated or fuzzy entry as missing.
    msgcmp "$po" "$pot" || { echo "FAIL: $po lacks translations (run tools/po/po.sh extract, then translate)" >&2; fail=1; }
    fuzzy=$(msgattrib --only-fuzzy --no-obsolete "$po" | grep -c '^msgid' || true)
    [ "$fuzzy" = 0 ] || { echo "FAIL: $po has $fuzzy fuzzy entries" >&2; fail=1; }
  done
  exit $fail
  ;;
*)
  echo "usage: po.sh extract|check" >&2
  exit 2
  ;;
esac
