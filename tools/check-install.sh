#!/usr/bin/env bash
# Checks the game as a player gets it, from a built tree (default build/default):
#  - installed into a temporary prefix, it runs from another folder;
#  - the build tree's program with its assets moved elsewhere still runs; without them it
#    says where it looked and exits 1;
#  - the desktop entry, the metainfo and the manual page pass their validators, the scalable
#    icon draws; on a virtual display the window's class is the entry's, with an icon and a
#    minimum size;
#  - a fresh build tree, configured once, has the maintainer in its changelog, and building the
#    program alone makes the generated files its install takes;
#  - the Debian package builds, depends on what SDL opens at run time, lintian finds no error
#    in it, apt can install it, and its contents are listed.
#   tools/check-install.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(cd "${1:-build/default}" && pwd)"
[ -x "$build/flightline" ] || { echo "check-install: no $build/flightline; build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "check-install: $*" >&2; exit 1; }

echo "-- install into a temporary prefix"
cmake --install "$build" --prefix "$work/prefix" > "$work/install.log"
program=$(find "$work/prefix" -type f -name flightline -perm -u+x)
[ -n "$program" ] || fail "the install holds no program"
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && "$program" --headless --frames 30 --data-dir "$work/data") ||
  fail "the installed game did not run"
(cd "$work/elsewhere" && "$program" --version) | grep -qx "flightline [0-9.]*" ||
  fail "the installed game gives no version"

echo "-- a moved build tree"
mkdir -p "$work/moved/tree" "$work/alone"
cp -a "$build/flightline" "$build/assets" "$work/moved/tree/"
(cd "$work/elsewhere" && "$work/moved/tree/flightline" --headless --frames 30 --data-dir "$work/data") ||
  fail "the moved build tree did not run"
cp -a "$build/flightline" "$work/alone/"
status=0
(cd "$work/elsewhere" && "$work/alone/flightline" --headless --frames 1 --data-dir "$work/data") \
  2> "$work/alone.err" || status=$?
[ "$status" = 1 ] && grep -q "cannot find the game's data folder: tried \"$work/alone/assets\"" "$work/alone.err" ||
  fail "the program without its data: status $status, $(cat "$work/alone.err")"

echo "-- a fresh build tree: configured once, and what building the program alone makes"
# The first configure already writes the changelog with its maintainer, and building only the
# program (as ./play.sh does) builds everything its install needs.
cmake -S . -B "$work/fresh" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFLIGHTLINE_TESTS=OFF \
  -DFLIGHTLINE_BENCH=OFF > "$work/fresh.log" || { cat "$work/fresh.log"; fail "a fresh configure failed"; }
maintainer=$(sed -n 's/^set(FLIGHTLINE_PACKAGE_MAINTAINER "\([^"]*\)".*/\1/p' dist/Linux.cmake)
[ -n "$maintainer" ] || fail "no default maintainer in dist/Linux.cmake"
grep -qF -- " -- $maintainer  " "$work/fresh/dist/changelog" ||
  fail "the first configure's changelog lacks the maintainer: $(cat "$work/fresh/dist/changelog")"
# Building the program alone makes the generated files its install takes (the manual page and
# the changelog), read from the build's graph without compiling: the tree above was installed
# from a full build.
ninja -C "$work/fresh" -t query flightline > "$work/fresh-graph.txt" ||
  { cat "$work/fresh-graph.txt"; fail "the fresh tree has no program to build"; }
grep -q '|| flightline_dist_files$' "$work/fresh-graph.txt" ||
  fail "building the program alone does not make the manual page and changelog its install takes"

