#!/usr/bin/env bash
# Whole-program benchmark of oblegstat on a generated corpus of large sieges.
#
# Usage: bench/run_bench.sh [N] [SEED]
#   N     reports in the smaller corpus (default 150); the larger one has 2N
#   SEED  generator seed (default 1)
# Environment:
#   CORPUS      the corpus's shape (default large):
#                 large  30-46 fighters a side, 15-30 rounds, UTF-8 pages
#                        (about 0.5 MB a page)
#                 wide   60 fighters a side, 30 rounds, pages saved in turn in
#                        UTF-8, Windows-1250 and ISO-8859-2 (about 0.9 MB a page)
#   BUILD_DIR   build tree holding bin/oblegstat and bin/generate_reports
#               (default: <repo>/build)
#   BENCH_TMP   where the scratch folders go (default: $TMPDIR or /tmp)
#   REPEAT      runs per corpus size; the fastest counts (default 1)
#   WORDS       more option words for every run, e.g. WORDS=bk to leave the
#               chronicle out (by default each run records its war into
#               BENCH_TMP's scratch folder's chronicle and writes its pages)
#
# Prints reports per second, MB of reports per second, peak memory, the floor
# ratio (run time / time of `cp -r` of the finished folder: the reports plus
# every output, i.e. the bytes that must be written at least once), the time
# of the same run on one thread (OBLEGSTAT_THREADS=1) with the speed-up over
# it, and the scaling ratio time(2N) / time(N). The runs use as many threads
# as OBLEGSTAT_THREADS says, or one per core when it is unset.
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
count="${1:-150}"
seed="${2:-1}"
repeat="${REPEAT:-1}"
corpus_kind="${CORPUS:-large}"

analyzer="$build_dir/bin/oblegstat"
generator="$build_dir/bin/generate_reports"

die() { echo "run_bench: $*" >&2; exit 1; }

[[ "$count" =~ ^[1-9][0-9]*$ ]] || die "N must be a positive integer, got '$count'"
[[ "$seed" =~ ^[0-9]+$ ]] || die "SEED must be a non-negative integer, got '$seed'"
[[ "$repeat" =~ ^[1-9][0-9]*$ ]] || die "REPEAT must be a positive integer, got '$repeat'"
case "$corpus_kind" in
  large) shape=(--large) ;;
  wide) shape=(--large --fighters 60 --rounds 30 --mixed) ;;
  *) die "CORPUS must be large or wide, got '$corpus_kind'" ;;
esac
[[ -x "$analyzer" ]] || die "missing $analyzer (build first: scripts/build)"
[[ -x "$generator" ]] || die "missing $generator (build first: scripts/build)"

time_tool=""
if [[ -x /usr/bin/time ]] && /usr/bin/time -f '%M' true >/dev/null 2>&1; then
  time_tool=/usr/bin/time
fi

work="$(mktemp -d "${BENCH_TMP:-${TMPDIR:-/tmp}}/oblegstat_bench.XXXXXX")"
cleanup() { rm -rf -- "$work"; }
trap cleanup EXIT
trap 'exit 130' INT TERM

now_ns() { date +%s%N; }
# seconds between two nanosecond stamps
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", (b - a) / 1e9 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "n/a" }'; }
bytes_of() { du -sb -- "$1" | awk '{ print $1 }'; }
megabytes() { awk -v b="$1" 'BEGIN { printf "%.1f", b / 1048576 }'; }

# The larger corpus is generated once; the smaller one is its first N files.
corpus_big="$work/corpus_2n"
corpus_small="$work/corpus_n"
double=$((count * 2))
echo "Generating $double $corpus_kind reports (seed $seed)..."
echo "Threads: ${OBLEGSTAT_THREADS:-one per core ($(nproc))}; load average: $(cut -d' ' -f1-3 /proc/loadavg)"
"$generator" "$corpus_big" "$double" "${shape[@]}" --seed "$seed" >/dev/null
mkdir -p "$corpus_small"
for ((i = 1; i <= count; ++i)); do
  [[ -f "$corpus_big/$i.htm" ]] || die "generator did not write $corpus_big/$i.htm"
  cp -- "$corpus_big/$i.htm" "$corpus_small/"
done

