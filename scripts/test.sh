#!/usr/bin/env bash
# Builds Quelt and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
quelt_install_packages
quelt_ensure_spanish_locale
quelt_build
cd "$QUELT_BUILD"
ctest --output-on-failure -j"$(nproc)"
