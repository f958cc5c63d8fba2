#!/usr/bin/env bash
# Keeps the engine in floors and its inside inside. Fails, naming file:line and the header,
# when a module of engine/ includes a module above it in the order below, when engine/ has a
# module the order does not place, or when game/, app/, tools/ or testbeds/ include a header
# under engine/<module>/internal/ (those are the engine's own; docs/architecture.md, "Engine
# modules in floors"). The tests, the benchmarks and the fuzz targets may include them: they
# measure and probe the inside directly.
# Usage: tools/check-engine-includes.sh [root]   (root: a source tree, this one by default)
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# The engine's modules, bottom to top: each includes only itself and the ones before it.
modules=(log math time routines core input storage assets audio render physics tween ui platform app)
# What may use only the engine's public headers.
outside=(game app tools testbeds)

problems=""
if [ -d engine ]; then
  for dir in engine/*/; do
    module="$(basename "$dir")"
    if [[ " ${modules[*]} " != *" $module "* ]]; then
      problems+="engine/$module: a module in no floor (add it to the order in $0)"$'\n'
    fi
  done
fi

folders=()
for dir in engine "${outside[@]}"; do
  if [ -d "$dir" ]; then folders+=("$dir"); fi
done
files=0
if [ "${#folders[@]}" -gt 0 ]; then
  files="$(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) | wc -l)"
  problems+="$(
    find "${folders[@]}" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
      xargs -0 -r grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"engine/' |
      awk -v order="${modules[*]}" '
        BEGIN { n = split(order, m, " "); for (i = 1; i <= n; ++i) floor[m[i]] = i }
        {
          split($0, part, ":")
          where = part[1] ":" part[2]
          header = $0
          sub(/^[^"]*"/, "", header)
          sub(/".*$/, "", header)
          split(header, h, "/")
          split(part[1], f, "/")
          if (f[1] == "engine") {
            if (f[2] != h[2] && (!(h[2] in floor) || floor[h[2]] > floor[f[2]]))
              print where ": engine/" f[2] " includes " header ", a module above it"
          } else if (header ~ /^engine\/[^\/]+\/internal\//) {
            print where ": includes " header ", one of the engine'"'"'s internal headers"
          }
        }'
  )"
fi

if [ -n "$problems" ]; then
  echo "Engine includes out of order or inside out:" >&2
  sed '/^$/d; s/^/  /' <<<"$problems" >&2
  exit 1
fi
echo "Engine includes: $files files, ${#modules[@]} modules in floors, no internal header used outside."
