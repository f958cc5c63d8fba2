#!/bin/bash
# Sets a frame of the peer scene on this engine beside the same scene on Godot 3, a general
# engine, in Debian's headless build (godot3-server; tools/packages-test.txt does not list it,
# install it by hand): each runs FRAMES frames (default 100000) after 600 to settle, with one
# physics step a frame and nothing drawn. Prints both mean frame times, their ratio and both
# peak resident sizes.
#   bench/peer_scene/compare.sh [PEER_SCENE_BINARY] [FRAMES]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
ours=${1:-$here/../../build/default/bench/peer_scene}
frames=${2:-100000}
if ! command -v godot3-server > /dev/null; then
  echo "compare.sh: godot3-server is not installed (apt-get install godot3-server); ours:" >&2
  "$ours" "$frames"
  exit 0
fi
measure() {  # prints "frame_us peak_kib" of a run
  local out
  out=$( { /usr/bin/time -f "peak_kib %M" "$@" 2>&1; } | grep -E "^(frame_us|peak_kib)" | tr '\n' ' ')
  echo "$(sed -E 's/.*frame_us ([0-9.]+).*/\1/' <<< "$out") $(sed -E 's/.*peak_kib ([0-9]+).*/\1/' <<< "$out")"
}
read -r our_us our_kib < <(measure "$ours" "$frames")
read -r their_us their_kib < <(measure godot3-server --path "$here/godot" --fixed-fps 60 \
  -s peer_scene.gd --frames="$frames")
awk -v a="$our_us" -v b="$their_us" -v m="$our_kib" -v n="$their_kib" 'BEGIN {
  printf "peer scene frame: ours %.3f us, godot3-server %.3f us, ratio %.3f\n", a, b, a / b
  printf "peak resident: ours %.1f MiB, godot3-server %.1f MiB\n", m / 1024, n / 1024 }'
