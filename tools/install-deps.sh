#!/usr/bin/env bash
# Installs the Debian packages of a set, only when missing:
#   --play   building and playing the game (tools/packages.txt; what ./play.sh installs)
#   --test   that and what the tests, benchmarks and packaging checks add
#            (tools/packages-test.txt; what ./test.sh installs, and the default)
# Other arguments are lists of packages to install too (tools/web/packages.txt).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
lists=()
set_given=
for arg in "$@"; do
  case "$arg" in
    --play) lists+=("$here/packages.txt"); set_given=1 ;;
    --test) lists+=("$here/packages.txt" "$here/packages-test.txt"); set_given=1 ;;
    -*) echo "install-deps.sh: unknown option $arg (--play, --test, or lists of packages)" >&2; exit 2 ;;
    *) lists+=("$arg") ;;
  esac
done
[ ${#lists[@]} -eq 0 ] && [ -z "$set_given" ] && lists=("$here/packages.txt" "$here/packages-test.txt")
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
# On a fresh machine apt is often busy at first (its automatic updates): wait for its lock.
apt_lock=(-o DPkg::Lock::Timeout=300)
$SUDO apt-get "${apt_lock[@]}" update -q || true
$SUDO apt-get "${apt_lock[@]}" install -y -q --no-install-recommends "${missing[@]}"
