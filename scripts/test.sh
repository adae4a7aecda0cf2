#!/usr/bin/env bash
# Builds the engine and runs every test, in a normal build and in an
# AddressSanitizer + UndefinedBehaviorSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 4)

# ctest pads each test's line with dots to the longest test name, which makes the
# whole run's output megabytes long: it goes to a file in the build folder, and
# only the summary and the whole output of every failing test are printed.
run_tests() {
  local dir=$1 log=$1/test-output.log status=0
  ctest --test-dir "$dir" --output-on-failure -j "$jobs" >"$log" 2>&1 || status=$?
  if grep -q '% tests passed, ' "$log"; then
    sed -n '/% tests passed, /,$p' "$log"
  else
    tail -n 40 "$log"
  fi
  if ((status != 0)); then
    echo
    echo "=== output of every failing test in $dir"
    awk '
      /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / {
        failing = $0 !~ / Passed +[0-9.]+ sec$/
        if (failing) { gsub(/ \.\.+/, " "); print ""; }
      }
      /^ +Start +[0-9]+: / || /^[0-9]+% tests passed, / { failing = 0 }
      failing { print }
    ' "$log"
  fi
  echo "(the whole output of these tests: $log)"
  return "$status"
}

run_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  cmake --build "$dir" -j "$jobs"
  run_tests "$dir"
}

run_build build
# The shipped library carries its own C++ runtime, whose thread-local data
# lives in dynamic TLS; once a test has unloaded the library, the leak
# checker's walk of that TLS can reach the unmapped block and crash. Not
# scanning TLS can only report more leaks, never hide one.
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=use_tls=0:print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run_build build-sanitize -DTAVREL_SANITIZE=ON -DTAVREL_BENCHMARKS=OFF
