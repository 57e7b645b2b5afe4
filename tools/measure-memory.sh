#!/usr/bin/env bash
# Peak memory of the flight computer flying the simulator over full data:
# 2000 waypoints and 800 airspace areas of 399 points, generated here in the
# waypoint and airspace file formats the program reads, loaded at start from
# a temporary data root. For comparison the same flight over the bundled
# demo data is measured first. Not part of CI (it takes a few minutes).
#
#   tools/measure-memory.sh [flight seconds, default 300] [time scale, default 10]
#
# Prints the peak resident set size of both runs (from /usr/bin/time -v) and
# where the resident memory lies near the end of each flight (from the
# program's /proc/PID/smaps: each shared library, the heap and every other
# mapping of 64 kB or more), and leaves screenshots of each flight and the
# smaps in the temporary folder it names.
set -euo pipefail
cd "$(dirname "$0")/.."
FLIGHT_SECONDS=${1:-300}
TIME_SCALE=${2:-10}
BUILD=${VANTORA_MEMORY_BUILD:-build/measure-memory}

cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORA_TESTS=OFF >/dev/null
cmake --build "$BUILD" --target vantora -j2 >/dev/null
VANTORA="$PWD/$BUILD/vantora"

# The run's files go to OUT; the data root inside it starts empty, so the
# first start seeds the demo data.
OUT=$(mktemp -d /tmp/vantora-memory.XXXXXX)
ROOT="$OUT/root"
DATA="$ROOT/My Documents/SUAsandWPs"
CONFIG="$ROOT/My Documents/Configure"
echo "files: $OUT"

# A flight: the simulator for FLIGHT_SECONDS of program time, a screenshot
# half a minute in and one at the end, the map's state, then quit.
fly() {
    local name=$1
    local script="$OUT/$name.script"
    {
        echo "wait 30"
        echo "screenshot $OUT/$name-30s.png"
        echo "wait $((FLIGHT_SECONDS - 30))"
        echo "screenshot $OUT/$name-end.png"
        echo "dump"
        echo "quit"
    } >"$script"
    /usr/bin/time -v -o "$OUT/$name.time" "$VANTORA" --root "$ROOT" --headless --simulate \
        --time-scale "$TIME_SCALE" --script "$script" >"$OUT/$name.out" 2>"$OUT/$name.err" &
    local timer=$! pid=""
    # The program's mappings every half second; the last copy is the flight's end.
    while kill -0 "$timer" 2>/dev/null; do
        [ -n "$pid" ] || pid=$(pgrep -P "$timer" -x vantora || true)
        if [ -n "$pid" ] && cp "/proc/$pid/smaps" "$OUT/$name.smaps.new" 2>/dev/null; then
            mv "$OUT/$name.smaps.new" "$OUT/$name.smaps"
        fi
        sleep 0.5
    done
    wait "$timer" || true
    local peak
    peak=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$OUT/$name.time")
    local map
    map=$(grep -o '"map":{[^}]*}' "$OUT/$name.out" | tail -1 || true)
    awk -v n="$name" -v k="$peak" -v m="$map" 'BEGIN { printf "%-5s peak RSS %s kB (%.1f MB)  %s\n", n, k, k / 1024, m }'
    [ ! -f "$OUT/$name.smaps" ] || resident "$OUT/$name.smaps"
}

# Resident kB of a smaps file by mapping: shared libraries by name, named
# regions ([heap], [stack]), anonymous mappings by their size (thread stacks
# reserve 8 MB, thread malloc arenas up to 64 MB), the rest summed.
resident() {
    awk '/^[0-9a-f]+-[0-9a-f]+ / { perms = $2; n = split($6, p, "/"); name = $6 ~ /^\[/ ? $6 : p[n]; next }
         /^Size:/ { kind = name == "" ? sprintf("anonymous %s %d kB", perms, $2) : name }
         /^Rss:/ { rss[kind] += $2; total += $2 }
         END {
             for (k in rss) if (rss[k] >= 64) printf "    %6d kB  %s\n", rss[k], k | "sort -rn"; else rest += rss[k]
             close("sort -rn")
             printf "    %6d kB  the rest\n    %6d kB  total\n", rest, total
         }' "$1"
}

# 1. The demo flight. The first start on an empty root seeds the demo data
#    and writes the configuration files at the end.
fly demo

# 2. Full data in place of the demo files.
if [ ! -f "$CONFIG/ConfigFile.dat" ] || [ ! -d "$DATA" ]; then
    echo "the first start wrote no configuration or seeded no demo data; see $OUT/demo.err" >&2
    exit 1
fi
rm -f "$DATA"/*
awk 'function dms(v, pos, neg, w,   h, d, m, s, t) {
         h = v < 0 ? neg : pos; v = v < 0 ? -v : v
         t = int(v * 3600 + 0.5); d = int(t / 3600); m = int((t % 3600) / 60); s = t % 60
         return sprintf("%0" w "d:%02d:%02d%s", d, m, s, h)
     }
     BEGIN {
         print "** 2000 generated waypoints around 52N 10E"
         split("T TL TAL T TL L T TA", kinds, " ")
         for (i = 0; i < 2000; i++) {
             lat = 51.0 + (i % 50) * 0.04 + (i % 7) * 0.003
             lon = 8.5 + int(i / 50) * 0.075 + (i % 11) * 0.002
             printf "%d,%s,%s,%dM,%s,Point %04d,Generated waypoint number %d\r\n", i + 1,
                 dms(lat, "N", "S", 2), dms(lon, "E", "W", 3), 50 + i % 400, kinds[i % 8 + 1], i + 1, i + 1
         }
     }' >"$DATA/Full.dat"
awk 'function dms(v, pos, neg, w,   h, d, m, s, t) {
         h = v < 0 ? neg : pos; v = v < 0 ? -v : v
         t = int(v * 3600 + 0.5); d = int(t / 3600); m = int((t % 3600) / 60); s = t % 60
         return sprintf("%s%0" w "d%02d%02d", h, d, m, s)
     }
     BEGIN {
         print "INCLUDE=YES"
         for (a = 0; a < 800; a++) {
             clat = 51.0 + (a % 40) * 0.05; clon = 8.5 + int(a / 40) * 0.15
             r = 0.03 + (a % 9) * 0.01
             print "#"
             print "TYPE=CTA/CTR"
             print "CLASS=D"
             printf "TITLE=GENERATED AREA %03d\n", a + 1
             print "BASE=SFC"
             print "TOPS=FL95"
             for (p = 0; p < 398; p++) {
                 t = p * 6.283185307 / 398
                 pt = sprintf("%s %s", dms(clat + r * sin(t), "N", "S", 2), dms(clon + r * 1.6 * cos(t), "E", "W", 3))
                 if (p == 0) first = pt
                 print "POINT=" pt
             }
             print "POINT=" first
         }
     }' >"$DATA/Full.sua"
printf '2,\r\n\\My Documents\\SUAsandWPs\\Full.dat,\r\n\\My Documents\\SUAsandWPs\\Full.sua,\r\n' >"$CONFIG/FilesFile.dat"
fly full

echo "screenshots: $OUT/demo-30s.png $OUT/full-30s.png (and *-end.png)"