echo "-- desktop entry, metainfo, manual page"
desktop-file-validate "$work"/prefix/share/applications/*.desktop
# The menu entry starts the installed program (by its full path, the prefix being no system one).
exec_line=$(sed -n 's/^Exec=//p' "$work"/prefix/share/applications/*.desktop)
[ "$exec_line" = "$program" ] || fail "the menu entry runs \"$exec_line\", not $program"
appstreamcli validate --no-net --explain "$work"/prefix/share/metainfo/*.metainfo.xml
manual=$(find "$work/prefix" -name flightline.6.gz)
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$manual" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "the manual page: $warnings"
for side in 48 64 128 256 512; do
  ls "$work"/prefix/share/icons/hicolor/${side}x${side}/apps/*.png > /dev/null
done
svg=$(ls "$work"/prefix/share/icons/hicolor/scalable/apps/*.svg)
rsvg-convert -w 64 "$svg" -o "$work/scalable.png" || fail "the scalable icon does not draw"

echo "-- the window as the desktop sees it"
# On a virtual display: its class is the menu entry's, with a minimum size and an icon.
cat > "$work/window.sh" <<'EOS'
"$1" --frames 600 --data-dir "$2" > /dev/null 2>&1 &
game=$!
for _ in $(seq 100); do
  id=$(xwininfo -root -tree | awk '/"Flightline"/ {print $1; exit}')
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] && xprop -id "$id" WM_CLASS WM_NORMAL_HINTS
[ -n "$id" ] && xprop -id "$id" _NET_WM_ICON | grep -m1 -o 'Icon ([0-9]* x [0-9]*)'
kill "$game" 2> /dev/null
wait "$game" 2> /dev/null || true
EOS
xvfb-run -a -s "-screen 0 1280x1400x24" bash "$work/window.sh" "$program" "$work/data" > "$work/window.txt" 2>&1 || true
entry=$(ls "$work"/prefix/share/applications/*.desktop)
class=$(sed -n 's/^StartupWMClass=//p' "$entry")
[ "$class.desktop" = "$(basename "$entry")" ] || fail "StartupWMClass $class is not the entry's name"
grep -qx "WM_CLASS(STRING) = \"$class\", \"$class\"" "$work/window.txt" ||
  fail "the window's class is not $class: $(cat "$work/window.txt")"
grep -q "program specified minimum size: [0-9]* by [0-9]*" "$work/window.txt" ||
  fail "the window has no minimum size: $(cat "$work/window.txt")"
grep -q "Icon (64 x 64)" "$work/window.txt" || fail "the window has no icon: $(cat "$work/window.txt")"
sed -n 's/^\(WM_CLASS\|.*minimum size\|Icon\)/  &/p' "$work/window.txt"

echo "-- the Debian package"
rm -f "$build"/flightline_*.deb
cmake --build "$build" --target package > "$work/package.log" || { cat "$work/package.log"; fail "cpack failed"; }
deb=$(ls "$build"/flightline_*.deb)
dpkg-deb --info "$deb" | sed -n 's/^ \(Package\|Version\|Depends\|Installed-Size\):/  &/p'
dpkg-deb --contents "$deb" | awk '{print "  " $6 ($7 ? " " $7 " " $8 : "")}' | grep -v '/$' |
  grep -v '/usr/share/flightline/\(hints\|levels\|shaders\|SoundManager\)/.' 
echo "  ... and $(dpkg-deb --contents "$deb" | grep -v '/$' | grep -c '/usr/share/flightline/') files of data under /usr/share/flightline"
depends=$(dpkg-deb --field "$deb" Depends)
# SDL opens EGL and GLES by name when the window opens: shlibdeps does not see them.
for need in libsdl2-2.0-0 libegl1 libgles2 fonts-dejavu-core; do
  grep -Eq "(^|, )$need( |,|$)" <<<"$depends" || fail "the package does not depend on $need: $depends"
done
dpkg-deb --fsys-tarfile "$deb" | tar -xO --wildcards './usr/share/applications/*.desktop' |
  grep -qx "Exec=flightline" || fail "the package's menu entry does not run flightline from the PATH"
status=0
lintian --fail-on error "$deb" > "$work/lintian.log" 2>&1 || status=$?
grep -v "running with root privileges" "$work/lintian.log" | sed 's/^/  lintian: /' || true
[ "$status" = 0 ] || fail "lintian reports errors"
# Whether apt can resolve everything the package needs, without installing it.
apt-get install --simulate "$deb" > "$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot install $deb"; }
echo "check-install: all good"
