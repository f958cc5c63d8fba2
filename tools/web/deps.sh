#!/usr/bin/env bash
# Builds the libraries the browser build links that emscripten does not ship: SDL2 and
# libsodium, from Debian's own source packages, into build/web-deps/prefix. emscripten's ports
# are never fetched (its cache is read-only here). A second run with the same versions and
# this same script does nothing.
#
# The sources come through a private apt configuration (its own sources list, lists and cache
# under build/web-deps/apt), so the machine's apt setup is never touched.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
# shellcheck source=tools/web/env.sh
source "$root/tools/web/env.sh"

SDL2_VERSION=2.26.5+dfsg-1
SODIUM_VERSION=1.0.18-1+deb12u1
SUITE=bookworm

out="$root/build/web-deps"
prefix="$out/prefix"
stamp="$prefix/.built"
want="sdl2=$SDL2_VERSION sodium=$SODIUM_VERSION emcc=$(emcc -dumpversion) script=$(sha1sum "$0" | cut -c1-12)"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$want" ]; then
  exit 0
fi
# The same libraries built by an earlier clone on this machine are taken from the user's cache
# (the build costs minutes of CPU); a stamp that differs in any version builds them afresh.
cache="${XDG_CACHE_HOME:-$HOME/.cache}/flightline/web-deps"
if [ -f "$cache/.built" ] && [ "$(cat "$cache/.built")" = "$want" ]; then
  rm -rf "$prefix"
  mkdir -p "$out"
  cp -a "$cache" "$prefix"
  echo "== web libraries: SDL2 $SDL2_VERSION and libsodium $SODIUM_VERSION from $cache"
  exit 0
fi
echo "== web libraries: building SDL2 $SDL2_VERSION and libsodium $SODIUM_VERSION for the browser"
jobs="${FLIGHTLINE_JOBS:-$(($(nproc) < 8 ? $(nproc) : 8))}"

# Debian's source packages, through apt-get with a configuration of our own.
apt_dir="$out/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts" "$out/src"
echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $SUITE main" \
  >"$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o "APT::Sandbox::User=root")
fetch() {  # source package, version
  local dsc="$out/src/${1}_${2#*:}.dsc"
  [ -f "$dsc" ] && return 0
  if [ ! -f "$apt_dir/lists/.updated" ]; then
    apt-get "${apt_opts[@]}" -q update >/dev/null
    touch "$apt_dir/lists/.updated"
  fi
  (cd "$out/src" && apt-get "${apt_opts[@]}" -q source --download-only "$1=$2" >/dev/null)
}
fetch libsdl2 "$SDL2_VERSION"
fetch libsodium "$SODIUM_VERSION"

# Unpacked afresh with Debian's patches applied.
unpack() {  # source package, version -> prints the folder
  local dir="$out/src/$1"
  rm -rf "$dir"
  dpkg-source --no-check -x "$out/src/${1}_${2#*:}.dsc" "$dir" >/dev/null
  echo "$dir"
}
rm -rf "$prefix"
mkdir -p "$prefix"

# SDL2: video, input and audio through the browser; no threads (the game's browser build has
# none), no shared library.
sdl_src="$(unpack libsdl2 "$SDL2_VERSION")"
emcmake cmake -S "$sdl_src" -B "$out/sdl2-build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_INSTALL_PREFIX="$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >"$out/sdl2-configure.log" 2>&1 ||
  { tail -30 "$out/sdl2-configure.log"; exit 1; }
cmake --build "$out/sdl2-build" -j "$jobs" >"$out/sdl2-build.log" 2>&1 ||
  { tail -30 "$out/sdl2-build.log"; exit 1; }
cmake --install "$out/sdl2-build" >/dev/null

# libsodium: the portable C code (no assembly, no threads), compiled straight from the list of
# sources in its Makefile.am: Debian's source carries no generated configure script, and the
# conditions the list depends on are plain for this target.
sodium_src="$(unpack libsodium "$SODIUM_VERSION")"
lib="$sodium_src/src/libsodium"
sed -e 's/@VERSION@/1.0.18/' -e 's/@SODIUM_LIBRARY_VERSION_MAJOR@/10/' \
  -e 's/@SODIUM_LIBRARY_VERSION_MINOR@/3/' -e 's/@SODIUM_LIBRARY_MINIMAL_DEF@//' \
  "$lib/include/sodium/version.h.in" >"$lib/include/sodium/version.h"
awk -v truths="EMSCRIPTEN" '
  BEGIN { n = split(truths, t, " "); for (i = 1; i <= n; i++) yes[t[i]] = 1; depth = 0; on[0] = 1 }
  /^if / { c = $2; neg = sub(/^!/, "", c); v = (c in yes) ? !neg : neg;
           depth++; cond[depth] = v; on[depth] = on[depth - 1] && v; next }
  /^else/ { on[depth] = on[depth - 1] && !cond[depth]; next }
  /^endif/ { depth--; next }
  /^libsodium_la_SOURCES/ { collecting = on[depth] }
  collecting { for (i = 1; i <= NF; i++) if ($i ~ /\.c$/) print $i; if ($0 !~ /\\$/) collecting = 0 }
' "$lib/Makefile.am" >"$out/sodium-sources.txt"
mkdir -p "$out/sodium-obj"
(cd "$lib" && xargs -P "$jobs" -I{} sh -c 'emcc -O2 -DCONFIGURED=1 -DNATIVE_LITTLE_ENDIAN=1 \
  -Iinclude/sodium -Iinclude/sodium/private -c "$1" -o "$2/$(echo "$1" | tr / _).o"' _ {} "$out/sodium-obj" \
  <"$out/sodium-sources.txt") >"$out/sodium-build.log" 2>&1 || { tail -30 "$out/sodium-build.log"; exit 1; }
mkdir -p "$prefix/lib" "$prefix/include"
emar rcs "$prefix/lib/libsodium.a" "$out"/sodium-obj/*.o
cp -r "$lib/include/sodium.h" "$lib/include/sodium" "$prefix/include/"
rm -rf "$prefix/include/sodium/private" "$out/sodium-obj"

# The header-only libraries the engine uses come from the Debian packages the desktop build
# uses; linked one by one, so the host's C library headers never reach emcc.
inc="$prefix/include"
for h in glm nlohmann cereal fmt stb; do
  ln -sfn "/usr/include/$h" "$inc/$h"
done
for h in /usr/include/stb/stb_*.h; do
  ln -sfn "$h" "$inc/$(basename "$h")"
done

rm -rf "$out/sdl2-build" "$sdl_src" "$sodium_src"
echo "$want" >"$stamp"
# Kept for the next clone; a cache that cannot be written costs only the next build.
if mkdir -p "$(dirname "$cache")" 2>/dev/null; then
  rm -rf "$cache.new" && cp -a "$prefix" "$cache.new" && rm -rf "$cache" && mv "$cache.new" "$cache" ||
    echo "== web libraries: could not keep a copy in $cache" >&2
fi
echo "== web libraries ready in $prefix"
