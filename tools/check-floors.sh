#!/usr/bin/env bash
# Keeps the code in floors and the engine's inside inside. Fails, naming file:line and the
# header, when a folder of engine/, game/ or app/ includes a folder of its own tree that stands
# above it in the orders below, when such a folder stands in no floor, or when game/, app/,
# tools/, testbeds/ or server/ include a header under engine/<module>/internal/ (the engine's own; see
# docs/architecture.md, "Engine modules in floors" and "Game floors"). The tests, the
# benchmarks and the fuzz targets may include internal headers: they measure and probe the
# inside directly. An include runs down or stays in its folder.
# Usage: tools/check-floors.sh [root]   (root: a source tree, this one by default)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# Bottom to top: each folder includes only itself and the ones before it in its own tree.
engine_floors=(log math time routines core input storage assets audio render physics tween ui platform app)
game_floors=(lang settings audio effects levels progress play targets builder services ui flow editor online scene)
# app/'s own files (main, the command line, the frame report) stand on top, as ".".
app_floors=(console solver web .)
# What may use only the engine's public headers.
outside=(game app tools testbeds server)

problems=""
no_floor() {  # tree, its floors...
  local tree="$1" dir name
  shift
  [ -d "$tree" ] || return 0
  for dir in "$tree"/*/; do
    [ -d "$dir" ] || continue
    name="$(basename "$dir")"
    if [[ " $* " != *" $name "* ]]; then
      problems+="$tree/$name: a folder in no floor (add it to the order in tools/check-floors.sh)"$'\n'
    fi
  done
}
no_floor engine "${engine_floors[@]}"
no_floor game "${game_floors[@]}"
no_floor app "${app_floors[@]}"

folders=()
for dir in engine "${outside[@]}"; do
  if [ -d "$dir" ]; then folders+=("$dir"); fi
done
files=0
if [ "${#folders[@]}" -gt 0 ]; then
  files="$(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | wc -l)"
  problems+="$(
    find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
      xargs -0 -r grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"(engine|game|app)/' |
      awk -v engine="${engine_floors[*]}" -v game="${game_floors[*]}" -v app="${app_floors[*]}" '
        function place(tree, list,   n, i, m) {
          n = split(list, m, " ")
          for (i = 1; i <= n; ++i) floor[tree, m[i]] = i
        }
        # The folder of a path inside its tree: engine/ui/Button.h -> ui, app/main.cpp -> "."
        function folder(path,   p, n) {
          n = split(path, p, "/")
          return n > 2 ? p[2] : "."
        }
        BEGIN { place("engine", engine); place("game", game); place("app", app) }
        {
          split($0, part, ":")
          file = part[1]
          where = file ":" part[2]
          header = $0
          sub(/^[^"]*"/, "", header)
          sub(/".*$/, "", header)
          split(file, f, "/")
          split(header, h, "/")
          if (f[1] == h[1]) {
            from = folder(file)
            to = folder(header)
            if (from != to && (f[1], from) in floor && (!((h[1], to) in floor) ||
                floor[h[1], to] > floor[f[1], from]))
              print where ": " f[1] "/" from " includes " header ", a floor above it"
          }
          if (f[1] != "engine" && header ~ /^engine\/[^\/]+\/internal\//)
            print where ": includes " header ", one of the engine'"'"'s internal headers"
        }'
  )"
fi

if [ -n "$problems" ]; then
  echo "Includes out of their floors or inside out:" >&2
  sed '/^$/d; s/^/  /' <<<"$problems" >&2
  exit 1
fi
echo "Floors: $files files; engine, game and app include only down their floors, and no" \
  "internal header of the engine is used outside it."
