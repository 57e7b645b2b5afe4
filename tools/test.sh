#!/usr/bin/env bash
# Builds and runs every test: the unit and integration tests under
# AddressSanitizer + UndefinedBehaviorSanitizer, the threaded tests under
# ThreadSanitizer, and a short run of every fuzz target.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
jobs=$(nproc)
start=$(date +%s)

echo "== AddressSanitizer + UndefinedBehaviorSanitizer build"
cmake -S . -B build/asan -DCMAKE_BUILD_TYPE=Debug -DVANTORA_SANITIZE=address -DVANTORA_WERROR=ON \
  -DVANTORA_BENCH=ON >/dev/null
cmake --build build/asan -j"$jobs"
(cd build/asan && ctest -j"$jobs" --output-on-failure --timeout 300)

echo "== ThreadSanitizer build of the threaded tests"
cmake -S . -B build/tsan -DCMAKE_BUILD_TYPE=Debug -DVANTORA_SANITIZE=thread -DVANTORA_WERROR=ON >/dev/null
threaded=$(cd build/tsan && cmake --build . --target help | sed -n 's/^\.\.\. \(threaded_[a-z]*\).*/\1/p')
if [ -n "$threaded" ]; then
  cmake --build build/tsan -j"$jobs" --target vantora $threaded
  (cd build/tsan && TSAN_OPTIONS="halt_on_error=1" ctest -j"$jobs" -L threaded --output-on-failure --timeout 300)
fi

if command -v clang++ >/dev/null; then
  echo "== libFuzzer targets, a few seconds each"
  CC=clang CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTORA_TESTS=OFF \
    -DVANTORA_FUZZ=ON -DVANTORA_SANITIZE=address >/dev/null
  # Only the fuzz targets and the libraries they read with; the rest of the
  # program is built and tested above.
  fuzzers=$(cd build/fuzz && cmake --build . --target help | sed -n 's/^\.\.\. \(fuzz_[A-Za-z0-9]*\).*/\1/p')
  cmake --build build/fuzz -j"$jobs" --target $fuzzers
  for f in build/fuzz/fuzz/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    mkdir -p "build/fuzz/corpus/$name"
    seeds=()
    [ -d "fuzz/seeds/${name#fuzz_}" ] && seeds=("fuzz/seeds/${name#fuzz_}")
    "$f" -max_total_time=5 -artifact_prefix="build/fuzz/$name-" "build/fuzz/corpus/$name" "${seeds[@]}" 2>&1 | tail -n 2
  done
fi
echo "== all tests passed in $(( $(date +%s) - start )) s"
