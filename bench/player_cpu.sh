#!/usr/bin/env bash
# Processor time of oblegplay while it plays a large generated siege for 10
# seconds on a virtual X server (Xvfb), as a share of one core.
#
# Usage: bench/player_cpu.sh [SECONDS] [STYLE] [SPEED_KEY]
# SPEED_KEY: 1-7 for x0.5 ... x32 (default 2, x1).
# Environment: BUILD_DIR (default <repo>/build); SEED, the generator seed of the
# large siege (default 3: 49 fighters; 16 gives 82 fighters and 5,298 events).
set -euo pipefail

root="$(cd "$(dirname "$0")/.." && pwd)"
build_dir="${BUILD_DIR:-$root/build}"
seconds="${1:-10}"
style="${2:-3}"
speed_key="${3:-2}"
work="$(mktemp -d)"
xvfb_pid=""
player_pid=""
cleanup() {
  [ -n "$player_pid" ] && kill "$player_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$work/raporty"
"$build_dir/bin/generate_reports" "$work/raporty" 1 --seed "${SEED:-3}" --large > /dev/null
(cd "$build_dir/bin" && ./oblegstat t1 nc o1 o2 o3 "$work/raporty" > /dev/null)
replay="$(ls "$work"/raporty/graficzne_raporty/*.zrd | head -1)"
fighters="$(grep -c '^1;' "$replay")"
events="$(grep -c '^2;' "$replay")"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" 2> /dev/null &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -1 "$work/display")"

"$build_dir/bin/oblegplay" "$replay" > "$work/out.txt" 2>&1 &
player_pid=$!
window="$(timeout 30 xdotool search --sync --onlyvisible --class oblegplay | head -1)"
xdotool windowfocus --sync "$window"
for _ in $(seq 100); do grep -q '? ' "$work/out.txt" && break; sleep 0.1; done
xdotool type "$style"
xdotool key Return
for _ in $(seq 100); do grep -q 'Wczytywanie grafiki' "$work/out.txt" && break; sleep 0.1; done
sleep 0.3
xdotool key space  # ends the wait after loading and starts playback
xdotool key "$speed_key"

ticks() { awk '{print $14 + $15}' "/proc/$player_pid/stat"; }
hz="$(getconf CLK_TCK)"
before="$(ticks)"
start="$(date +%s.%N)"
sleep "$seconds"
after="$(ticks)"
end="$(date +%s.%N)"
xdotool key Escape
sleep 0.3
xdotool key q
wait "$player_pid" || true
player_pid=""

awk -v b="$before" -v a="$after" -v hz="$hz" -v s="$start" -v e="$end" \
    -v f="$fighters" -v n="$events" -v st="$style" -v k="$speed_key" 'BEGIN {
  cpu = (a - b) / hz; wall = e - s;
  printf "siege: %d fighters, %d events; style %d, speed key %d\n", f, n, st, k;
  printf "playback: %.1f s wall, %.2f s processor time = %.1f%% of one core\n",
         wall, cpu, 100 * cpu / wall }'
