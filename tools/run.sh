#!/usr/bin/env bash
# Sets up what is missing, builds the calculator and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
exec build/brimle-calculator
