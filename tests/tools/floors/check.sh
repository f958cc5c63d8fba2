#!/usr/bin/env bash
# Runs tools/check-floors.sh on a tiny source tree made for one case and checks its
# exit code and what it names. Usage: check.sh <path of the script> <case>
set -euo pipefail
script="$1"
case="$2"
root="$(mktemp -d)"
trap 'rm -rf "$root"' EXIT

# Writes a file of the tree: its path, then its lines.
put() {
  mkdir -p "$root/$(dirname "$1")"
  printf '%s\n' "${@:2}" >"$root/$1"
}

# A tree that keeps the rules: a module including one below it and its own inside, a game
# folder including one below it and a public header, the program on top of its console, and
# the tests and a benchmark reaching the inside.
put engine/core/internal/Hidden.h '#pragma once'
put engine/core/Scene.h '#pragma once' '#include "engine/core/internal/Hidden.h"'
put engine/ui/Button.h '#pragma once' '#include "engine/core/Scene.h"'
put engine/ui/Button.cpp '#include "engine/ui/Button.h"' '#include "engine/core/internal/Hidden.h"'
put game/levels/Level.h '#pragma once'
put game/play/Play.cpp '#include "engine/ui/Button.h"' '#include "game/levels/Level.h"'
put app/console/Script.h '#pragma once' '#include "game/play/Play.h"'
put app/main.cpp '#include "app/console/Script.h"'
put tests/engine/HiddenTest.cpp '#include "engine/core/internal/Hidden.h"'
put bench/hidden_bench.cpp '#include "engine/core/internal/Hidden.h"'

# case: what to add to the tree, the exit code expected, what the output must say.
expect=0
says="no internal header of the engine is used outside"
case "$case" in
  clean) ;;
  game_includes_internal | app_includes_internal | tools_includes_internal | testbeds_includes_internal)
    folder="${case%%_*}"
    put "$folder/Planted.cpp" '#include <string>' '  #  include "engine/core/internal/Hidden.h"'
    expect=1
    says="$folder/Planted.cpp:2: includes engine/core/internal/Hidden.h"
    ;;
  module_includes_one_above)
    put engine/core/Scene.cpp '#include "engine/core/Scene.h"' '#include "engine/ui/Button.h"'
    expect=1
    says="engine/core/Scene.cpp:2: engine/core includes engine/ui/Button.h, a floor above it"
    ;;
  module_in_no_floor)
    put engine/gadgets/Gadget.h '#pragma once'
    expect=1
    says="engine/gadgets: a folder in no floor"
    ;;
  game_folder_includes_one_above)
    put game/levels/Level.cpp '#include "game/levels/Level.h"' '#include "game/play/Play.h"'
    expect=1
    says="game/levels/Level.cpp:2: game/levels includes game/play/Play.h, a floor above it"
    ;;
  game_folder_in_no_floor)
    put game/gadgets/Gadget.h '#pragma once'
    expect=1
    says="game/gadgets: a folder in no floor"
    ;;
  app_folder_includes_one_above)
    put app/console/Session.cpp '#include "app/console/Script.h"' '#include "app/solver/Solve.h"'
    expect=1
    says="app/console/Session.cpp:2: app/console includes app/solver/Solve.h, a floor above it"
    ;;
  *)
    echo "no case \"$case\"" >&2
    exit 2
    ;;
esac

set +e
output="$(bash "$script" "$root" 2>&1)"
code=$?
set -e
echo "$output"
if [ "$code" -ne "$expect" ]; then
  echo "expected exit code $expect, got $code" >&2
  exit 1
fi
if [[ "$output" != *"$says"* ]]; then
  echo "expected the output to say: $says" >&2
  exit 1
fi
