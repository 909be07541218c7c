#!/usr/bin/env bash
# Builds everything, GUI tests included, with AddressSanitizer and UndefinedBehaviorSanitizer (gcc) in
# build-asan and runs every test. Fails on any failing test and on any sanitizer report. Address and leak
# reports go to log files, so that one from a process whose exit status nobody checks fails the run too;
# undefined-behaviour reports stop the process at once with a failing status.
QUELT_BUILD=${QUELT_ASAN_BUILD:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build-asan}
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
quelt_install_packages
quelt_ensure_spanish_locale
# gcc leaves float-to-int overflow out of -fsanitize=undefined; screen positions depend on those casts.
# The benchmarks are not tests and are left out.
CC=gcc CXX=g++ quelt_build -DQUELT_SANITIZE=ON -DQUELT_BUILD_BENCH=OFF -DCMAKE_CXX_FLAGS="-fsanitize=float-cast-overflow"

quelt_fresh_logs sanitizer-logs
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:log_path=$QUELT_LOGS/asan"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Leaks that system libraries keep until exit, never ours; see the file for each entry.
export LSAN_OPTIONS="suppressions=$QUELT_ROOT/scripts/lsan.supp:print_suppressions=0"

cd "$QUELT_BUILD"
status=0
ctest --output-on-failure -j"$(nproc)" || status=1
quelt_no_reports "Sanitizer reports" || status=1
exit $status
