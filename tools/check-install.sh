#!/usr/bin/env bash
# Checks the game as a player gets it, from a built tree (default build/default):
#  - installed into a temporary prefix, it runs from another folder;
#  - the build tree's program with its assets moved elsewhere still runs; without them it
#    says where it looked and exits 1;
#  - the desktop entry, the metainfo (both AppStream validators, strictly; its screenshots are
#    docs/screens' pictures at their sizes) and the manual page pass, the scalable icon draws, a
#    link that is no web address stops the configure; on a virtual display the window's class
#    is the entry's, with an icon and a minimum size;
#  - the Debian package, from a fresh package preset tree (build/package) configured once: its
#    changelog names the maintainer, building the program alone makes the generated files its
#    install takes, it builds with dpkg-buildflags and without -Werror, the program is hardened
#    (PIE, RELRO, BIND_NOW, fortify, stack protector), the package depends on what SDL and the
#    game open at run time and not on libstb, made again it is the same to the byte, lintian
#    --pedantic reports nothing, apt can install it, and its contents are listed.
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

echo "-- desktop entry, metainfo, manual page"
desktop-file-validate "$work"/prefix/share/applications/*.desktop
# The menu entry starts the installed program (by its full path, the prefix being no system one).
exec_line=$(sed -n 's/^Exec=//p' "$work"/prefix/share/applications/*.desktop)
[ "$exec_line" = "$program" ] || fail "the menu entry runs \"$exec_line\", not $program"
metainfo=$(ls "$work"/prefix/share/metainfo/*.metainfo.xml)
appstreamcli validate --pedantic --no-net --explain "$metainfo" || fail "appstreamcli rejects the metainfo"
status=0
appstream-util validate-strict --nonet "$metainfo" > "$work/appstream-util.log" 2>&1 || status=$?
[ "$status" = 0 ] || { cat "$work/appstream-util.log"; fail "appstream-util validate-strict rejects the metainfo"; }
# Each screenshot is a picture of docs/screens, at the size the metainfo states.
shots=$(grep -o '<image [^>]*>[^<]*</image>' "$metainfo" || true)
[ -n "$shots" ] || fail "the metainfo shows no screenshots"
while read -r shot; do
  name=$(sed 's|.*/\([^/<]*\)</image>|\1|' <<<"$shot")
  size=$(sed 's|.*width="\([0-9]*\)" height="\([0-9]*\)".*|\1 x \2|' <<<"$shot")
  [ -f "docs/screens/$name" ] || fail "the metainfo shows $name, which docs/screens lacks"
  file "docs/screens/$name" | grep -q "PNG image data, $size," ||
    fail "docs/screens/$name is not $size: $(file -b "docs/screens/$name")"
done <<<"$shots"
echo "  metainfo: $(wc -l <<<"$shots") screenshots, $(grep -c '<content_attribute' "$metainfo") content-rating answers"
# The links are settings of the build, and a setting that is no web address stops the configure.
status=0
cmake -S . -B "$work/bad-url" -G Ninja -DFLIGHTLINE_TESTS=OFF -DFLIGHTLINE_BENCH=OFF \
  "-DFLIGHTLINE_BUGTRACKER_URL=file:///etc/passwd" > "$work/bad-url.log" 2>&1 || status=$?
[ "$status" != 0 ] && grep -q 'FLIGHTLINE_BUGTRACKER_URL is "file:///etc/passwd": expected an http' "$work/bad-url.log" ||
  fail "a bug tracker that is no web address was not refused: $(tail -5 "$work/bad-url.log")"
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

echo "-- the Debian package, as a distributor builds it: a fresh package preset tree"
# Configured once from nothing: the changelog already names the maintainer, the flags are
# dpkg-buildflags' and warnings are not errors.
package_tree=build/package
rm -rf "$package_tree"
cmake --preset package > "$work/package-configure.log" 2>&1 ||
  { cat "$work/package-configure.log"; fail "the package preset does not configure"; }
maintainer=$(sed -n 's/^set(FLIGHTLINE_PACKAGE_MAINTAINER "\([^"]*\)".*/\1/p' dist/Linux.cmake)
[ -n "$maintainer" ] || fail "no default maintainer in dist/Linux.cmake"
grep -qF -- " -- $maintainer  " "$package_tree/dist/changelog" ||
  fail "the first configure's changelog lacks the maintainer: $(cat "$package_tree/dist/changelog")"
# Building the program alone (as ./play.sh does) makes the generated files its install takes
# (the manual page and the changelog).
ninja -C "$package_tree" -t query flightline > "$work/package-graph.txt" ||
  { cat "$work/package-graph.txt"; fail "the package tree has no program to build"; }
grep -q '|| flightline_dist_files$' "$work/package-graph.txt" ||
  fail "building the program alone does not make the manual page and changelog its install takes"
