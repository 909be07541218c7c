#!/usr/bin/env bash
# The README's pictures, each drawn by the quelt-render command that the README shows beside it.
#   scripts/readme-pictures.sh          draws them again into doc/pictures/
#   scripts/readme-pictures.sh --check  draws them into a scratch folder and fails, naming it, on a
#                                       picture that differs from doc/pictures/ or whose command the
#                                       README does not show
# quelt-render is taken from $QUELT_BUILD/tools (build/ by default).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${QUELT_BUILD:-$root/build}
renderer=$build/tools/quelt-render
[ -x "$renderer" ] || { echo "readme-pictures: no $renderer; build first (./scripts/test.sh)" >&2; exit 1; }
check=false
[ "${1:-}" = --check ] && check=true

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
faults=0

# picture NAME COMMAND [gif]: COMMAND, as the README shows it, writes doc/pictures/NAME.png, or with
# gif the animation doc/pictures/NAME.gif. A new picture is one more line at the end of this file.
picture() {
  local name=$1 command=$2 ext=${3:-png} flag=-o
  [ "$ext" = gif ] && flag=--gif
  local file=doc/pictures/$name.$ext
  [[ $command == "quelt-render "*" $flag $file" ]] || { echo "readme-pictures: $name: the command must end in $flag $file" >&2; exit 1; }
  grep -qF -- "    $command" "$root/README.md" || {
    echo "readme-pictures: the README does not show the command of $file: $command" >&2
    faults=$((faults + 1))
  }
  local where=$root
  $check && where=$scratch
  mkdir -p "$where/doc/pictures"
  (cd "$where" && eval "\"\$renderer\" ${command#quelt-render }")
  if $check && ! cmp -s "$scratch/$file" "$root/$file"; then
    echo "readme-pictures: $file is not what its command draws; run scripts/readme-pictures.sh" >&2
    faults=$((faults + 1))
  fi
}

picture default "quelt-render --size 640x480 -o doc/pictures/default.png"
picture dense "quelt-render --formula \"exponencial(-(x*x+y*y)/8)*cos(x*y)\" --xrange -5:5 --yrange -5:5 --mesh 100x100 --hidden --size 640x480 -o doc/pictures/dense.png"
picture axes "quelt-render --formula \"exponencial(-(x*x+y*y)/8)*cos(x*y)\" --xrange -5:5 --yrange -5:5 --mesh 100x100 --hidden --axes --size 640x480 -o doc/pictures/axes.png"
picture fill "quelt-render --formula \"sin(sqrt(x*x+y*y))/sqrt(x*x+y*y)\" --xrange -10:10 --yrange -10:10 --mesh 100x100 --fill --no-lines --palette viridis --axes --size 640x480 -o doc/pictures/fill.png"
picture shade "quelt-render --formula \"sin(x)*cos(y)\" --xrange -3:3 --yrange -3:3 --mesh 100x100 --fill --no-lines --palette viridis --shade --contours base --axes --size 640x480 -o doc/pictures/shade.png"
picture zrange "quelt-render --formula \"1/(x*x+y*y)\" --xrange -2:2 --yrange -2:2 --mesh 100x100 --zrange auto --fill --axes --size 640x480 -o doc/pictures/zrange.png"
picture sweep "quelt-render --formula \"a*x*x+b*y*y\" --param b=0.5 --sweep a -2:2:0.2 --xrange -3:3 --yrange -3:3 --mesh 30x30 --hidden --size 320x240 --fps 8 --gif doc/pictures/sweep.gif" gif

((faults == 0)) || exit 1
