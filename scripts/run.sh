#!/usr/bin/env bash
# Builds the two programs, quelt and quelt-render, and starts quelt with the arguments given.
# Only what they need is installed and built: no tests, benchmarks or fuzz targets. The build has a
# folder of its own, build-run/, so that the tests' build/ keeps its configuration.
QUELT_BUILD=${QUELT_RUN_BUILD:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-run}
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
quelt_install_packages "${QUELT_RUN_PACKAGES[@]}"
quelt_configure -DQUELT_BUILD_TESTS=OFF -DQUELT_BUILD_BENCH=OFF -DQUELT_FUZZ=OFF -DQUELT_SANITIZE=OFF
cmake --build "$QUELT_BUILD" -j"$(nproc)" --target quelt quelt-render
exec "$QUELT_BUILD/app/quelt" "$@"
