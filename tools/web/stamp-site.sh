#!/usr/bin/env bash
# Writes the site's service worker: the list of the site's files and a version made from
# their contents, so every build that changes a file is a new offline copy.
#   stamp-site.sh SITE_DIR SW_TEMPLATE
set -euo pipefail
site="$1" template="$2"
cd "$site"
files=(./ $(find . -maxdepth 1 -type f ! -name sw.js ! -name '*.part' -printf '%P\n' | LC_ALL=C sort))
version="$(find . -maxdepth 1 -type f ! -name sw.js -print0 | LC_ALL=C sort -z | xargs -0 sha256sum | sha256sum | cut -c1-16)"
list="$(printf '"%s", ' "${files[@]}")"
list="${list%, }"
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|$list|" "$template" >sw.js.part
mv sw.js.part sw.js
