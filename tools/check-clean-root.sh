#!/usr/bin/env bash
# Installs the game's Debian package into a clean Debian root, as a player's apt would, and
# opens the installed game's window there on a virtual display: the start menu must draw its
# button labels.
#   tools/check-clean-root.sh DEB
# The root is made with debootstrap (minbase) from the Debian mirror and suite this machine's
# apt uses, and kept as a base in ~/.cache/flightline/clean-root with apt's lists and the
# packages downloaded, so a later run copies it and downloads nothing new. Each run installs
# into a fresh copy; the base is made again after a week or when the mirror changes.
# Needs root (debootstrap, chroot, mounts) and network access to the mirror.
set -euo pipefail
deb="$(realpath "${1:?usage: tools/check-clean-root.sh DEB}")"
cd "$(dirname "$0")/.."
[ -f "$deb" ] || { echo "check-clean-root: no package $deb" >&2; exit 2; }
[ "$(id -u)" = 0 ] || { echo "check-clean-root: needs root (debootstrap, chroot)" >&2; exit 2; }
for tool in debootstrap Xvfb python3; do
  command -v "$tool" > /dev/null || { echo "check-clean-root: $tool is missing (tools/install-deps.sh --test)" >&2; exit 2; }
done
fail() { echo "check-clean-root: $*" >&2; exit 1; }

# The machine's own Debian sources: the mirror and the suites apt reads (main suite first).
arch=$(dpkg --print-architecture)
mapfile -t sources < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE)' \
  'Created-By: Packages' "Architecture: $arch" 'Origin: Debian' | sort -u)
mirror= suite=
for line in "${sources[@]}"; do
  read -r uri release <<<"$line"
  if [[ "$release" != *-* ]]; then mirror=${uri%/} suite=$release; break; fi
done
[ -n "$mirror" ] || fail "apt reads no Debian suite on this machine (apt-get indextargets)"

cache="${XDG_CACHE_HOME:-$HOME/.cache}/flightline/clean-root"
base="$cache/$suite-$arch"
archives="$cache/archives"
want="$mirror $suite $arch $(printf '%s;' "${sources[@]}")"
mkdir -p "$cache" "$archives/partial"
# One run at a time shares the cache (the base, apt's downloads).
exec 9> "$cache/.lock"
flock 9
if [ ! -f "$base/.made" ] || [ "$(cat "$base/.made")" != "$want" ] ||
  [ -n "$(find "$base/.made" -mtime +6)" ]; then
  echo "-- making a clean $suite root from $mirror (kept in $base)"
  rm -rf "$base.new"
  debootstrap --variant=minbase --arch="$arch" --cache-dir="$archives" "$suite" "$base.new" "$mirror" \
    > "$cache/debootstrap.log" 2>&1 || { tail -20 "$cache/debootstrap.log"; fail "debootstrap failed"; }
  # The same Debian suites the machine uses (updates and security too): the package was
  # built against their libraries.
  : > "$base.new/etc/apt/sources.list"
  for line in "${sources[@]}"; do
    read -r uri release <<<"$line"
    echo "deb $uri $release main" >> "$base.new/etc/apt/sources.list"
  done
  chroot "$base.new" apt-get -q update > "$cache/update.log" 2>&1 ||
    { tail -20 "$cache/update.log"; fail "apt-get update failed in the clean root"; }
  echo "$want" > "$base.new/.made"
  rm -rf "$base"
  mv "$base.new" "$base"
fi

work=$(mktemp -d "$cache/run.XXXXXX")
root="$work/root"
mounts=()
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2> /dev/null
  for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do umount "${mounts[i]}" 2> /dev/null || true; done
  # Never delete through a mount that is still there (the cache, /proc).
  if grep -qF " $work/" /proc/self/mounts; then
    echo "check-clean-root: $work still has mounts; left in place" >&2
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT
bind() {  # host folder, folder in the root
  mkdir -p "$root$2"
  mount --bind "$1" "$root$2"
  mounts+=("$root$2")
}

echo "-- installing $(basename "$deb") into a copy of the clean root"
cp -a "$base" "$root"
mkdir -p "$root/tmp/package"
cp "$deb" "$root/tmp/package/"
bind /proc /proc
# apt keeps what it downloads in the cache, for the next run.
bind "$archives" /var/cache/apt/archives
install_log="$work/install.log"
# Without the packages its dependencies only recommend: what the package depends on must be
# enough to play.
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games DEBIAN_FRONTEND=noninteractive "$@"; }
if ! in_root apt-get -q install -y --no-install-recommends "/tmp/package/$(basename "$deb")" > "$install_log" 2>&1; then
  # The lists may be older than the mirror's packages: read them again once.
  in_root apt-get -q update > "$work/update.log" 2>&1 || { tail -20 "$work/update.log"; fail "apt-get update failed"; }
  in_root apt-get -q install -y --no-install-recommends "/tmp/package/$(basename "$deb")" > "$install_log" 2>&1 ||
    { tail -30 "$install_log"; fail "apt cannot install the package into a clean root"; }
fi
echo "  $(grep -Eo "[0-9]+ newly installed" "$install_log" | head -1) (the package and what it depends on)"
in_root dpkg-query -W -f='${Status}\n' flightline | grep -qx "install ok installed" ||
  fail "the package is not installed in the clean root"

# The installed game under a virtual display on this machine, through its socket: the root
# itself has no X server, nor any package the game does not depend on.
# Xvfb picks a free display itself and writes its number.
Xvfb -displayfd 3 -screen 0 1280x1400x24 -nolisten tcp 3> "$work/display" > "$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
display=$(cat "$work/display")
[ -n "$display" ] && [ -e "/tmp/.X11-unix/X$display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
bind /tmp/.X11-unix /tmp/.X11-unix
status=0
in_root env DISPLAY=":$display" HOME=/tmp LIBGL_ALWAYS_SOFTWARE=1 \
  flightline --frames 90 --data-dir /tmp/data --screenshot /tmp/start-menu.png > "$work/game.log" 2>&1 || status=$?
[ "$status" = 0 ] || fail "the installed game exited $status: $(cat "$work/game.log")"
[ -f "$root/tmp/start-menu.png" ] || fail "the installed game wrote no screenshot: $(cat "$work/game.log")"
mkdir -p build
cp "$root/tmp/start-menu.png" build/clean-root-start-menu.png

# The start menu's button labels are near-white letters on dark buttons: without its font the
# game would draw none of them. Each label's box (in fractions of the window) must hold some.
python3 - "$root/tmp/start-menu.png" <<'EOF'
import struct, sys, zlib

def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, chunks, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            chunks.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        sys.exit(f"{path}: expected 8-bit RGB or RGBA, not interlaced")
    raw = zlib.decompress(b"".join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows

width, height, channels, rows = read_png(sys.argv[1])
labels = {"START": (0.42, 0.51, 0.69, 0.55), "LEVELS": (0.42, 0.64, 0.67, 0.68),
          "DAILY": (0.45, 0.74, 0.63, 0.775)}
for name, (x0, y0, x1, y1) in labels.items():
    count = 0
    for y in range(int(y0 * height), int(y1 * height)):
        row = rows[y]
        for x in range(int(x0 * width), int(x1 * width)):
            r, g, b = row[x * channels:x * channels + 3]
            count += min(r, g, b) > 190
    print(f"   {name}: {count} letter pixels")
    if count < 150:
        sys.exit(f"the start menu's {name} button shows no text ({count} light pixels in its label)")
EOF
echo "check-clean-root: the installed game draws its text in a clean $suite root"
