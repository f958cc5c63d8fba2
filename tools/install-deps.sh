#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only when missing.
# With lists as arguments (tools/web/packages.txt), the packages of those lists instead.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
lists=("$@")
[ ${#lists[@]} -eq 0 ] && lists=("$here/packages.txt")
mapfile -t wanted < <(cat "${lists[@]}" | grep -v '^\s*#' | tr -s ' \t' '\n' | grep -v '^$')

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'; }

# The fuzzer and sanitizer runtimes must be those of the clang that builds, and Debian names them
# by clang's major version. Without a clang yet, Debian's default follows the default clang.
compiler_rt() {
  local major
  major="$(clang -dumpversion 2>/dev/null || true)"
  major="${major%%.*}"
  if [ -n "$major" ] && { installed "libclang-rt-$major-dev" ||
    apt-cache show "libclang-rt-$major-dev" >/dev/null 2>&1; }; then
    echo "libclang-rt-$major-dev"
  else
    echo libclang-rt-dev
  fi
}

missing=()
for p in "${wanted[@]}"; do
  [ "$p" = libclang-rt-dev ] && p="$(compiler_rt)"
  installed "$p" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
SUDO=
if [ "$(id -u)" -ne 0 ]; then
  # Only a sudo that asks no password: the scripts also run where nobody can type one.
  if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    SUDO=sudo
  else
    echo "Missing Debian packages: ${missing[*]}" >&2
    echo "Installing them needs root: run this once, then this script again:" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    exit 1
  fi
fi
echo "Installing missing packages: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q || true
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
