#!/usr/bin/env bash
# Whole-process time of quelt-render against gnuplot drawing the same surface at the same size, at
# the default density and on a 200 x 200 mesh, of a 91-frame rotation sweep against one gnuplot
# process writing the same frames, of a 91-frame sweep of a parameter written as one animated GIF
# against gnuplot's "set term gif animate", and of the surface filled by height against gnuplot's
# pm3d on 200 x 200 and 1000 x 1000 meshes.
# Needs hyperfine and gnuplot-nox (not part of the test command). Usage:
#   bench/compare-gnuplot.sh [BUILD_DIR] [ROUNDS]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
rounds=${2:-5}
render="$build/tools/quelt-render"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# One picture at 1920x1080 of the surface over Quelt's default ranges at the given samples along x
# and y (35 x 33 is Quelt's default grid): with hidden lines removed, or filled by the colour of its
# height (pm3d).
gnuplot_script() { # file, x samples, y samples, hidden3d | pm3d
  local style
  if [ "$4" = pm3d ]; then style="set samples $2,$3"; else style="set hidden3d"; fi
  cat > "$1" <<GP
set terminal pngcairo size 1920,1080
set output 'gnuplot.png'
set xrange [-10.625:10.625]
set yrange [-9.41176:9.41176]
$style
set isosamples $2,$3
set view 45,45
splot (sin(x)+cos(y))/60$([ "$4" = pm3d ] && echo ' with pm3d')
GP
}
gnuplot_script single.gp 35 33 hidden3d
gnuplot_script dense.gp 200 200 hidden3d
gnuplot_script filled.gp 200 200 pm3d
gnuplot_script filled-dense.gp 1000 1000 pm3d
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

# The same 91 values of t at 200 x 200 points, hidden lines removed, one GIF of 4 hundredths a frame.
cat > gifsweep.gp <<'GP'
set terminal gif animate delay 4 size 800,600
set output 'g.gif'
set xrange [-5:5]
set yrange [-5:5]
set isosamples 200,200
set hidden3d
do for [i=0:90] {
  t = i*0.07
  splot sin(x+t)*cos(y)
}
GP

measure() { # name, quelt command, gnuplot command[, runs per round, rounds]
  local name=$1 q=$2 g=$3 runs=${4:-10} times=${5:-$rounds} i
  for ((i = 1; i <= times; i++)); do
    hyperfine -N -w 2 -r "$runs" --export-json "$name-$i.json" "$q" "$g" > /dev/null
  done
  python3 - "$name" "$times" <<'PY'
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
# gnuplot takes over a minute here: one run.
measure gif "$render --formula sin(x+t)*cos(y) --sweep t 0:6.3:0.07 --mesh 200x200 --xrange -5:5 --yrange -5:5 --hidden --gif q.gif" "gnuplot gifsweep.gp" 1 1
range="--xrange -10.625:10.625 --yrange -9.41176:9.41176"
measure filled "$render --fill --size 1920x1080 $range --mesh 200x200 -o quelt.png" "gnuplot filled.gp"
# gnuplot takes seconds a picture here: fewer runs.
measure filled-dense "$render --fill --size 1920x1080 $range --mesh 1000x1000 -o quelt.png" "gnuplot filled-dense.gp" 3 1
