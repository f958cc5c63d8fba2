#!/usr/bin/env bash
# Re-solves every level from scratch: flightline --solve N for the 88 levels in parallel, then
# replays each stroke found. Exits 1 if a level has no stroke or a found one does not clear.
#   tools/solve-all.sh [BUILD_DIR] [--store]
# --store writes the found strokes over tests/solutions/ (the replays ctest plays).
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
jobs=${SOLVE_JOBS:-6}
start=$(date +%s)
seq 0 87 | xargs -P "$jobs" -I{} sh -c '
  n=$(printf %02d {})
  "$1" --solve {} > "$2/level_$n.txt" 2> "$2/level_$n.err" || echo "level {}: no stroke found: $(cat "$2/level_$n.err")"
  [ -s "$2/level_$n.txt" ] && { "$1" --headless --replay "$2/level_$n.txt" > /dev/null 2>> "$2/level_$n.err" || echo "level {}: the found stroke does not clear it on replay"; }
  true' _ "$bin" "$out" | tee "$out/failures"
found=$(find "$out" -name 'level_*.txt' -size +0 | wc -l)
echo "solve-all: $found of 88 levels solved in $(( $(date +%s) - start )) s"
if [ "$store" = 1 ]; then cp "$out"/level_*.txt tests/solutions/; fi
[ ! -s "$out/failures" ] && [ "$found" = 88 ]
