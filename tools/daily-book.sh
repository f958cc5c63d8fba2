#!/bin/sh
# Proves the daily levels of a year and writes assets/daily/book.txt: the days are split over
# the cores, each part proven by `flightline --daily-book`. Usage: tools/daily-book.sh
# [FIRST-DATE [DAYS]] (default 2026-12-21 and 365; run after a change to the generator).
set -eu
cd "$(dirname "$0")/.."
first=${1:-2026-12-21}
days=${2:-365}
bin=build/default/flightline
[ -x "$bin" ] || { echo "daily-book: build the default preset first ($bin)" >&2; exit 1; }
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 8 ] && jobs=8
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
part=$(( (days + jobs - 1) / jobs ))
i=0
while [ $((i * part)) -lt "$days" ]; do
  start=$(date -u -d "$first + $((i * part)) days" +%Y-%m-%d)
  n=$part
  [ $(((i + 1) * part)) -gt "$days" ] && n=$((days - i * part))
  part_file="$tmp/part$(printf %03d $i)"
  { "$bin" --daily-book "$start" "$n" > "$part_file" || touch "$tmp/failed"; } &
  i=$((i + 1))
done
wait
[ ! -e "$tmp/failed" ] || { echo "daily-book: a day was not proven (see above)" >&2; exit 1; }
{
  echo "// The daily levels proven so far: date, candidate, frames waited, the stroke (x z a frame)."
  echo "// Made by tools/daily-book.sh $first $days; checked by tests/app/solver/DailyProofTest.cpp."
  cat "$tmp"/part*
} > assets/daily/book.txt
echo "daily-book: $(grep -c '^[0-9]' assets/daily/book.txt) days written to assets/daily/book.txt"
