#!/usr/bin/env bash
# Finishes the site: the large files under names that hold their hash (names.js tells the page
# which), so a host may keep them for a year; the service worker with the list of the site's
# files and a version made from their contents, so every build that changes a file is a new
# offline copy (the manifest's screenshots stay out: only an install prompt shows them); then
# precompressed copies of everything worth it (compress-site.mjs).
#   stamp-site.sh SITE_DIR SW_TEMPLATE
set -euo pipefail
site="$1" template="$2"
here="$(cd "$(dirname "$0")" && pwd)"
cd "$site"
names=""
for f in flightline.wasm flightline.data flightline-music.data; do
  stem="${f%.*}" ext="${f##*.}"
  hashed="$stem.$(sha256sum "$f" | cut -c1-16).$ext"
  # A hard link: the build keeps writing the plain name, the page asks for the hashed one.
  [ -f "$hashed" ] || ln -f "$f" "$hashed"
  for old in "$stem".*."$ext"; do
    [ "$old" = "$hashed" ] || rm -f "$old" "$old.br" "$old.gz"
  done
  names="$names\"$f\": \"$hashed\", "
done
printf '// Written by the build: the files whose names hold their hash.\nself.flightlineNames = {%s};\n' \
  "${names%, }" >names.js.part
mv names.js.part names.js
files=(./ $(find . -maxdepth 1 -type f ! -name sw.js ! -name '*.part' ! -name '*.br' ! -name '*.gz' \
  ! -name flightline.wasm ! -name flightline.data ! -name flightline-music.data \
  ! -name 'screenshot-*' -printf '%P\n' | LC_ALL=C sort))
version="$(printf '%s\n' "${files[@]}" | grep -v '^\./$' | LC_ALL=C sort | xargs sha256sum | sha256sum | cut -c1-16)"
list="$(printf '"%s", ' "${files[@]}")"
list="${list%, }"
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$template" >sw.js.part
mv sw.js.part sw.js
# The plain names are only what the build writes; nothing asks for them.
rm -f flightline.wasm.br flightline.wasm.gz flightline.data.br flightline.data.gz \
  flightline-music.data.br flightline-music.data.gz
node "$here/compress-site.mjs" . flightline.wasm flightline.data flightline-music.data
