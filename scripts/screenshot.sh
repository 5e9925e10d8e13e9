#!/usr/bin/env bash
# Regenerates docs/calculator.png, the README's picture: the calculator window with the worked
# example's report, taken by the end-to-end test that drives the program at a virtual X server.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build="${CORVESSA_BUILD_DIR:-build}"
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target corvessa
mkdir -p docs
CORVESSA="$(cd "$build" && pwd)/corvessa" CORVESSA_SOURCE_DIR="$PWD" \
  E2E_SCREENSHOT="$PWD/docs/calculator.png" bash tests/e2e/drive.sh worked_example
echo "Wrote docs/calculator.png"
