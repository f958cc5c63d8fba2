#!/usr/bin/env bash
# The online game against a real server started here: usage
#   run.sh GAME SERVER [WORK_DIR]
# One author publishes a proven level, a second player opens it by its short id, clears it and
# likes it, and the author sees the counts; a level whose proof does not clear it is refused
# with the server's reason; more levels than a list's first answer are fetched page by page; the daily level's result reaches the board; two
# data folders with clears the other lacks are linked by a code and both hold every clear; with
# the server stopped the game plays on and its outbox drains once the server is back.
# The scripts are this folder's *.txt, with @NAME@ places filled in here.
set -euo pipefail

game=$1
server=$2
work=${3:-$(mktemp -d)}
here=$(cd "$(dirname "$0")" && pwd)
solutions=$here/../../solutions
date=2027-03-14
mkdir -p "$work"
rm -rf "$work"/{server,a,b,c,d,e,scripts}
mkdir -p "$work"/{server,scripts}

server_pid=
port=0
start_server() {
  "$server" --data "$work/server" --port "$port" --today $date --workers 2 --quiet \
    >"$work/server.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 100); do
    if grep -q "listening on" "$work/server.log"; then break; fi
    sleep 0.05
  done
  port=$(sed -n 's|.*listening on http://127.0.0.1:\([0-9]*\)/.*|\1|p' "$work/server.log")
  [[ -n $port ]] || { cat "$work/server.log"; exit 1; }
}
stop_server() {
  kill "$server_pid"
  wait "$server_pid" || true
}
trap '[[ -n $server_pid ]] && kill "$server_pid" 2>/dev/null || true' EXIT

# Taps on the key pad for each character of $1.
typed() {
  local text=$1 out="" i c
  for ((i = 0; i < ${#text}; i++)); do
    c=${text:i:1}
    out+="tap key_${c}"$'\n'
  done
  printf '%s' "$out"
}
# A replay's stroke, from its press to its release.
stroke_of() { sed -n '/^press/,/^release/p' "$1"; }

# The level every player shares: two still targets, proven by the game's solver.
printf '#1 E165\n#2 E494\n' >"$work/level.txt"
"$game" --publish "$work/level.txt" --data-dir "$work/a" >/dev/null
stroke_of "$work/a/levels/level_0001.proof.txt" >"$work/proof.txt"
"$game" --daily $date >"$work/daily.replay"
stroke_of "$work/daily.replay" >"$work/daily.txt"

# The places of a script filled in: the server, names, strokes, the level's id, a link code.
fill() {
  local name=$1 player=${2:-} code=${3:-}
  awk -v server="http://127.0.0.1:$port" -v level="$level_id" -v player="$player" \
    -v proof="$work/proof.txt" -v daily="$work/daily.txt" \
    -v typedName="$(typed "$player")" -v typedLevel="$(typed "$level_id")" \
    -v typedCode="$(typed "$code")" -v l0="$solutions/level_00.txt" \
    -v l1="$solutions/level_01.txt" -v l2="$solutions/level_02.txt" '
    function file(f,   line) { while ((getline line < f) > 0) print line; close(f) }
    /^@PROOF@$/ { file(proof); next }
    /^@DAILY@$/ { file(daily); next }
    /^@LEVEL_0@$/ { file(l0); next }
    /^@LEVEL_1@$/ { file(l1); next }
    /^@LEVEL_2@$/ { file(l2); next }
    /^@NAME@$/ { print typedName; next }
    /^@TYPED_LEVEL@$/ { print typedLevel; next }
    /^@TYPED_CODE@$/ { print typedCode; next }
    { gsub(/@SERVER@/, server); gsub(/@LEVEL@/, level); gsub(/@PLAYER@/, player); print }
  ' "$here/$name.txt" >"$work/scripts/$name.txt"
}
# Runs $work/scripts/$1.txt on data folder $2; its output is kept.
run_script() {
  local name=$1 dir=$2
  if ! "$game" --headless --date $date --data-dir "$work/$dir" \
    --script "$work/scripts/$name.txt" >"$work/$name.out" 2>&1; then
    echo "online e2e: $name on $dir failed:"
    cat "$work/$name.out"
    exit 1
  fi
  echo "online e2e: $name on $dir passed"
}
# Plays this folder's script $1 on data folder $2 (the rest: fill's player and code).
play() {
  fill "$1" "${3:-}" "${4:-}"
  run_script "$1" "$2"
}

start_server
level_id=
play go_online a ADA
play publish a
# The hub made the level's short id from the level itself.
level_id=$(grep -o '"id": *"[2-9A-Z]\{6\}"' "$work/a/online/published.json" | head -1 |
  sed 's/.*"\([2-9A-Z]\{6\}\)"/\1/')
[[ -n $level_id ]] || { echo "online e2e: the level got no short id"; exit 1; }
play published a
play go_online b BO
play hub_clear b
play owner_sees_counts a
play daily_board b

# A proof that does not clear its level (the file changed behind the game's back): refused.
mkdir -p "$work/d/levels"
printf '#1 E332\n' >"$work/d/levels/level_0001.txt"
printf 'start 1\npress launcher\nmove 1 1\nrelease\nwait-result\n' >"$work/d/levels/level_0001.proof.txt"
play go_online d DEE
play refused d

# Two folders, each with clears the other lacks, one account after the code is typed.
play clears_a a
play clears_b b
play link_code a
code=$(sed -n 's/.*"linkCode":"\([^"]*\)".*/\1/p' "$work/link_code.out" | tail -1)
[[ -n $code ]] || { echo "online e2e: no link code shown"; exit 1; }
play link_enter b "" "$code"
play synced a

# The server stopped: a third device plays on, offline; back, its outbox drains.
play go_online c CY
play keep_level c
stop_server
play offline_play c
start_server
play back_online c
# One more author with 26 levels, published from My levels a page at a time.
for i in $(seq 0 25); do
  printf '#1 E%d\n' $((300 + i)) >"$work/many_$i.txt"
  "$game" --publish "$work/many_$i.txt" --data-dir "$work/e" >/dev/null
done
{
  printf 'frames 1\ntap btn_level\nframes 40\ntap btn_myLevels\nframes 40\n'
  rows=5  # a My levels page's rows
  pages=$(((26 + rows - 1) / rows))
  for ((page = 0; page < pages; page++)); do
    for ((row = 1; row <= rows; row++)); do
      ((page * rows + row <= 26)) && printf 'tap row_%d/btn_online\n' $row
    done
    printf 'wait-online\n'
    ((page < pages - 1)) && printf 'tap btn_next\n'
  done
  printf 'expect online.queued 0\n'
} >"$work/scripts/publish_all.txt"
play go_online e EVE
run_script publish_all e
play many_levels b
echo "online e2e: every script passed against the server"
