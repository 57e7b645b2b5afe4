#!/usr/bin/env bash
# Builds Vantora and starts it: a window when a display exists, headless
# otherwise. Extra arguments go to the program (default: the simulator).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORA_TESTS=OFF >/dev/null
cmake --build build/release --target vantora -j"$(nproc)"
if [ $# -eq 0 ]; then set -- --simulate; fi
exec build/release/vantora "$@"
