#!/usr/bin/env bash
# Installs what is missing, builds the game (only the game: ./test.sh builds the tests,
# benchmarks and testbeds) and opens it. Arguments go to the game:
#   ./play.sh --level 5      ./play.sh --headless --frames 10
# With --web: builds the page and serves it on this machine (--port N, else 8080 or a free one):
#   ./play.sh --web          ./play.sh --web --port 9000
# With --server: builds the page and the online server and runs it on this machine, serving
# the page too (SQLite in the data folder; --port N, else 8088):
#   ./play.sh --server       ./play.sh --server --port 9000
set -euo pipefail
cd "$(dirname "$0")"
# The port --web and --server serve on: --port N, else DEFAULT; nothing else may follow.
#   port=$(serving_port MODE DEFAULT ARGS...)
serving_port() {
  local mode="$1" port="$2"
  shift 2
  if [ "${1:-}" = "--port" ] && [ -n "${2:-}" ]; then port="$2"; shift 2; fi
  if [ $# -gt 0 ]; then
    echo "play.sh $mode takes only --port N, not: $*" >&2
    return 2
  fi
  echo "$port"
}
if [ "${1:-}" = "--server" ]; then
  shift
  port=$(serving_port --server 8088 "$@")
  echo "Building the page (the first build also builds SDL2 and libsodium for the browser: a few minutes)"
  tools/web/build.sh
  cmake --build --preset default --target flightline-server
  data="${XDG_DATA_HOME:-$HOME/.local/share}/flightline/server"
  exec build/default/server/flightline-server --data "$data" --port "$port" --site build/web/site
fi
if [ "${1:-}" = "--web" ]; then
  shift
  port=$(serving_port --web 8080 "$@")
  echo "Building the page (the first build also builds SDL2 and libsodium for the browser: a few minutes)"
  tools/web/build.sh
  exec python3 tools/web/serve.py build/web/site --port "$port" --fallback-port
fi
tools/install-deps.sh --play
cmake --preset default >/dev/null
if [ ! -x build/default/flightline ]; then
  echo "Building Flightline; the first build takes a minute or two."
fi
cmake --build --preset game
exec build/default/flightline "$@"
