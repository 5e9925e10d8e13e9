#!/usr/bin/env bash
# Fuzzes the design-time record reader and the calculation with libFuzzer for a bounded time:
#   bash scripts/fuzz.sh [seconds]        (default 60, shared half and half by the two targets)
# Builds in build-fuzz (CORVESSA_FUZZ_BUILD_DIR) with clang, AddressSanitizer, UBSan and
# libFuzzer's coverage. Each target's corpus starts from seeds written here and is kept in
# <build>/corpus (record reader) or <build>/calculate-corpus between runs. A crash, a sanitizer
# report, a leak, a broken check or an exception other than a refused record fails the run and
# leaves the input in <build>/crash-* (or leak-*, timeout-*).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if [[ ! "$seconds" =~ ^[1-9][0-9]*$ ]]; then
  echo "usage: $0 [seconds]" >&2
  exit 2
fi
recordSeconds=$(( (seconds + 1) / 2 ))
calculateSeconds=$(( seconds / 2 > 0 ? seconds / 2 : 1 ))

bash scripts/deps.sh
build="${CORVESSA_FUZZ_BUILD_DIR:-build-fuzz}"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCORVESSA_BUILD_GUI=OFF -DCORVESSA_BUILD_BENCH=OFF \
  -DCORVESSA_SANITIZE=ON -DCORVESSA_FUZZ=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link
cmake --build "$build" -j "$(nproc)" --target record_fuzz record_fuzz_seeds calculate_fuzz

mkdir -p "$build/corpus"
"$build/tests/runtime/record_fuzz_seeds" "$build/corpus" "$build/records.dict"
echo "== fuzzing the record reader for ${recordSeconds} s =="
"$build/tests/runtime/record_fuzz" -max_total_time="$recordSeconds" -timeout=10 \
  -dict="$build/records.dict" -artifact_prefix="$build/" -print_final_stats=1 "$build/corpus"

# Calculation seeds: a byte with the count text's length, one with the error rate's, the two
# texts, then the p values: the worked example, ten tests with marks on some rows, no mark.
corpus="$build/calculate-corpus"
mkdir -p "$corpus"
printf '\001\003'"4"".05"'.04\r.001\r.035\r.03' >"$corpus/seed-example"
printf '\002\003'"10"".05"'.0001\r.0010\r.0090\r.0130\r.0190\r.0270\r.0420\r.0610\r.6100\r.8200\r' \
  >"$corpus/seed-ten"
printf '\001\003'"2"".05"'.5\n.6\r\n' >"$corpus/seed-unmarked"
echo "== fuzzing the calculation for ${calculateSeconds} s =="
"$build/tests/calculator/calculate_fuzz" -max_total_time="$calculateSeconds" -timeout=10 \
  -artifact_prefix="$build/" -print_final_stats=1 "$corpus"
