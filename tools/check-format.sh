#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it (.clang-format),
# naming each such file. `tools/check-format.sh --fix` rewrites them instead. The files are
# git's; without git (a source tarball) they are found under the tree, its build folder aside.
# Finding none at all is a failure, not a clean tree.
set -euo pipefail
cd "$(dirname "$0")/.."

# The tree's .h and .cpp files, NUL-separated.
sources() {
  if command -v git >/dev/null 2>&1 && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.h' '*.cpp'
  else
    find . \( -path ./build -o -name '.?*' \) -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) \
      -printf '%P\0' | sort -z
  fi
}
mapfile -d '' files < <(sources)
if [ ${#files[@]} -eq 0 ]; then
  echo "check-format: no C++ files found in $PWD" >&2
  exit 1
fi
if [ "${1:-}" = --fix ]; then
  printf '%s\0' "${files[@]}" | xargs -0 -P "$(nproc)" -n 20 clang-format -i
  exit 0
fi
report="$(printf '%s\0' "${files[@]}" |
  xargs -0 -P "$(nproc)" -n 20 clang-format --dry-run -Werror 2>&1 >/dev/null || true)"
if [ -n "$report" ]; then
  echo "Not formatted (tools/check-format.sh --fix rewrites them):" >&2
  grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
  exit 1
fi
echo "Format: ${#files[@]} files clean."
