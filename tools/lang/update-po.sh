#!/bin/bash
# Gathers the texts to translate into po/flightline.pot and merges them into every language's
# po/<code>.po (po/LINGUAS lists them): the game's texts marked with Tr and TrN (game/lang/Tr.h)
# in game/ and app/, the desktop entry's name, generic name, comment and keywords, and the
# metainfo's translatable elements. A new text arrives untranslated in every .po; a text gone
# is kept there as obsolete (#~). Run it after marking texts, then translate the empty msgstr.
#   tools/lang/update-po.sh [--check]   (--check: fail when po/flightline.pot is out of date)
set -euo pipefail
cd "$(dirname "$0")/../.."
check=no
[ "${1:-}" = "--check" ] && check=yes
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The sources that mark texts, by their relative paths, so the references read the same anywhere.
grep -rlE '\bTrN?\(' game app --include='*.cpp' --include='*.h' | grep -v '^game/lang/' | sort \
  >"$work/files"
common="--from-code=UTF-8 --package-name=Flightline --msgid-bugs-address=flightline@example.org
  --add-comments=TRANSLATORS: --sort-by-file --no-wrap"
# shellcheck disable=SC2086
xgettext $common --language=C++ --keyword= --keyword=Tr --keyword=TrN:1,2 \
  --files-from="$work/files" -o "$work/game.pot"
# shellcheck disable=SC2086
xgettext $common --language=Desktop -o "$work/desktop.pot" dist/flightline.desktop.in
# shellcheck disable=SC2086
xgettext $common --its=/usr/share/gettext/its/metainfo.its -o "$work/metainfo.pot" \
  dist/flightline.metainfo.xml.in
msgcat --use-first --sort-by-file --no-wrap "$work/game.pot" "$work/desktop.pot" \
  "$work/metainfo.pot" -o "$work/all.pot"
# The texts alone, without where they stand or when the file was made: a line moved in a
# source changes nothing that matters.
texts() {
  msgcat --no-location --sort-output --no-wrap "$1" | grep -v '^"POT-Creation-Date:' || true
}
if [ -f po/flightline.pot ] && [ "$(texts po/flightline.pot)" = "$(texts "$work/all.pot")" ]; then
  echo "po/flightline.pot: up to date"
elif [ "$check" = yes ]; then
  echo "po/flightline.pot differs from the marked texts (- gone, + new):" >&2
  diff <(texts po/flightline.pot) <(texts "$work/all.pot") | grep -E '^[<>] msgid' |
    sed 's/^</  -/; s/^>/  +/' >&2 || true
  echo "run tools/lang/update-po.sh, then translate the new texts in po/*.po" >&2
  exit 1
else
  cp "$work/all.pot" po/flightline.pot
  echo "po/flightline.pot: written"
fi
[ "$check" = yes ] && exit 0
for code in $(cat po/LINGUAS); do
  if [ -f "po/$code.po" ]; then
    msgmerge --quiet --update --backup=none --no-fuzzy-matching --no-wrap "po/$code.po" \
      po/flightline.pot
  else
    msginit --no-translator --no-wrap --locale="$code.UTF-8" --input=po/flightline.pot \
      --output-file="po/$code.po"
  fi
  printf '%s: ' "po/$code.po"
  msgfmt --check --statistics -o /dev/null "po/$code.po"
done
