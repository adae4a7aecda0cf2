#!/usr/bin/env bash
# Installs what a fresh machine lacks, builds the engine library and the host
# program, and runs the host program on an example script, or with the host
# program's own options (such as --play AI2,AI3,AI0 for a game between
# computer players):
#   bash scripts/run-example.sh [examples/NAME.lingo | OPTIONS...]
set -euo pipefail
cd "$(dirname "$0")/.."
if [[ $# -gt 0 && $1 == --* ]]; then
  arguments=("$@")
else
  arguments=("${1:-examples/tour.lingo}")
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
cmake --build build --target tavrel-host
mkdir -p build/example
exec build/hostprogram/tavrel-host --dir build/example "${arguments[@]}"
