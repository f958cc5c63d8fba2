#!/usr/bin/env bash
# Packs the game's assets for the page: the desktop build's assets folder (what the build's
# synthesiser and bake made there; nothing else of that build reaches the page), with every
# sound larger than 16 KB as Ogg Vorbis and the fonts cut down to the characters the game
# writes (baked again by BAKE_TOOL, whose bake belongs to one exact font file), into two
# packages mounted at /assets: the preloaded one the game starts with (DATA_FILE, LOADER_JS),
# and the music (LATE_DATA_FILE, LATE_LOADER_JS), which the page fetches once the start menu
# shows: 680 KB the first frame need not wait for.
#   pack-assets.sh ASSETS_DIR WORK_DIR DATA_FILE LOADER_JS BAKE_TOOL LATE_DATA_FILE LATE_LOADER_JS
set -euo pipefail
src="$1" work="$2" data="$3" loader="$4" bake="$5" late_data="$6" late_loader="$7"
late_dir="SoundManager/Music"  # what the page fetches after the start menu
# Printable ASCII (what the build bakes, and every level code), Latin-1, the middle dot of the
# level list's tags, dashes, quotes, the ellipsis and the replacement character.
font_chars="U+0020-007E,U+00A0-00FF,U+00B7,U+2013,U+2014,U+2018,U+2019,U+201C,U+201D,U+2026,U+FFFD"
root="$(cd "$(dirname "$0")/../.." && pwd)"
# ... and every character the translations write, which the bake takes from the same files.
po_files=("$root"/po/*.po)
font_chars="$font_chars,$(python3 -c '
import sys
chars = sorted({ord(c) for path in sys.argv[1:] for c in open(path, encoding="utf-8").read()
                if ord(c) > 0xFF})
print(",".join("U+%04X" % c for c in chars))' "${po_files[@]}")"
font_chars="${font_chars%,}"
bake_texts=()
for po in "${po_files[@]}"; do bake_texts+=(--text "$po"); done
# shellcheck source=tools/web/env.sh
source "$root/tools/web/env.sh"
if [ ! -f "$src/levels/catalogue.txt" ] || [ ! -f "$src/ui/ScreenSprites.sprites" ]; then
  echo "pack-assets: $src is not a built assets folder (build the default preset's assets first)" >&2
  exit 1
fi
pack="$work/assets"
mkdir -p "$pack"
# Mirror the folder, sounds large enough to matter encoded once (again only when they change).
(cd "$src" && find . -type f) | LC_ALL=C sort | while read -r f; do
  f="${f#./}"
  case "$f" in
    fonts/*.ttf)
      out="$pack/$f"
      cut="$work/$(basename "$f").chars"  # which characters the cut copy holds
      if [ ! -f "$out" ] || [ "$src/$f" -nt "$out" ] || [ "$(cat "$cut" 2>/dev/null)" != "$font_chars" ]; then
        mkdir -p "$(dirname "$out")"
        pyftsubset "$src/$f" --unicodes="$font_chars" --layout-features=kern --legacy-kern \
          --no-hinting --output-file="$out.part.ttf" 2>/dev/null
        mv "$out.part.ttf" "$out"
        "$bake" --out "$work/bake" --font "$out" "${bake_texts[@]}" >/dev/null
        echo "$font_chars" >"$cut"
      fi
      continue
      ;;
    fonts/*.glyphs)
      continue  # baked from the cut font above
      ;;
    *.wav)
      if [ "$(stat -c %s "$src/$f")" -gt 16384 ]; then
        out="$pack/${f%.wav}.ogg"
        if [ ! -f "$out" ] || [ "$src/$f" -nt "$out" ]; then
          mkdir -p "$(dirname "$out")"
          oggenc -Q -q 2 -o "$out.part" "$src/$f"
          mv "$out.part" "$out"
        fi
        rm -f "$pack/$f"
        continue
      fi
      ;;
  esac
  mkdir -p "$(dirname "$pack/$f")"
  if [ ! -f "$pack/$f" ] || ! cmp -s "$src/$f" "$pack/$f"; then cp "$src/$f" "$pack/$f"; fi
done
# Whatever left the source folder leaves the pack too.
(cd "$pack" && find . -type f) | while read -r f; do
  f="${f#./}"
  [ -f "$src/$f" ] || [ -f "$src/${f%.ogg}.wav" ] || rm -f "$pack/$f"
done
# Its reminder about the filesystem is for builds that lack one; ours has it (FORCE_FILESYSTEM).
package() {
  local log
  if ! log="$(python3 /usr/share/emscripten/tools/file_packager.py "$@" --no-node 2>&1)"; then
    echo "$log" >&2
    exit 1
  fi
}
mkdir -p "$pack/$late_dir"
package "$data" --preload "$pack@/assets" --exclude "$pack/$late_dir/*" --js-output="$loader"
package "$late_data" --preload "$pack/$late_dir@/assets/$late_dir" --js-output="$late_loader"
