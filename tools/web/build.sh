#!/usr/bin/env bash
# Builds the page into build/web/site: what the browser build needs installed, the desktop
# build's generated assets (sounds, pictures, glyphs), SDL2 and libsodium for the browser
# (once; kept under build/web-deps), then the web preset.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
tools/install-deps.sh tools/packages.txt tools/web/packages.txt
# shellcheck source=tools/web/env.sh
source tools/web/env.sh
cmake --preset default >/dev/null
cmake --build --preset default --target flightline_assets flightline_fonts
tools/web/deps.sh
cmake --preset web >/dev/null
cmake --build --preset web
