#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, ASan + UBSan) and runs every fuzz target in fuzz/.
#   tools/fuzz.sh            one million runs of each target
#   tools/fuzz.sh --short    a quick pass (./test.sh runs this)
#   tools/fuzz.sh --runs N   N runs of each target
# Each target starts from fuzz/corpus/<name>/ (and uses fuzz/<name>.dict when there is one) and
# keeps what it finds in build/fuzz/corpus/<name>/.
# A crash, leak or sanitizer report stops the script with the target's exit status; the input
# that caused it is left in build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=1000000
case "${1:-}" in
  --short) runs=20000 ;;
  --runs) runs="${2:?--runs needs a number}" ;;
  "") ;;
  *) echo "usage: tools/fuzz.sh [--short | --runs N]" >&2; exit 2 ;;
esac

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_targets

# Targets that write files every run are much faster on a memory filesystem.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
findings=build/fuzz/findings
mkdir -p "$findings"
for src in fuzz/*.cpp; do
  name="$(basename "$src" .cpp)"
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  if [ -d "fuzz/corpus/$name" ]; then cp -n "fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null || true; fi
  dict=()
  if [ -f "fuzz/$name.dict" ]; then dict=(-dict="fuzz/$name.dict"); fi
  # Targets named x_fuzz may also use the dictionary fuzz/x.dict.
  if [ -f "fuzz/${name%_fuzz}.dict" ]; then dict=(-dict="fuzz/${name%_fuzz}.dict"); fi
  echo "== $name: $runs runs"
  start=$(date +%s)
  build/fuzz/fuzz/"$name" -runs="$runs" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$findings/$name-" -print_final_stats=1 "${dict[@]}" "$corpus" \
    2>build/fuzz/"$name".log ||
    { status=$?; tail -n 60 build/fuzz/"$name".log >&2; exit "$status"; }
  grep -E "^(stat::number_of_executed_units|stat::peak_rss_mb)" build/fuzz/"$name".log || true
  echo "   done in $(( $(date +%s) - start )) s, no crash, leak or sanitizer report"
done
