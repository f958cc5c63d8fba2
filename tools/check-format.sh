#!/usr/bin/env bash
# Fails when a C++ file of the tree differs from what clang-format makes of it (.clang-format),
# naming each such file. `tools/check-format.sh --fix` rewrites them instead.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --fix ]; then
  git ls-files -z '*.h' '*.cpp' | xargs -0 -P "$(nproc)" -n 20 clang-format -i
  exit 0
fi
report="$(git ls-files -z '*.h' '*.cpp' |
  xargs -0 -P "$(nproc)" -n 20 clang-format --dry-run -Werror 2>&1 >/dev/null || true)"
if [ -n "$report" ]; then
  echo "Not formatted (tools/check-format.sh --fix rewrites them):" >&2
  grep -oE '^[^:]+:[0-9]+:[0-9]+: error' <<<"$report" | cut -d: -f1 | sort -u | sed 's/^/  /' >&2
  exit 1
fi
echo "Format: $(git ls-files '*.h' '*.cpp' | wc -l) files clean."
