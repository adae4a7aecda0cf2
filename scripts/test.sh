#!/usr/bin/env bash
# Builds the engine and runs every test, in a normal build and in an
# AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 4)

run_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" --output-on-failure -j "$jobs"
}

run_build build
# The shipped library carries its own C++ runtime, whose thread-local data
# lives in dynamic TLS; once a test has unloaded the library, the leak
# checker's walk of that TLS can reach the unmapped block and crash. Not
# scanning TLS can only report more leaks, never hide one.
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=use_tls=0:print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run_build build-sanitize -DTAVREL_SANITIZE=ON -DTAVREL_BENCHMARKS=OFF
