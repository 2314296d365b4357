#!/usr/bin/env bash
# Takes the manual's pictures from the program itself: runs build/torvane on a
# virtual display, drives it with xdotool, captures its windows with
# ImageMagick and brings each picture to the size the manual lays out. The
# main and curve windows are also kept at their own size in dist/screenshots/
# for the README and the AppStream metainfo.
# Each language is a pass over a new program speaking it: English gives
# assets/manual/NAME.png, French NAME-fr.png for the French manual.
# Usage: tools/make_manual_pictures/make_manual_pictures.sh [BUILD_DIR [LANGUAGE...]]
#   LANGUAGE is en or fr; both unless told.
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
languages=("${@:2}")
[ ${#languages[@]} -gt 0 ] || languages=(en fr)
out=assets/manual
shots=dist/screenshots
mkdir -p "$shots"
work=$(mktemp -d)
prog=
source scripts/xvfb.sh
start_xvfb
trap 'kill $prog $XVFB_PID 2>/dev/null || true; rm -rf "$work"' EXIT
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

key() { xdotool key --window "$main" "$@"; sleep 0.6; }
geometry() { xdotool getwindowgeometry --shell "$1"; }
# The program and gettext in the pass's language, whatever the caller's.
# Only called in a subshell (& or $(...)), which exec turns into the command
# itself: $! is then the program, which the pass's end stops, not a shell
# waiting on it (left alive, its windows were taken for the next pass's).
in_language() { exec env -u LC_ALL -u LC_MESSAGES -u LANGUAGE LANG="$locale" "$@"; }

# One pass: $1 names the language.
take_pictures() {
  local suffix plan_title measures_title words
  case $1 in
  en)
    locale=C suffix=
    words=(contaminated 'ill people' hospitalised deceased days people)
    ;;
  fr)
    locale=fr_FR.UTF-8 suffix=-fr
    words=(contaminés malades hospitalisés décès jours personnes)
    ;;
  *)
    echo "make_manual_pictures: no pictures in '$1': en or fr" >&2
    exit 2
    ;;
  esac
  # The plan window is found by its title, which the catalogue translates.
  plan_title=$(in_language TEXTDOMAINDIR="$build/share/locale" gettext torvane 'Plan quarantine')
  measures_title=$(in_language TEXTDOMAINDIR="$build/share/locale" gettext torvane 'Measures')
  if [ "$1" != en ] && [ "$plan_title" = 'Plan quarantine' ]; then
    echo "make_manual_pictures: the program would not speak '$1': it needs the $locale locale" \
      "and $build/share/locale (the catalogues target)" >&2
    exit 1
  fi
  pic() { echo "$out/$1$suffix.png"; }

  in_language "$build/torvane" 2>/dev/null &
  prog=$!
  sleep 1.5
  main=$(xdotool search --sync --name '^Torvane$' | head -1)

  key ctrl+l
  import -window "$main" "$work/main.png"
  [ -n "$suffix" ] || cp "$work/main.png" "$shots/main-window.png"
  # The whole window, scaled into the manual's frame.
  convert "$work/main.png" -resize 669x729 -background "#dfd8d0" -gravity north -extent 669x729 "$(pic main-window)"
  # Discs over the Paris inset and the north.
  convert "$work/main.png" -crop 514x351+0+40 +repage "$(pic detail)"

  # A department's curves: a click on Seine-et-Marne's point.
  eval "$(geometry "$main")"
  xdotool mousemove $((X + 600 * 822 / 1000)) $((Y + 38 + 280 * 825 / 1000)) click 1
  sleep 0.8
  curves=$(xdotool search --name '^Torvane$' | grep -v "^$main$" | head -1)
  xdotool windowsize "$curves" 700 400
  sleep 0.8
  import -window "$curves" "$work/curves.png"
  [ -n "$suffix" ] || cp "$work/curves.png" "$shots/curves-window.png"
  # Arrows naming the curves and the axes, placed for the first run after start,
  # which is always the same one.
  convert "$work/curves.png" -resize 700x400! -font "$font" -pointsize 13 \
    -stroke '#c00000' -strokewidth 2 -fill none \
    -draw "line 152,136 208,160" -draw "line 330,100 290,100" \
    -draw "line 330,320 298,352" -draw "line 530,330 560,354" \
    -draw "line 652,350 652,368" -draw "line 110,30 66,14" \
    -stroke none -fill '#c00000' \
    -annotate +66+130 "${words[0]}" -annotate +335+104 "${words[1]}" \
    -annotate +335+318 "${words[2]}" -annotate +480+325 "${words[3]}" \
    -annotate +620+343 "${words[4]}" -annotate +115+34 "${words[5]}" \
    "$(pic curves-window)"
  xdotool windowunmap "$curves"

  # The country's curves of the same run on a log scale with the R(t) strip,
  # at the window's first size; both toggles are put back after.
  eval "$(geometry "$main")"
  xdotool mousemove $((X + 5)) $((Y + 130)) click 1
  sleep 0.8
  xdotool windowsize "$curves" 640 350
  sleep 0.5
  # The plot takes the keys once clicked; the click itself changes nothing.
  eval "$(geometry "$curves")"
  xdotool mousemove $((X + 320)) $((Y + 200)) click 1
  xdotool key --window "$curves" l r
  sleep 0.8
  import -window "$curves" "$work/log-r.png"
  convert "$work/log-r.png" -resize 640x350! "$(pic curves-log-r)"
  xdotool key --window "$curves" l r
  xdotool windowunmap "$curves"

  # The parameters dialog.
  key ctrl+p
  dialog=$(xdotool search --name '^Torvane$' | grep -v "^$main$" | grep -v "^$curves$" | head -1)
  import -window "$dialog" "$work/dialog.png"
  convert "$work/dialog.png" -background '#dfd8d0' -gravity center -extent 688x393 "$(pic settings)"
  eval "$(geometry "$dialog")"
  xdotool mousemove $((X + 571)) $((Y + 351)) click 1
  sleep 0.5

  # The day slider with the two quarantine sliders.
  key ctrl+o
  import -window "$main" -crop 822x45+0+23 "$work/sliders.png"
  convert "$work/sliders.png" +repage -resize 673x37! "$(pic sliders)"
  key ctrl+n

  # The country's curves of an ensemble under soft quarantine, with the
  # ensemble without quarantine kept as reference. Seeds 1 and 2: the same
  # picture every time.
  ensemble() { key ctrl+b; sleep "${ENSEMBLE_WAIT:-6}"; }
  ensemble
  key ctrl+k
  key ctrl+o
  ensemble
  eval "$(geometry "$main")"
  xdotool mousemove $((X + 5)) $((Y + 130)) click 1
  sleep 0.8
  xdotool windowsize "$curves" 700 400
  sleep 0.8
  import -window "$curves" "$work/band.png"
  convert "$work/band.png" -resize 700x400! "$(pic curves-band)"
  xdotool windowunmap "$curves"
  key ctrl+j
  key ctrl+n

  # The quarantine planner: full quarantines, 20 paired members a cell, on a
  # grid of steps of 10 days, quicker than the default's 5; the pointer on a
  # cell so that the line below shows its figures.
  key shift+ctrl+p
  plan=$(xdotool search --sync --name "^$plan_title\$" | head -1)
  eval "$(geometry "$plan")"
  field() {
    xdotool mousemove $((X + $1)) $((Y + 44)) click --repeat 3 1
    xdotool key ctrl+a BackSpace
    xdotool type "$2"
  }
  field 367 10
  field 510 10
  field 647 10
  field 815 20
  xdotool mousemove $((X + 877)) $((Y + 44)) click 1
  sleep "${PLAN_WAIT:-60}"
  xdotool mousemove $((X + 230)) $((Y + 280))
  sleep 0.3
  xdotool mousemove $((X + 220)) $((Y + 270))
  sleep 0.5
  import -window "$plan" "$work/plan.png"
  convert "$work/plan.png" -resize 700x414! "$(pic plan)"
  # A cell of two outcomes: start 30, lengths 20 to 40 by 5, ranked by the 95th
  # percentile, the pointer on the 30-day quarantine that 9 members of 20 escape.
  field 245 30
  field 303 30
  field 367 1
  field 515 20
  field 573 40
  field 647 5
  xdotool mousemove $((X + 877)) $((Y + 44)) click 1
  sleep "${PLAN_WAIT:-60}"
  xdotool mousemove $((X + 880)) $((Y + 82)) click 1
  sleep 0.5
  xdotool key Down Down Return
  sleep 0.5
  xdotool mousemove $((X + 300)) $((Y + 300))
  sleep 0.3
  xdotool mousemove $((X + 289)) $((Y + 283))
  sleep 0.8
  import -window "$plan" "$work/plan-risk.png"
  convert "$work/plan-risk.png" -resize 700x414! "$(pic plan-risk)"
  xdotool windowunmap "$plan"

  # The measures window (found by its title, which the catalogue translates)
  # with a timeline of two periods: a full quarantine of the whole country on
  # days 40 to 69 (the sliders), then a soft one kept by 80 % in six
  # departments; under it, the Rhône's curves shaded by them.
  key ctrl+f
  eval "$(geometry "$main")"
  xdotool mousemove $((X + 75)) $((Y + 10)) click 1
  sleep 0.5
  xdotool mousemove $((X + 90)) $((Y + 201)) click 1
  measures=$(xdotool search --sync --name "^$measures_title\$" | head -1)
  xdotool windowmove "$measures" 0 0
  sleep 0.5
  eval "$(geometry "$measures")"
  row() { xdotool mousemove $((X + 465)) $((Y + 241 + 30 * $1)) click 1 key ctrl+a; xdotool type "$2"; }
  ok() { xdotool mousemove $((X + 504)) $((Y + 393)) click 1; sleep 1.5; }
  # Period 1 edited: days 40 to 69.
  xdotool mousemove $((X + 100)) $((Y + 34)) click 1
  xdotool mousemove $((X + 136)) $((Y + 209)) click 1
  row 1 40
  row 2 30
  ok
  # Period 2 added after it: "soft" lies above "full" in the policy's list.
  xdotool mousemove $((X + 50)) $((Y + 209)) click 1
  xdotool mousemove $((X + 465)) $((Y + 241)) click 1
  sleep 0.3
  xdotool mousemove $((X + 465)) $((Y + 222)) click 1
  row 2 80
  row 3 80
  row 4 '75+92+93+94+69+13'
  ok
  import -window "$measures" "$work/measures.png"
  # The Rhône's curves: a click on its point, under the two quarantine rows.
  eval "$(geometry "$main")"
  xdotool mousemove $((X + 735 * 822 / 1000)) $((Y + 68 + 598 * 825 / 1000)) click 1
  sleep 0.8
  xdotool windowsize "$curves" 700 400
  sleep 0.8
  import -window "$curves" "$work/measures-curves.png"
  convert \( "$work/measures.png" -crop 640x226+0+0 +repage -background '#c0c0c0' -gravity center -extent 700x226 \) \
    \( "$work/measures-curves.png" -resize 700x400! \) -append "$(pic measures)"
  xdotool windowunmap "$curves"
  xdotool windowunmap "$measures"
  kill "$prog"
  wait "$prog" 2>/dev/null || true
  prog=

  # No dates or comments in the files: the same program gives the same bytes.
  for name in main-window detail curves-window curves-log-r settings sliders curves-band plan plan-risk \
    measures; do
    mogrify -strip -define png:exclude-chunks=date,time "$(pic "$name")"
  done
  if [ -z "$suffix" ]; then
    for f in "$shots"/*.png; do
      mogrify -strip -define png:exclude-chunks=date,time "$f"
    done
  fi
}

for language in "${languages[@]}"; do
  take_pictures "$language"
done
ls -l "$out"
