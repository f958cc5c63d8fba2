#!/usr/bin/env bash
# Two games on one data directory, round after round: the first (a console) holds it while a
# plain game starts beside it, which must say that it saves nothing, and two scripts each
# clear a level, waiting their turn. After each round every clear of the round is on disk.
#   two_games.sh PROGRAM SOLUTIONS_DIR ROUNDS
# ctest runs 20 rounds; the long run is 100 (about 20 s of CPU).
set -u
program=$1 solutions=$2 rounds=$3
work=$(mktemp -d)
trap 'exec 3>&- 2>/dev/null; rm -rf "$work"' EXIT
levels=$(ls "$solutions"/level_*.txt | wc -l)
lost=0 refused=0 readonly=0

solution() { printf '%s/level_%02d.txt' "$solutions" "$(($1 % levels))"; }

for ((round = 0; round < rounds; ++round)); do
  data=$work/data$round
  mkdir -m 700 "$data"
  a=$((3 * round % levels)) b=$(((3 * round + 1) % levels)) c=$(((3 * round + 2) % levels))
  mkfifo "$work/in"
  "$program" --headless --console --data-dir "$data" < "$work/in" > "$work/holder.out" 2>&1 &
  holder=$!
  exec 3> "$work/in"
  rm "$work/in"
  # Held once the console has taken the lock.
  for ((i = 0; i < 250; ++i)); do
    flock -n "$data/flightline.lock" true 2> /dev/null || break
    sleep 0.02
  done
  cat "$(solution $a)" >&3

  # A plain game beside it plays but saves nothing, and says so.
  if "$program" --headless --frames 2 --data-dir "$data" 2>&1 3>&- | grep -q "in use by another Flightline: this one plays but saves nothing"; then
    readonly=$((readonly + 1))
  else
    echo "round $round: the second game did not say it saves nothing"
  fi
  # (No other program may keep the console's input open: 3>&-.)
  # Two scripts start while the console holds the directory; each waits its turn.
  "$program" --headless --script "$(solution $b)" --data-dir "$data" > "$work/b.out" 2>&1 3>&- &
  first=$!
  "$program" --headless --script "$(solution $c)" --data-dir "$data" > "$work/c.out" 2>&1 3>&- &
  second=$!
  exec 3>&-
  wait $holder || echo "round $round: the console failed: $(cat "$work/holder.out")"
  for job in $first $second; do
    if ! wait $job; then
      refused=$((refused + 1))
      echo "round $round: a script failed: $(cat "$work/b.out" "$work/c.out")"
    fi
  done

  printf 'expect levelData.%d 2\n' $a $b $c > "$work/check.txt"
  if ! "$program" --headless --script "$work/check.txt" --data-dir "$data" > "$work/check.out" 2>&1; then
    lost=$((lost + 1))
    echo "round $round: a clear was lost: $(cat "$work/check.out")"
  fi
  rm -rf "$data"
done
echo "two games: $rounds rounds, $readonly told they save nothing, $refused scripts refused, $lost rounds lost a clear"
[ "$lost" -eq 0 ] && [ "$refused" -eq 0 ] && [ "$readonly" -eq "$rounds" ]
