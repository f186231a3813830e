#!/usr/bin/env bash
# Builds Bayi and runs the whole test suite. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --preset default -j"$(nproc)"