if grep -Eq -- '-Werror( |"|$)' "$package_tree/compile_commands.json"; then
  fail "the package build treats warnings as errors"
fi
grep -q -- '-fstack-protector-strong' "$package_tree/compile_commands.json" &&
  grep -q -- '-D_FORTIFY_SOURCE=' "$package_tree/compile_commands.json" ||
  fail "the package build does not take dpkg-buildflags"
cmake --build --preset package > "$work/package.log" 2>&1 || { tail -40 "$work/package.log"; fail "the package does not build"; }
deb=$(realpath "$package_tree"/flightline_*.deb)
dpkg-deb --info "$deb" | sed -n 's/^ \(Package\|Version\|Depends\|Installed-Size\):/  &/p'
dpkg-deb --contents "$deb" | awk '{print "  " $6 ($7 ? " " $7 " " $8 : "")}' | grep -v '/$' |
  grep -v '/usr/share/flightline/\(hints\|levels\|shaders\|SoundManager\)/.'
echo "  ... and $(dpkg-deb --contents "$deb" | grep -v '/$' | grep -c '/usr/share/flightline/') files of data under /usr/share/flightline"
depends=$(dpkg-deb --field "$deb" Depends)
# SDL opens GL (GLX), EGL and GLES by name when the window opens, the game libcurl at its first
# web request and fontconfig when the font has moved: shlibdeps does not see them.
for need in libsdl2-2.0-0 libegl1 libgl1 libgles2 fonts-dejavu-core libcurl3-gnutls libfontconfig1; do
  grep -Eq "(^|, )$need( |,|$)" <<<"$depends" || fail "the package does not depend on $need: $depends"
done
# stb is compiled into the program: no run-time library of it.
if grep -Eq '(^|, )libstb' <<<"$depends"; then fail "the package depends on libstb: $depends"; fi
dpkg-deb --fsys-tarfile "$deb" | tar -xO --wildcards './usr/share/applications/*.desktop' |
  grep -qx "Exec=flightline" || fail "the package's menu entry does not run flightline from the PATH"

# The packaged program is hardened: position-independent, read-only relocations bound at
# start, fortified libc calls and the stack protector.
dpkg-deb -x "$deb" "$work/unpacked"
program_in_package="$work/unpacked/usr/games/flightline"
elf_header=$(readelf -hW "$program_in_package")
elf_segments=$(readelf -lW "$program_in_package")
elf_dynamic=$(readelf -dW "$program_in_package")
elf_symbols=$(readelf --dyn-syms -W "$program_in_package")
grep -q 'Type: *DYN' <<<"$elf_header" || fail "the packaged program is no PIE"
grep -q GNU_RELRO <<<"$elf_segments" || fail "the packaged program has no RELRO"
grep -Eq '\(FLAGS\).*BIND_NOW|\(FLAGS_1\).*NOW' <<<"$elf_dynamic" ||
  fail "the packaged program's symbols are not bound at start (BIND_NOW)"
grep -q '__[a-z]*_chk@' <<<"$elf_symbols" || fail "the packaged program has no fortified calls"
grep -q '__stack_chk_fail@' <<<"$elf_symbols" || fail "the packaged program has no stack protector"
echo "  hardened: PIE, RELRO, BIND_NOW, fortify, stack protector"

# Made again later, the package is the same to the byte: its files' dates are SOURCE_DATE_EPOCH's.
cp "$deb" "$work/first.deb"
sleep 1.1
touch "$package_tree/assets/levels/catalogue.txt"
(cd "$package_tree" && cpack > "$work/cpack-again.log" 2>&1) || { cat "$work/cpack-again.log"; fail "cpack failed"; }
cmp -s "$work/first.deb" "$deb" || fail "the package made again differs from the first"
dpkg-deb --fsys-tarfile "$deb" | tar -tv --full-time | awk '{print $4}' | sort -u > "$work/dates.txt"
[ "$(cat "$work/dates.txt")" = "$(date -u -d "@$(sed -n 's/^set(FLIGHTLINE_RELEASE_EPOCH \([0-9]*\))$/\1/p' CMakeLists.txt)" +%F)" ] ||
  fail "the package's files are not dated by SOURCE_DATE_EPOCH: $(tr '\n' ' ' < "$work/dates.txt")"

# lintian in its pedantic mode finds nothing at all.
lintian --pedantic --info --display-experimental "$deb" 2>&1 | grep -v "running with root privileges" |
  sed 's/^/  lintian: /' > "$work/lintian.log" || true
[ ! -s "$work/lintian.log" ] || { cat "$work/lintian.log"; fail "lintian reports the package"; }
# Whether apt can resolve everything the package needs, without installing it.
apt-get install --simulate "$deb" > "$work/apt.log" 2>&1 || { cat "$work/apt.log"; fail "apt cannot install $deb"; }
echo "check-install: all good"
