#!/usr/bin/env bash
# Peak memory and time of oblegstat on a folder of a few huge report pages.
#
# Usage: bench/huge_bench.sh [HUGE] [REPEATS] [LARGE] [SEED]
#   HUGE     reports made huge (default 3)
#   REPEATS  how many times each huge report's combat log is repeated
#            (default 100: about 50 MB a page)
#   LARGE    usual large reports beside them (default 21)
#   SEED     generator seed (default 5)
# Environment:
#   BUILD_DIR   build tree holding bin/oblegstat and bin/generate_reports
#               (default: <repo>/build)
#   BENCH_TMP   where the scratch folder goes (default: $TMPDIR or /tmp)
#   KEEP        a folder to copy the finished run folder to (for a diff)
#   KEEP_WORK   when set, the scratch folder is left in place
#
# A huge report is a generated large siege whose log (its rounds, from the
# first round's mark to the end of the log's list) is repeated: the page stays a valid
# report, its fighters and outcome are those of the siege, and every output
# of the siege grows with it. Runs with as many threads as OBLEGSTAT_THREADS
# says (one per core when unset) and prints the time, the peak memory and the
# load average at the start.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
huge="${1:-3}"
repeats="${2:-100}"
large="${3:-21}"
seed="${4:-5}"

analyzer="$build_dir/bin/oblegstat"
generator="$build_dir/bin/generate_reports"

die() { echo "huge_bench: $*" >&2; exit 1; }

for value in "$huge" "$repeats" "$large" "$seed"; do
  [[ "$value" =~ ^[0-9]+$ ]] || die "arguments are non-negative integers, got '$value'"
done
[[ -x "$analyzer" ]] || die "missing $analyzer (build first: scripts/build)"
[[ -x "$generator" ]] || die "missing $generator (build first: scripts/build)"
[[ -x /usr/bin/time ]] || die "needs /usr/bin/time for the peak memory"

work="$(mktemp -d "${BENCH_TMP:-${TMPDIR:-/tmp}}/oblegstat_huge.XXXXXX")"
cleanup() { [[ -n "${KEEP_WORK:-}" ]] || rm -rf -- "$work"; }
trap cleanup EXIT
trap 'exit 130' INT TERM

corpus="$work/corpus"
total=$((huge + large))
"$generator" "$corpus" "$total" --large --seed "$seed" >/dev/null
for ((i = 1; i <= huge; ++i)); do
  page="$corpus/$i.htm"
  first="$(grep -n -m1 '<div class="runda">' "$page" | cut -d: -f1)"
  # The log's list ends at the first "</ul></div>" after its first round.
  result="$(tail -n +"$first" "$page" | grep -n -m1 '^</ul></div>' | cut -d: -f1)"
  [[ -n "$result" ]] && result=$((first + result - 1))
  [[ -n "$first" && -n "$result" ]] || die "no combat log found in $page"
  {
    head -n $((first - 1)) "$page"
    for ((r = 0; r < repeats; ++r)); do sed -n "${first},$((result - 1))p" "$page"; done
    tail -n +"$result" "$page"
  } >"$work/huge.htm"
  mv -- "$work/huge.htm" "$page"
done

echo "Threads: ${OBLEGSTAT_THREADS:-one per core ($(nproc))}; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "Folder: $huge huge and $large large reports, $(du -sm "$corpus" | cut -f1) MB"
sync
/usr/bin/time -f '%e s, %M KB peak, %U s user, %S s system' -o "$work/rusage" \
  "$analyzer" t1 nc o1 o2 o3 "$corpus" </dev/null >"$work/console.txt" 2>&1 ||
  { tail -n 20 "$work/console.txt" >&2; die "oblegstat failed"; }
echo "Output: $(du -sm "$corpus" | cut -f1) MB"
echo "Run: $(tail -n 1 "$work/rusage")"
if [[ -n "${KEEP:-}" ]]; then
  rm -rf -- "$KEEP"
  cp -r -- "$corpus" "$KEEP"
fi
