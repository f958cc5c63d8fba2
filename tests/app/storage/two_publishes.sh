#!/usr/bin/env bash
# Two publishes at once on one data directory, round after round: the second waits its turn,
# both levels are kept, and each level's proof is its own.
#   two_publishes.sh PROGRAM LEVEL_FILE ROUNDS
set -u
program=$1 level=$2 rounds=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf '#1 E332\n' > "$work/small.txt"
lost=0 mismatched=0 failed=0

for ((round = 0; round < rounds; ++round)); do
  data=$work/data
  "$program" --publish "$level" --data-dir "$data" > "$work/a.out" 2>&1 &
  first=$!
  "$program" --publish "$work/small.txt" --data-dir "$data" > "$work/b.out" 2>&1 &
  second=$!
  for job in $first $second; do
    wait $job || { failed=$((failed + 1)); echo "round $round: $(cat "$work/a.out" "$work/b.out")"; }
  done
  kept=0
  for file in "$data"/levels/level_????.txt; do
    [ -e "$file" ] || continue
    kept=$((kept + 1))
    # The proof names the level it clears by its code: the same targets as the file's lines.
    lines=$(grep -v '^//' "$file" | paste -sd';' | sed 's/;/; /g')
    code=$(sed -n 's/^# code: FL1 [0-9a-f]* //p' "${file%.txt}.proof.txt" 2> /dev/null)
    if [ "$lines" != "$code" ]; then
      mismatched=$((mismatched + 1))
      echo "round $round: $file holds \"$lines\", its proof clears \"$code\""
    fi
  done
  [ "$kept" -eq 2 ] || { lost=$((lost + 2 - kept)); echo "round $round: $kept levels kept of 2"; }
  rm -rf "$data"
done
echo "two publishes: $rounds rounds, $failed refused, $lost levels lost, $mismatched proofs not their level's"
[ "$failed" -eq 0 ] && [ "$lost" -eq 0 ] && [ "$mismatched" -eq 0 ]
