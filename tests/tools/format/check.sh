#!/usr/bin/env bash
# Runs tools/check-format.sh in a copy of a tiny tree that is no git checkout, with no git on
# the PATH (as from a source tarball), and checks its exit code and what it says.
# Usage: check.sh <path of the script> <case>
set -euo pipefail
script="$1"
case="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
root="$work/tree"
mkdir -p "$root/tools" "$root/engine/core" "$root/build/default" "$work/bin"
cp "$script" "$root/tools/check-format.sh"
cp "$(dirname "$script")/../.clang-format" "$root/.clang-format"

# Every program of the PATH but git.
IFS=: read -ra dirs <<<"$PATH"
for dir in "${dirs[@]}"; do
  for program in "$dir"/*; do
    name="$(basename "$program")"
    [ "$name" = git ] || [ -e "$work/bin/$name" ] || ln -s "$program" "$work/bin/$name"
  done
done
if PATH="$work/bin" command -v git >/dev/null; then
  echo "check: git is still on the PATH" >&2
  exit 1
fi

clean='int Twice(int x) { return 2 * x; }'
# case: the tree's files, the exit code expected, what the output must say.
case "$case" in
  clean)
    printf '%s\n' "$clean" >"$root/engine/core/Twice.cpp"
    printf '#pragma once\nint Twice(int x);\n' >"$root/engine/core/Twice.h"
    # The build folder's and hidden folders' files are not the tree's.
    printf 'int   messy ( ) ;\n' >"$root/build/default/Generated.cpp"
    mkdir -p "$root/.cache" && printf 'int   messy ( ) ;\n' >"$root/.cache/Kept.h"
    expect=0 says="Format: 2 files clean."
    ;;
  unformatted)
    printf '%s\n' "$clean" >"$root/engine/core/Twice.cpp"
    printf 'int   Thrice (int x){return 3*x;}\n' >"$root/engine/core/Thrice.cpp"
    expect=1 says="  engine/core/Thrice.cpp"
    ;;
  no_files)
    expect=1 says="check-format: no C++ files found"
    ;;
  *)
    echo "check: unknown case $case" >&2
    exit 2
    ;;
esac

status=0
output="$(cd "$work" && PATH="$work/bin" bash "$root/tools/check-format.sh" 2>&1)" || status=$?
if [ "$status" != "$expect" ] || ! grep -qF -- "$says" <<<"$output"; then
  echo "check: case $case: exit $status (expected $expect), output:" >&2
  echo "$output" >&2
  exit 1
fi
echo "check: case $case: exit $status, says \"$says\""
