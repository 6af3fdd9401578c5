#!/usr/bin/env bash
# Simulated frames per second of the headless game on one core: the aim bot plays 50 levels
# through the whole loop (sabre-sim --bot aim --levels 50). Wall and CPU time of the best of a
# few runs; the wall time also counts the waits (a save folder on a disk, other programs on the
# same core), which the CPU time leaves out.
#   bench/sim_fps.sh                       # after scripts/bench has built build/release
#   SIM=build/x/sabre-sim LEVELS=20 RUNS=1 CORE=3 bench/sim_fps.sh
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

sim=${SIM:-build/release/sabre-sim}
levels=${LEVELS:-50}
runs=${RUNS:-3}
if [[ ! -x "$sim" ]]; then
  echo "sim_fps: $sim is not built (run scripts/bench, or give SIM=...)" >&2
  exit 1
fi
pin=()
if command -v taskset >/dev/null; then pin=(taskset -c "${CORE:-0}"); fi

out=$(mktemp)
trap 'rm -f "$out" "$out.time"' EXIT
best=""
bestWall=""
frames=0
for ((i = 0; i < runs; i++)); do
  TIMEFORMAT='%3U %3S %3R'
  { time "${pin[@]}" "$sim" --bot aim --levels "$levels" >"$out" 2>/dev/null; } 2>"$out.time" || {
    echo "sim_fps: the bot stopped early: $(tail -n 1 "$out")" >&2
    exit 1
  }
  cpu=$(awk '{ printf "%.3f", $1 + $2 }' "$out.time")
  wall=$(awk '{ printf "%.3f", $3 }' "$out.time")
  if [[ -z "$bestWall" ]] || awk -v a="$wall" -v b="$bestWall" 'BEGIN { exit !(a < b) }'; then bestWall=$wall; fi
  frames=$(tail -n 1 "$out" | grep -o '"frames":[0-9]*' | cut -d: -f2)
  if [[ -z "$best" ]] || awk -v a="$cpu" -v b="$best" 'BEGIN { exit !(a < b) }'; then best=$cpu; fi
done
awk -v f="$frames" -v s="$best" -v w="$bestWall" -v l="$levels" -v r="$runs" 'BEGIN {
  if (s <= 0) s = 0.001
  if (w <= 0) w = 0.001
  printf "sim_fps: --bot aim --levels %d: %d frames in %.2f s of wall time, %.2f s of CPU (best of %d, one core): %.0f frames/s of wall time (target 300000), %.0f of CPU, %.1f levels/s\n", l, f, w, s, r, f / w, f / s, l / w
}'
