# Shared by run.sh and test.sh: install missing Debian packages, then configure and build.
set -euo pipefail

QUELT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUELT_BUILD=${QUELT_BUILD:-$QUELT_ROOT/build}

# What building and running the two programs needs (run.sh).
QUELT_RUN_PACKAGES=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-translations-l10n libgl-dev libpng-dev libgif-dev
  fonts-dejavu-core
)
# Everything: the programs, the tests, the benchmarks, the sanitizer and fuzzing builds (test.sh,
# sanitize.sh, fuzz/run); ImageMagick reads the GIFs, admesh checks the STL solids, Qt SVG and
# poppler render the SVG and PDF pictures in the tests.
QUELT_PACKAGES=(
  "${QUELT_RUN_PACKAGES[@]}"
  libgtest-dev libgmock-dev libbenchmark-dev imagemagick
  admesh
  qt6-svg-dev poppler-utils
  locales
  clang libclang-rt-14-dev
  ccache
)

quelt_missing_packages() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      printf '%s\n' "$p"
    fi
  done
}

# Installs the packages named, or without arguments all of QUELT_PACKAGES.
quelt_install_packages() {
  local missing
  (($#)) || set -- "${QUELT_PACKAGES[@]}"
  missing=$(quelt_missing_packages "$@" | tr '\n' ' ')
  [ -z "${missing// /}" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    # shellcheck disable=SC2086
    apt-get install -y -q --no-install-recommends $missing
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install -y --no-install-recommends $missing" >&2
    exit 1
  fi
}

# A Spanish locale, whose decimal separator is a comma, for the locale tests.
quelt_ensure_spanish_locale() {
  if ! locale -a 2>/dev/null | grep -qi '^es_ES\.utf-\?8$'; then
    if [ "$(id -u)" -eq 0 ]; then
      localedef -i es_ES -f UTF-8 es_ES.UTF-8 || echo "warning: could not generate es_ES.UTF-8" >&2
    fi
  fi
}

# Through ccache where it is installed: a tree built once by the developer, in any checkout under
# the same parent folder, is not compiled again by CI.
# Call it outside a subshell, so that ccache's base folder reaches the build.
quelt_compiler_launcher() {
  QUELT_LAUNCHER=()
  command -v ccache >/dev/null || return 0
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(dirname "$QUELT_ROOT")}
  QUELT_LAUNCHER=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
}

# Configures QUELT_BUILD with the options given.
quelt_configure() {
  quelt_compiler_launcher
  cmake -S "$QUELT_ROOT" -B "$QUELT_BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${QUELT_LAUNCHER[@]}" "$@"
}

# Configures QUELT_BUILD with the options given and builds everything in it.
quelt_build() {
  quelt_configure "$@"
  cmake --build "$QUELT_BUILD" -j"$(nproc)"
}

# An empty folder for a sanitizer's report files: QUELT_LOGS, in QUELT_BUILD.
quelt_fresh_logs() {
  QUELT_LOGS="$QUELT_BUILD/$1"
  rm -rf "$QUELT_LOGS"
  mkdir -p "$QUELT_LOGS"
}

# Prints every report in QUELT_LOGS under the heading given; fails when there is one.
quelt_no_reports() {
  compgen -G "$QUELT_LOGS/*" >/dev/null || return 0
  echo "$1:" >&2
  local report
  for report in "$QUELT_LOGS"/*; do
    echo "== $report" >&2
    cat "$report" >&2
  done
  return 1
}
