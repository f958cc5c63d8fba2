#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: ./test.sh builds the tests,
# benchmarks and testbeds) and opens it. Arguments go to the game:
#   ./play.sh --level 5      ./play.sh --headless --frames 10
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset default >/dev/null
if [ ! -x build/default/flightline ]; then
  echo "Building Flightline; the first build takes a minute or two."
fi
cmake --build --preset game
exec build/default/flightline "$@"
