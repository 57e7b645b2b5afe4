#!/usr/bin/env bash
# A longer fuzzing campaign, outside CI: every fuzz target for RUNS runs
# (default 10 million) at the lowest priority, two at a time at most. Each
# starts from our seeds (fuzz/seeds/<target>) and, for the sentence and data
# readers, from pieces of the shared real files copied into the build folder
# only. Prints each target's final coverage and runs.
# Usage: tools/fuzz-campaign.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10000000}
shared=${VANTORA_SHARED_DATA:-$(cd .. && pwd)/shared/data}
CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORA_TESTS=OFF \
  -DVANTORA_FUZZ=ON -DVANTORA_SANITIZE=address >/dev/null
nice -n 19 cmake --build build/fuzz -j2

real=build/fuzz/real-seeds
rm -rf "$real" && mkdir -p "$real/FeedBytes" "$real/DataReader"
if [ -d "$shared" ]; then
  # Sentence streams: the mode byte (0: NMEA only, reads of 1..64 bytes) and
  # the first 4 kB of each log.
  for f in "$shared"/nmea/*; do
    { printf '\x00\x3f'; head -c 4096 "$f"; } >"$real/FeedBytes/$(basename "$f")"
  done
  for f in "$shared"/waypoints/* "$shared"/airspace/*; do
    { printf '\x00'; head -c 16384 "$f"; } >"$real/DataReader/$(basename "$f")"
  done
fi

for f in build/fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="build/fuzz/corpus/$name"
  mkdir -p "$corpus"
  dirs=("$corpus")
  [ -d "fuzz/seeds/${name#fuzz_}" ] && dirs+=("fuzz/seeds/${name#fuzz_}")
  [ -d "$real/${name#fuzz_}" ] && dirs+=("$real/${name#fuzz_}")
  log="build/fuzz/$name.campaign.log"
  nice -n 19 "$f" -runs="$runs" -print_final_stats=1 -artifact_prefix="build/fuzz/$name-" "${dirs[@]}" >"$log" 2>&1 &
  while [ "$(jobs -rp | wc -l)" -ge 2 ]; do sleep 5; done
done
wait
for log in build/fuzz/*.campaign.log; do
  name=$(basename "$log" .campaign.log)
  cov=$(grep -E '#[0-9]+.*cov:' "$log" | tail -n 1 | sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+).*/cov \1 ft \2/')
  units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  echo "$name: $cov, runs $units"
done
