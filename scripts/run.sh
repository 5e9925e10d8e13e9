#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCORVESSA_BUILD_TESTS=OFF -DCORVESSA_BUILD_BENCH=OFF
cmake --build build -j "$(nproc)"
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  echo "No display available (DISPLAY is not set): Corvessa is a desktop program and needs one." >&2
  echo "On a machine without a screen, try: xvfb-run -a build/corvessa" >&2
  exit 2
fi
exec build/corvessa
