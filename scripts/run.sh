#!/usr/bin/env bash
# Builds Bayi and starts it. With no server named in Ayarlar.ini it runs on
# the embedded demo databases, created in the user's data folder on first start.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j"$(nproc)" --target bayi bayi-admin
exec ./build/bayi "$@"
