#!/usr/bin/env bash
# Builds the engine and runs every test, in a normal build and in an
# AddressSanitizer + UndefinedBehaviorSanitizer build. The builds run as many
# jobs as CMAKE_BUILD_PARALLEL_LEVEL says and the tests as many as
# CTEST_PARALLEL_LEVEL says; either unset, as many as the machine has cores.
set -euo pipefail
cd "$(dirname "$0")/.."
cores=$(nproc 2>/dev/null || echo 4)
build_jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$cores}
test_jobs=${CTEST_PARALLEL_LEVEL:-$cores}

# ctest pads each test's line with dots to the longest test name, which makes the
# whole run's output megabytes long: it goes to a file in the build folder, and
# only the summary and the whole output of every failing test are printed.
run_tests() {
  local dir=$1 title=$2 log=$1/test-output.log status=0
  ctest --test-dir "$dir" --output-on-failure -j "$test_jobs" >"$log" 2>&1 || status=$?
  echo
  echo "=== tests of the $title build ($dir)"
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

# Answers 2 when the build fails, and the tests' status otherwise.
run_build() {
  local dir=$1 title=$2; shift 2
  echo "=== the $title build ($dir)"
  if ! cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" ||
    ! cmake --build "$dir" -j "$build_jobs"; then
    return 2
  fi
  run_tests "$dir" "$title"
}

status=0
run_build build normal || status=$?
if ((status == 2)); then
  echo
  echo "=== the sanitizer build does not run, since the normal build failed"
  exit 2
elif ((status != 0)); then
  echo
  echo "=== the sanitizer build does not run, since tests of the normal build failed"
  exit 1
fi
echo
# The shipped library carries its own C++ runtime, whose thread-local data
# lives in dynamic TLS; once a test has unloaded the library, the leak
# checker's walk of that TLS can reach the unmapped block and crash. Not
# scanning TLS can only report more leaks, never hide one.
ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=use_tls=0:print_suppressions=0 UBSAN_OPTIONS=print_stacktrace=1 \
  run_build build-sanitize sanitizer -DTAVREL_SANITIZE=ON -DTAVREL_BENCHMARKS=OFF
