#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: once in the normal build and once under
# AddressSanitizer + UndefinedBehaviorSanitizer. Rendering tests run on a virtual display.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh --test
echo "== format"
tools/check-format.sh
echo "== floors"
tools/check-floors.sh

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:strict_string_checks=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# Software rendering under the virtual display, the same on every machine.
export LIBGL_ALWAYS_SOFTWARE=1

run_ctest() {
  # LeakSanitizer can fail to stop a busy process's threads ("LeakSanitizer has encountered a
  # fatal error") on a loaded machine: tests that failed get one more run on their own.
  xvfb-run -a -s "-screen 0 1280x1400x24" ctest --preset "$1" "${@:2}" ||
    xvfb-run -a -s "-screen 0 1280x1400x24" ctest --preset "$1" "${@:2}" --rerun-failed
}

for preset in default asan; do
  echo "== $preset build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  echo "== $preset tests"
  run_ctest "$preset"
done

# The game as a player gets it: installed into a temporary prefix and run from elsewhere, a
# moved build tree, the desktop entry, metainfo and manual page validated, the Debian package
# built as a distributor builds it (the package preset), hardened, reproducible, checked by
# lintian and listed.
echo "== install and package"
tools/check-install.sh build/default
# The package in a clean Debian root, installed by apt, its window drawing its text (on two
# cores about 50 s the first time, 16 s once the root is cached in ~/.cache/flightline). Needs
# root for debootstrap and chroot, as installing the packages does.
echo "== the package in a clean Debian root"
if [ "$(id -u)" = 0 ]; then
  tools/check-clean-root.sh build/package/flightline_*.deb
elif command -v sudo > /dev/null 2>&1 && sudo -n true 2> /dev/null; then
  sudo tools/check-clean-root.sh build/package/flightline_*.deb
else
  echo "skipped: making a Debian root needs root or passwordless sudo"
fi

# The page: built with emscripten and played in headless Chromium by touch (screenshots and
# the measured figures land in build/web/screens).
echo "== web build"
tools/web/build.sh
echo "== web test (headless Chromium)"
browser="$(command -v chromium-headless-shell || command -v chromium)"
node tests/web/play-in-browser.mjs --site build/web/site --out build/web/screens --browser "$browser"
echo "== web test: the page gone at once after a clear, two tabs"
node tests/web/keep-in-browser.mjs --site build/web/site --browser "$browser"
echo "== web test: the editor and My levels by touch on a small phone"
node tests/web/edit-in-browser.mjs --site build/web/site --out build/web/screens --browser "$browser"
echo "== web test: online, the page served by flightline-server"
node tests/web/online-in-browser.mjs --site build/web/site --browser "$browser" \
  --server build/default/server/flightline-server --game build/default/flightline

# Every level solved from scratch in one process on every core, each stroke found replayed.
echo "== solve all levels"
tools/solve-all.sh build/default

# The code that crosses threads (the audio device thread, the loader thread, whole game scenes
# side by side) under ThreadSanitizer; the preset builds engine_tests and side_by_side_tests
# only and runs the tests of those modules.
echo "== tsan build"
cmake --preset tsan >/dev/null
cmake --build --preset tsan
echo "== tsan tests"
run_ctest tsan

if [ -x tools/fuzz.sh ]; then
  echo "== short fuzz pass"
  tools/fuzz.sh --short
fi
echo "All tests passed."
