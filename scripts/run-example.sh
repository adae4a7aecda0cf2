#!/usr/bin/env bash
# Installs what a fresh machine lacks, builds the engine library and the host
# program, and runs the host program on an example script, printing each
# statement and then what it prints, or with the host program's own options
# (such as --play AI2,AI3,AI0 for a game between computer players):
#   bash scripts/run-example.sh [examples/NAME.lingo | OPTIONS...]
# The build runs as many jobs as CMAKE_BUILD_PARALLEL_LEVEL says, or else as
# many as the machine has cores.
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -gt 0 && $1 == --* ]]; then
  arguments=("$@")
else
  arguments=(--transcript "${1:-examples/tour.lingo}")
fi

# The same tools and libraries as the CI's.
packages=(cmake ninja-build g++ libboost-dev libgtest-dev libgmock-dev libbenchmark-dev)
missing=()
for package in "${packages[@]}"; do
  dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo=sudo
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --target tavrel-host -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 4)}"
mkdir -p build/example
exec build/hostprogram/tavrel-host --dir build/example "${arguments[@]}"
