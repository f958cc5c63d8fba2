#!/usr/bin/env bash
# Re-solves every level from scratch in one process on every core (flightline --solve-all),
# which also replays each stroke found. Exits 1 if a level has no stroke or a found one does
# not clear.
#   tools/solve-all.sh [BUILD_DIR] [--store]
# --store writes the found strokes over tests/solutions/ (the replays ctest plays).
# SOLVE_JOBS=N sets the number of threads (default: one a core).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build/default
store=0
for a in "$@"; do
  case "$a" in
    --store) store=1 ;;
    *) build="$a" ;;
  esac
done
bin="$build/flightline"
[ -x "$bin" ] || { echo "solve-all: no $bin; build first" >&2; exit 2; }
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
jobs=()
[ -n "${SOLVE_JOBS:-}" ] && jobs=(--jobs "$SOLVE_JOBS")
status=0
"$bin" --solve-all "$out" "${jobs[@]}" 2> "$out/log" || status=$?
grep -v ': cleared after' "$out/log" >&2 || true
if [ "$store" = 1 ] && [ "$status" = 0 ]; then cp "$out"/level_*.txt tests/solutions/; fi
exit "$status"
