#!/usr/bin/env bash
# Frame costs of the browser build beside the desktop's, script by script: the desktop program
# (release, one core) and the browser build in headless Chromium (scripts/web-run --step-times,
# the worker's time in each frame), each run three times, the median kept. Prints per script the
# frames, the desktop's CPU time per frame, the browser's mean, median and 99th percentile, and
# the ratio of the means.
#   bench/web/frames.sh            (after a release build and scripts/web-build)
set -euo pipefail
cd "$(dirname "$0")/../.."
core="${CRAYONBOX_BENCH_CORE:-2}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
run() {  # name screen script options...
  local name=$1 screen=$2 script=$3
  shift 3
  local natives=() webs=()
  for i in 1 2 3; do
    rm -rf "$tmp/d"
    /usr/bin/time -f "%U %S" -o "$tmp/time" taskset -c "$core" build/release/crayonbox --headless --screen "$screen" \
      --seed 7 --data-dir "$tmp/d" --script "$script" --trace "$tmp/n.jsonl" --capture-dir "$tmp/cn" "$@" >/dev/null 2>&1
    natives+=("$(awk '{print $1 + $2}' "$tmp/time")")
    node web/tools/web-run.mjs --screen "$screen" --seed 7 --script "$script" --trace "$tmp/w.jsonl" --capture-dir "$tmp/cw" \
      --step-times "$tmp/steps$i" "$@" >/dev/null 2>&1
    webs+=("$(awk '{s += $1} END {print s / 1000}' "$tmp/steps$i")")
  done
  local frames native web median
  frames=$(wc -l < "$tmp/steps1")
  native=$(printf '%s\n' "${natives[@]}" | sort -n | sed -n 2p)
  web=$(printf '%s\n' "${webs[@]}" | sort -n | sed -n 2p)
  for i in 1 2 3; do [ "$(awk '{s += $1} END {print s / 1000}' "$tmp/steps$i")" = "$web" ] && median=$i; done
  sort -n "$tmp/steps$median" > "$tmp/sorted"
  awk -v name="$name" -v screen="$screen" -v frames="$frames" -v native="$native" -v web="$web" '
    { t[NR] = $1 }
    END { printf "%-16s %-9s %5d frames  desktop %.2f ms  browser %.2f ms (p50 %.2f, p99 %.2f)  ratio %.2f\n",
          name, screen, frames, native * 1000 / frames, web * 1000 / frames, t[int(NR * 0.5)], t[int(NR * 0.99)],
          web / native }' "$tmp/sorted"
}
run home_book 540x960 tests/scripts/home_book.txt --clock 2026-12-24T12:00:00
run colouring-page 1080x1920 tests/scripts/colouring-page.txt --scene Coloring --category 0 --picture 5
run glitter-page 1080x1920 tests/scripts/glitter-page.txt --scene Coloring --category 0 --picture 5
run glow 1080x1920 tests/scripts/glow.txt --clock 2026-12-24T10:00:00
run house-walk 1080x1920 tests/scripts/house-walk.txt --clock 2030-05-01T10:00:00
