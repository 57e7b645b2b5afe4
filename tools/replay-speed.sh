#!/usr/bin/env bash
# Replay speed beside a yardstick. Generates a CAI-302 session (GPRMC, GPRMB,
# GPGGA, GPGSA, PCAID and !w every second) in a temporary folder, then runs
# alternately, five times each:
#   - vantora replay --mode 6 --equipment 1 --final on it (parser and the
#     new-data cycle, end to end, output discarded);
#   - a plain pass over the same file that only checks each line's checksum
#     (tools/replay-speed/stream.c, built here with -O2).
# Prints the best MB/s of each and their ratio, so the figure holds on a noisy
# machine. Not part of CI.
#
#   tools/replay-speed.sh [megabytes, default 150]
#
# VANTORA_SPEED_BUILD names the Release build folder (default build/rel).
set -euo pipefail
cd "$(dirname "$0")/.."
MEGABYTES=${1:-150}
BUILD=${VANTORA_SPEED_BUILD:-build/rel}
RUNS=5

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD" --target vantora -j2 >/dev/null
VANTORA="$PWD/$BUILD/vantora"

OUT=$(mktemp -d /tmp/vantora-speed.XXXXXX)
trap 'rm -rf "$OUT"' EXIT
cc -O2 -o "$OUT/stream" tools/replay-speed/stream.c
STREAM="$OUT/cai302.log"
"$OUT/stream" generate "$STREAM" "$MEGABYTES"
BYTES=$(stat -c %s "$STREAM")
echo "stream: $BYTES bytes, $("$OUT/stream" scan "$STREAM")"
echo "replay's final state: $("$VANTORA" replay --mode 6 --equipment 1 --final "$STREAM" | head -c 400)"

# Wall time of one command in microseconds.
micros() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null
    local end=$EPOCHREALTIME
    echo $(( (${end/./} - ${start/./}) ))
}

best_replay=0
best_scan=0
for ((i = 0; i < RUNS; ++i)); do
    t=$(micros "$VANTORA" replay --mode 6 --equipment 1 --final "$STREAM")
    if ((best_replay == 0 || t < best_replay)); then best_replay=$t; fi
    t=$(micros "$OUT/stream" scan "$STREAM")
    if ((best_scan == 0 || t < best_scan)); then best_scan=$t; fi
done

awk -v b="$BYTES" -v r="$best_replay" -v s="$best_scan" 'BEGIN {
    printf "replay     %7.1f MB/s  (%.3f s)\n", b / r, r / 1e6
    printf "byte-scan  %7.1f MB/s  (%.3f s)\n", b / s, s / 1e6
    printf "replay / byte-scan  %.2f\n", s / r
}'
