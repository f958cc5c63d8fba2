#!/usr/bin/env bash
# Installs what is missing, builds and opens the game. Arguments go to the game:
#   ./play.sh --level 5      ./play.sh --headless --frames 10
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
exec build/default/flightline "$@"
