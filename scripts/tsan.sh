#!/usr/bin/env bash
# Builds the core, its tests and quelt-render with ThreadSanitizer (clang) in build-tsan and runs
# the tests of the work shared out among threads: the worker pool's, the surface's (bands of rows,
# strips of columns, at 1 to 7 threads), the level curves' bands and quelt-render's sweeps on several
# threads. Fails on any failing test and on any race report. Qt is left out: its libraries are not
# built for the sanitizer.
QUELT_BUILD=${QUELT_TSAN_BUILD:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-tsan}
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
quelt_install_packages
CC=clang CXX=clang++ quelt_configure -DQUELT_BUILD_GUI=OFF -DQUELT_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
cmake --build "$QUELT_BUILD" -j"$(nproc)" --target quelt_pool_tests quelt_plot_tests quelt-render

quelt_fresh_logs tsan-logs
export TSAN_OPTIONS="halt_on_error=1:exitcode=66:log_path=$QUELT_LOGS/tsan"

cd "$QUELT_BUILD"
status=0
ctest --output-on-failure -j"$(nproc)" -R '^(WorkerPoolTest|SurfacePlotThreads|RasterPicture|LevelCurves)\.' || status=1
# Sweeps whose frames, and a single picture whose strips, are drawn on several threads; written
# into a scratch folder, compared with the one-thread files.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for threads in 1 3 7; do
  mkdir "$scratch/$threads"
  ./tools/quelt-render --threads "$threads" --formula "exponencial(-(x*x+y*y)/20)*seno(x*y)" --hidden \
    --mesh 200x200 --size 640x480 --sweep rotation 0:30:3 -o "$scratch/$threads/f%02d.png" --quiet || status=1
  ./tools/quelt-render --threads "$threads" --formula "x*y/20" --mesh 400x400 --size 1920x1080 \
    -o "$scratch/$threads/single.png" || status=1
done
for threads in 3 7; do
  diff -r "$scratch/1" "$scratch/$threads" >/dev/null || { echo "files differ at $threads threads" >&2; status=1; }
done
quelt_no_reports "ThreadSanitizer reports" || status=1
exit $status
