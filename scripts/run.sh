#!/usr/bin/env bash
# Builds Quelt and runs it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
quelt_install_packages
quelt_build
exec "$QUELT_BUILD/app/quelt" "$@"