# Runs the analyzer once on a fresh copy of a corpus, with THREADS threads
# when given. Sets run_seconds, run_peak_kb (empty when unknown) and
# run_folder (the finished folder).
analyse() {
  local corpus="$1" tag="$2" threads="${3:-}"
  local setting=()
  [[ -n "$threads" ]] && setting=(env "OBLEGSTAT_THREADS=$threads")
  run_folder="$work/run_$tag"
  rm -rf -- "$run_folder"
  cp -r -- "$corpus" "$run_folder"
  sync
  local start end status=0 rusage="$work/rusage_$tag"
  start="$(now_ns)"
  if [[ -n "$time_tool" ]]; then
    (cd "$work" && "${setting[@]}" "$time_tool" -f '%M %U %S' -o "$rusage" \
      "$analyzer" t1 nc o1 o2 o3 ${WORDS:-} "$run_folder" </dev/null >"$work/console_$tag.txt" 2>&1) ||
      status=$?
  else
    (cd "$work" && "${setting[@]}" "$analyzer" t1 nc o1 o2 o3 ${WORDS:-} "$run_folder" </dev/null \
      >"$work/console_$tag.txt" 2>&1) || status=$?
  fi
  end="$(now_ns)"
  if ((status != 0)); then
    tail -n 20 "$work/console_$tag.txt" >&2 || true
    die "oblegstat ended with exit code $status on $tag"
  fi
  run_seconds="$(seconds "$start" "$end")"
  run_peak_kb=""
  run_cpu=""
  if [[ -n "$time_tool" && -s "$rusage" ]]; then
    read -r run_peak_kb run_user run_system < <(tail -n 1 "$rusage")
    run_cpu="$run_user s user, $run_system s system"
  fi
}

# The fastest of REPEAT runs (with its CPU times); the peak memory is the
# largest seen.
measure() {
  local corpus="$1" tag="$2" threads="${3:-}" best="" peak=""
  for ((r = 1; r <= repeat; ++r)); do
    analyse "$corpus" "$tag" "$threads"
    if [[ -z "$best" ]] || awk -v a="$run_seconds" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best="$run_seconds"
      best_cpu="$run_cpu"
    fi
    if [[ -n "$run_peak_kb" ]] && { [[ -z "$peak" ]] || ((run_peak_kb > peak)); }; then
      peak="$run_peak_kb"
    fi
  done
  best_seconds="$best"
  best_peak_kb="$peak"
}

# Time of copying the finished folder: the floor for a program that has to
# read the reports and write every output once. Like the analyzer's run, the
# copy is timed into the page cache, without a sync, and like the run it is
# the fastest of REPEAT copies.
copy_seconds() {
  local source="$1" target="$work/copy_floor" start end best="" secs r
  for ((r = 1; r <= repeat; ++r)); do
    rm -rf -- "$target"
    sync
    start="$(now_ns)"
    cp -r -- "$source" "$target"
    end="$(now_ns)"
    secs="$(seconds "$start" "$end")"
    if [[ -z "$best" ]] || awk -v a="$secs" -v b="$best" 'BEGIN { exit !(a < b) }'; then
      best="$secs"
    fi
  done
  rm -rf -- "$target"
  echo "$best"
}

report() {
  local label="$1" reports="$2" corpus="$3" secs="$4" peak="$5" folder="$6"
  local corpus_bytes folder_bytes floor
  corpus_bytes="$(bytes_of "$corpus")"
  folder_bytes="$(bytes_of "$folder")"
  floor="$(copy_seconds "$folder")"
  echo "$label: $reports reports, $(megabytes "$corpus_bytes") MB of reports," \
    "$(megabytes "$folder_bytes") MB finished folder"
  echo "  run time:         $secs s${best_cpu:+ ($best_cpu)}"
  echo "  reports / s:      $(ratio "$reports" "$secs")"
  echo "  MB reports / s:   $(ratio "$(megabytes "$corpus_bytes")" "$secs")"
  if [[ -n "$peak" ]]; then
    echo "  peak memory:      $(megabytes $((peak * 1024))) MB"
  else
    echo "  peak memory:      unknown (/usr/bin/time not available)"
  fi
  echo "  cp -r of folder:  $floor s"
  echo "  floor ratio:      $(ratio "$secs" "$floor")"
}

measure "$corpus_small" n
time_n="$best_seconds"
report "N" "$count" "$corpus_small" "$best_seconds" "$best_peak_kb" "$run_folder"
rm -rf -- "$run_folder"
measure "$corpus_small" n_one 1
echo "  one thread:       $best_seconds s${best_cpu:+ ($best_cpu)}, peak memory" \
  "$(megabytes $((${best_peak_kb:-0} * 1024))) MB"
echo "  speed-up:         $(ratio "$best_seconds" "$time_n")"
rm -rf -- "$run_folder"

measure "$corpus_big" 2n
time_2n="$best_seconds"
report "2N" "$double" "$corpus_big" "$best_seconds" "$best_peak_kb" "$run_folder"
rm -rf -- "$run_folder"

echo "time(2N) / time(N): $(ratio "$time_2n" "$time_n")"
