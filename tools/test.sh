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

# Test files of these suites share no state (each has its own temporary folders, its own browser
# profile and page server on a free port), so two run at once, one per core. The browser tests
# read the page the build above has just assembled instead of assembling it once per file.
# The optimiser's tests give its search worker a bounded time to find results: they run alone.
export BRIMLE_ASSEMBLED_PAGE="$PWD/build/page/index.html"
alone=(tests/browser/optimiser.test.js)
if has_tests tests/node; then
  echo "== node tests"
  node --test --test-concurrency=2 tests/node || failed+=(node)
fi
if has_tests tests/browser; then
  echo "== browser tests"
  mapfile -t together < <(find tests/browser -name '*.test.js' | sort | grep -vxF -f <(printf '%s\n' "${alone[@]}"))
  node --test --test-concurrency=2 "${together[@]}" || failed+=(browser)
  node --test --test-concurrency=1 "${alone[@]}" || failed+=("browser (alone)")
fi

if has_tests tests/e2e; then
  # Each test's launcher gets a session bus of its own (tests/helpers/launcher.js), so a copy left
  # running elsewhere on the machine is never taken for this one.
  echo "== end-to-end tests (launcher under Xvfb)"
  xvfb-run -a -s '-noreset -screen 0 1920x1080x24' node --test --test-concurrency=1 tests/e2e || failed+=(e2e)
fi

echo "== Windows tests (cross-built, under Wine)"
tools/test-windows.sh || failed+=(windows)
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
