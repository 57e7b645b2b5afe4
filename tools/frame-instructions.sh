#!/usr/bin/env bash
# Instructions per map frame, counted by callgrind on bench_MapFrame: one line
# per case, "<case> <instructions per frame>". Builds a Release tree with the
# benchmarks in build/rel (or $VANTORA_REL_BUILD) first.
# Usage: tools/frame-instructions.sh [frames per case, default 2]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VANTORA_REL_BUILD:-$root/build/rel}
frames=${1:-2}
command -v valgrind >/dev/null || { echo "valgrind is not installed" >&2; exit 2; }
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVANTORA_BENCH=ON -DVANTORA_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target bench_MapFrame >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for entry in BM_FullFrameNorthUp:full-north-up BM_FullFrameTrackUp:full-track-up \
             BM_DemoFrame:demo BM_OffscreenFrame:offscreen; do
  bench=${entry%%:*} name=${entry#*:}
  VANTORA_BENCH_FRAMES=$frames valgrind --tool=callgrind --callgrind-out-file="$work/$name.out" \
    --toggle-collect='*MeasuredFrame*' \
    "$build/bench/bench_MapFrame" --benchmark_filter="^$bench(/|\$)" >"$work/$name.log" 2>&1 ||
    { cat "$work/$name.log" >&2; exit 1; }
  total=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$work/$name.out")
  echo "$name $((total / frames))"
done
