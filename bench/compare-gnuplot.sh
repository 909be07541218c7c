#!/usr/bin/env bash
# Whole-process time of quelt-render against gnuplot drawing the same surface at the same size, at
# the default density and on a 200 x 200 mesh, and of a 91-frame rotation sweep against one gnuplot
# process writing the same frames.
# Needs hyperfine and gnuplot-nox (not part of the test command). Usage:
#   bench/compare-gnuplot.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-5}
render="$build/tools/quelt-render"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# One picture at 1920x1080 of the surface over Quelt's default ranges, with hidden lines removed, at
# the given samples along x and y: 35 x 33 is Quelt's default grid.
single_script() { # file, x samples, y samples
  cat > "$1" <<GP
set terminal pngcairo size 1920,1080
set output 'gnuplot.png'
set xrange [-10.625:10.625]
set yrange [-9.41176:9.41176]
set isosamples $2,$3
set hidden3d
set view 45,45
splot (sin(x)+cos(y))/60
GP
}
single_script single.gp 35 33
single_script dense.gp 200 200
cat > sweep.gp <<'GP'
set terminal pngcairo size 800,600
set xrange [-10.625:10.625]
set yrange [-9.41176:9.41176]
set isosamples 35,33
do for [r=0:90] {
  set output sprintf('g%03d.png', r)
  set view 45,r
  splot (sin(x)+cos(y))/60
}
GP

measure() { # name, quelt command, gnuplot command
  local name=$1 q=$2 g=$3 i
  for ((i = 1; i <= rounds; i++)); do
    hyperfine -N -w 2 -r 10 --export-json "$name-$i.json" "$q" "$g" > /dev/null
  done
  python3 - "$name" "$rounds" <<'PY'
import json, statistics, sys
name, rounds = sys.argv[1], int(sys.argv[2])
times = {}
for i in range(1, rounds + 1):
    for r in json.load(open(f"{name}-{i}.json"))["results"]:
        times.setdefault(r["command"], []).extend(r["times"])
(q, qt), (g, gt) = times.items()
qm, gm = statistics.median(qt) * 1e3, statistics.median(gt) * 1e3
print(f"{name}: quelt-render {qm:.1f} ms, gnuplot {gm:.1f} ms (medians of {len(qt)} runs, rounds interleaved); ratio {qm / gm:.3f}")
PY
}

measure single "$render --hidden --size 1920x1080 -o quelt.png" "gnuplot single.gp"
measure dense "$render --hidden --size 1920x1080 --xrange -10.625:10.625 --yrange -9.41176:9.41176 --mesh 200x200 -o quelt.png" "gnuplot dense.gp"
measure sweep "$render --sweep rotation 0:90:1 --size 800x600 -o q%03d.png" "gnuplot sweep.gp"
