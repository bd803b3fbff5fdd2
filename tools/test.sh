#!/usr/bin/env bash
# Sets up everything and runs every test suite: C++ (ctest), engine/data/model (node:test),
# the page in Chromium (playwright-core), and the real launcher under Xvfb.
# Every suite runs even when an earlier one fails; the exit status is non-zero if any failed.
set -uo pipefail
cd "$(dirname "$0")/.."

tools/setup-deps.sh || exit 1
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DBRIMLE_BUILD_TESTS=ON >/dev/null || exit 1
cmake --build build -j"$(nproc)" || exit 1

failed=()
has_tests() { [ -n "$(find "$1" -name '*.test.js' -print -quit 2>/dev/null)" ]; }

echo "== C++ tests"
# -noreset: Xvfb otherwise resets whenever its last client leaves, and a launcher or window probe
# that connects during the reset finds no display.
# Under Xvfb: the GTK backend's event-loop test opens a real window.
(cd build && xvfb-run -a -s '-noreset -screen 0 1920x1080x24' ctest --output-on-failure) || failed+=(cpp)

for suite in node browser; do
  if has_tests "tests/$suite"; then
    echo "== $suite tests"
    node --test --test-concurrency=1 "tests/$suite" || failed+=("$suite")
  fi
done

if has_tests tests/e2e; then
  # Each test's launcher gets a session bus of its own (tests/helpers/launcher.js), so a copy left
  # running elsewhere on the machine is never taken for this one.
  echo "== end-to-end tests (launcher under Xvfb)"
  xvfb-run -a -s '-noreset -screen 0 1920x1080x24' node --test --test-concurrency=1 tests/e2e || failed+=(e2e)
fi

# The .deb as a player installs it: built and validated, then installed into this machine, started
# under Xvfb and removed (tests/package skips itself unless run as root).
echo "== Debian package (build, validators, install, start, remove)"
(packaging/deb/build.sh >/dev/null &&
  xvfb-run -a -s '-noreset -screen 0 1920x1080x24' node --test --test-concurrency=1 tests/package) || failed+=(package)

if [ ${#failed[@]} -gt 0 ]; then
  echo "FAILED suites: ${failed[*]}"
  exit 1
fi
echo "all suites passed"
