#!/usr/bin/env bash
# Fails when a file of game/ includes a folder of game/ on a floor above its own, or when a
# folder of game/ has no floor, naming each. The floors, bottom to top, and what each holds are
# in docs/architecture.md ("Game floors"); an include runs down or stays in its folder.
set -euo pipefail
cd "$(dirname "$0")/.."
floors=(settings audio effects levels progress play targets builder services ui flow editor scene)
declare -A floor
for i in "${!floors[@]}"; do floor[${floors[$i]}]=$i; done

faults=0
for dir in game/*/; do
  name=$(basename "$dir")
  if [[ ! -v floor[$name] ]]; then
    echo "game/$name has no floor (tools/check-floors.sh, docs/architecture.md)" >&2
    faults=$((faults + 1))
  fi
done
while IFS= read -r hit; do
  file=${hit%%:*}
  rest=${hit#*:}
  line=${rest%%:*}
  from=${file#game/}
  from=${from%%/*}
  to=$(sed -E 's@^[[:space:]]*#[[:space:]]*include[[:space:]]+"game/([^/"]+)/.*@\1@' <<<"${rest#*:}")
  [[ -v floor[$from] && -v floor[$to] ]] || continue
  if ((floor[$to] > floor[$from])); then
    echo "$file:$line: $from includes $to, a floor above it" >&2
    faults=$((faults + 1))
  fi
done < <(grep -rnE '^[[:space:]]*#[[:space:]]*include[[:space:]]+"game/[^/"]+/' game \
  --include='*.h' --include='*.cpp')
if ((faults > 0)); then
  exit 1
fi
echo "Floors: every include of game/ runs down (${floors[*]})."
