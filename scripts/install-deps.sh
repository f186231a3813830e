#!/usr/bin/env bash
# Installs every Debian package Bayi needs to build, run and test. Safe to run again.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  qt6-translations-l10n
  qt6-base-dev qt6-base-dev-tools libqt6svg6-dev qt6-l10n-tools qt6-webengine-dev
  libgl-dev libxkbcommon-dev
  libsqlite3-dev sqlite3
  unixodbc unixodbc-dev libsqliteodbc tdsodbc postgresql odbc-postgresql libqt6sql6-odbc
  libssl-dev libcurl4-openssl-dev
  libxlsxwriter-dev qtkeychain-qt6-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libfuzzer-15-dev
  xvfb xauth fonts-dejavu-core python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
