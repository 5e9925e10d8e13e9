#!/usr/bin/env bash
# Formats every C++ file the repository tracks with clang-format (.clang-format);
#   bash scripts/format.sh --check    changes nothing, fails on any file that would change.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == --check ]]; then
  clang-format --dry-run --Werror "${files[@]}"
  echo "formatting: ${#files[@]} files as .clang-format has them"
else
  clang-format -i "${files[@]}"
fi
