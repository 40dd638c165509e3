#!/usr/bin/env bash
# Frame costs of the browser build beside the desktop's, script by script, frame by frame: the
# desktop program (release, headless, pinned to one core; its main thread's CPU time in each
# frame, --frame-times, where the program has it) and the browser build in headless Chromium
# (scripts/web-run --step-times: the worker's time in each frame). Each runs three times; each
# frame's figure is the median of its runs (headless runs repeat frame for frame). Prints per
# script the 50th, 90th and 99th percentiles of both, and the median over the frames the desktop
# drew of the browser's time over the desktop's.
#   bench/web/frames.sh            (after a release build and scripts/web-build)
set -euo pipefail
cd "$(dirname "$0")/../.."
core="${CRAYONBOX_BENCH_CORE:-2}"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
perFrame=0
build/release/crayonbox --help 2>&1 | grep -q -- --frame-times && perFrame=1
run() {  # name screen script options...
  local name=$1 screen=$2 script=$3
  shift 3
  for i in 1 2 3; do
    rm -rf "$tmp/d"
    local times=()
    [ $perFrame = 1 ] && times=(--frame-times "$tmp/native$i.csv")
    /usr/bin/time -f "%U %S" -o "$tmp/time$i" taskset -c "$core" build/release/crayonbox --headless --screen "$screen" \
      --seed 7 --data-dir "$tmp/d" --script "$script" --trace "$tmp/n.jsonl" --capture-dir "$tmp/cn" "${times[@]}" "$@" \
      >/dev/null 2>&1
    node web/tools/web-run.mjs --screen "$screen" --seed 7 --script "$script" --trace "$tmp/w.jsonl" --capture-dir "$tmp/cw" \
      --step-times "$tmp/web$i" "$@" >/dev/null 2>&1
  done
  python3 - "$name" "$screen" "$tmp" $perFrame <<'PY'
import csv, statistics, sys
name, screen, tmp, per_frame = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == '1'
def frames(runs):
    n = min(len(r) for r in runs)
    return [statistics.median(r[i] for r in runs) for i in range(n)]
def pct(v, p):
    s = sorted(v)
    return s[int(len(s) * p)]
web = frames([[float(x) for x in open(f'{tmp}/web{i}').read().split()] for i in (1, 2, 3)])
line = f'{name:16} {screen:9} {len(web):5} frames  browser {pct(web, .5):.2f} / {pct(web, .9):.1f} / {pct(web, .99):.0f} ms'
if per_frame:
    native = frames([[int(row['thread_us']) / 1000 for row in csv.DictReader(open(f'{tmp}/native{i}.csv'))] for i in (1, 2, 3)])
    drawn = [w / d for w, d in zip(web, native) if d >= 0.3]
    line += (f'  desktop {pct(native, .5):.2f} / {pct(native, .9):.1f} / {pct(native, .99):.0f} ms'
             f'  p50 {pct(web, .5) / pct(native, .5):.2f}x  frame by frame {statistics.median(drawn):.2f}x')
else:
    cpu = statistics.median(sum(map(float, open(f'{tmp}/time{i}').read().split())) for i in (1, 2, 3))
    line += f'  desktop mean {cpu * 1000 / len(web):.2f} ms (no --frame-times in this program)'
print(line)
PY
}
run home_book 540x960 tests/scripts/home_book.txt --clock 2026-12-24T12:00:00
run colouring-page 1080x1920 tests/scripts/colouring-page.txt --scene Coloring --category 0 --picture 5
run glitter-page 1080x1920 tests/scripts/glitter-page.txt --scene Coloring --category 0 --picture 5
run glow 1080x1920 tests/scripts/glow.txt --clock 2026-12-24T10:00:00
run house-walk 1080x1920 tests/scripts/house-walk.txt --clock 2030-05-01T10:00:00
