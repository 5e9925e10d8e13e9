#!/usr/bin/env bash
# Fuzzes the design-time record reader with libFuzzer for a bounded time:
#   bash scripts/fuzz.sh [seconds]        (default 60)
# Builds in build-fuzz (CORVESSA_FUZZ_BUILD_DIR) with clang, AddressSanitizer, UBSan and
# libFuzzer's coverage. The corpus starts from the writer's records and is kept in
# <build>/corpus between runs. A crash, a sanitizer report, a leak or an exception other than a
# refused record fails the run and leaves the input in <build>/crash-* (or leak-*, timeout-*).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if [[ ! "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [seconds]" >&2
  exit 2
fi

bash scripts/deps.sh
build="${CORVESSA_FUZZ_BUILD_DIR:-build-fuzz}"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVESSA_BUILD_GUI=OFF -DCORVESSA_BUILD_BENCH=OFF \
  -DCORVESSA_SANITIZE=ON -DCORVESSA_FUZZ=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
cmake --build "$build" -j "$(nproc)" --target record_fuzz record_fuzz_seeds

mkdir -p "$build/corpus"
"$build/tests/runtime/record_fuzz_seeds" "$build/corpus" "$build/records.dict"
echo "== fuzzing the record reader for ${seconds} s =="
"$build/tests/runtime/record_fuzz" -max_total_time="$seconds" -timeout=10 \
  -dict="$build/records.dict" -artifact_prefix="$build/" -print_final_stats=1 "$build/corpus"
