#!/usr/bin/env bash
# Fails when clang-format would write any C or C++ file of the tree differently.
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t files < <(git ls-files '*.c' '*.cpp' '*.h')
clang-format --dry-run --Werror "${files[@]}"
echo "clang-format: ${#files[@]} files as the tool writes them"
