#!/usr/bin/env bash
# The Windows tests: cross-builds the launcher and its tests with mingw-w64 (build-win/), runs each
# test program once under Wine (the window tests under Xvfb), checks the executable's PE metadata,
# runs the launcher to its "WebView2 missing" path, and installs and uninstalls the installer
# silently. Called by tools/test.sh; runs alone too. Exit status non-zero when any check fails.
set -uo pipefail
cd "$(dirname "$0")/.."

build=build-win
export WINEPREFIX="$PWD/$build/wine"  # a private Wine prefix, made once
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"  # no Mono or Gecko prompts, no menu entries
failures=()
fail() { echo "FAILED: $*"; failures+=("$1"); }
started=$(date +%s)

cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DBRIMLE_BUILD_TESTS=ON >/dev/null || exit 1
cmake --build "$build" -j"$(nproc)" --target brimle-calculator win_core_tests win_window_tests \
  message-box-answerer installer || exit 1
echo "cross-built in $(( $(date +%s) - started )) s"

# A display for Wine programs; -noreset keeps it when the last client leaves.
xvfb=(xvfb-run -a -s '-noreset -screen 0 1920x1080x24')
# Runs a command under a display of its own. Wine's server outlives its programs for a moment and
# keeps the desktop of the display it started with, so each run waits for it to end before and
# after: a program never meets a server started without a display (or with a display now gone).
under_display() {
  wineserver -w 2>/dev/null
  "${xvfb[@]}" "$@"
  local status=$?
  wineserver -w 2>/dev/null
  return $status
}

[ -d "$WINEPREFIX" ] || under_display wineboot -i >/dev/null 2>&1

echo "-- core, launcher channel and WebView2 host on fakes (a window for its client area: under Xvfb)"
under_display wine "$build/win_core_tests.exe" --gtest_brief=1 || fail win_core_tests
echo "-- windows, message loop and WIC (under Xvfb)"
under_display wine "$build/win_window_tests.exe" --gtest_brief=1 || fail win_window_tests

echo "-- PE metadata"
exe="$build/brimle-calculator.exe"
headers=$(x86_64-w64-mingw32-objdump -x "$exe")
grep -q 'Subsystem.*(Windows GUI)' <<<"$headers" || fail "GUI subsystem"
grep -q 'Magic.*020b' <<<"$headers" || fail "64-bit (PE32+)"
node tools/check-pe-resources.js "$exe" "$(node -p "require('./package.json').version")" assets/brimle-calculator.ico ||
  fail "version, icon and manifest resources"
# Only system DLLs: nothing of mingw's runtime, and no WebView2 at link time.
imports=$(grep 'DLL Name' <<<"$headers" | awk '{print tolower($3)}' | sort -u | tr '\n' ' ')
for dll in $imports; do
  case "$dll" in
    kernel32.dll|user32.dll|gdi32.dll|advapi32.dll|ole32.dll|oleaut32.dll|shell32.dll|windowscodecs.dll|msvcrt.dll|api-ms-win-*) ;;
    *) fail "imports $dll" ;;
  esac
done

echo "-- the launcher where WebView2 is missing"
# Wine gives its programs the prefix's own temporary folder, whatever TMP says here.
temp_unix=$(winepath -u "$(wine cmd /c 'echo %TEMP%' 2>/dev/null | tr -d '\r')" 2>/dev/null)
rm -rf "$temp_unix/brimle_calculator"
answer_log=$(mktemp)
(
  under_display bash -c '
    wine "$1/message-box-answerer.exe" 60 >"$2" &
    answerer=$!
    wine "$1/brimle-calculator.exe" 2>"$2.err"
    echo "$?" >"$2.status"
    wait "$answerer"' _ "$build" "$answer_log"
)
status=$(cat "$answer_log.status")
[ "$status" != 0 ] || fail "launcher exit status is 0 without WebView2"
grep -q '^Failed to create WebView: WebView2Loader.dll' "$answer_log.err" || fail "standard error: $(cat "$answer_log.err")"
grep -q '砾晶计算器无法启动' "$answer_log" || fail "message box: $(cat "$answer_log")"
grep -q 'Failed to create WebView' "$answer_log" || fail "message box reason: $(cat "$answer_log")"
# A failed start keeps its page file for the next start's clean-up: one page, whole, nothing else.
pages=$(find "$temp_unix/brimle_calculator" -type f 2>/dev/null | sed "s|$temp_unix/||" | tr '\n' ' ')
[[ "$pages" =~ ^brimle_calculator/app_[0-9]+\.html\ $ ]] || fail "page folder after a failed start: '$pages'"
[ -z "$pages" ] || cmp -s "$temp_unix/${pages% }" "$build/page/index.html" || fail "the page file is not the page"
echo "launcher: exit $status; $(head -c 300 "$answer_log.err")"
rm -rf "$temp_unix/brimle_calculator" "$answer_log" "$answer_log.err" "$answer_log.status"

echo "-- the installer, silently"
setup=$(ls "$build"/brimle-calculator-*-setup.exe)
wine "$setup" /S || fail "install exit status"
programs_win=$(wine cmd /c 'echo %LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
programs=$(winepath -u "$programs_win\\Programs\\brimle-calculator" 2>/dev/null)
[ -f "$programs/brimle-calculator.exe" ] || fail "installed program in $programs"
cmp -s "$programs/brimle-calculator.exe" "$exe" || fail "installed program differs"
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\brimle-calculator' /v DisplayVersion \
  >/dev/null 2>&1 || fail "uninstall entry"
startmenu=$(winepath -u "$(wine cmd /c 'echo %APPDATA%' 2>/dev/null | tr -d '\r')\\Microsoft\\Windows\\Start Menu\\Programs" 2>/dev/null)
[ -f "$startmenu/砾晶计算器.lnk" ] || fail "Start menu entry"
wine "$programs/uninstall.exe" /S || fail "uninstall exit status"
wineserver -w  # the uninstaller finishes from a copy of itself
[ ! -e "$programs/brimle-calculator.exe" ] || fail "program left after uninstall"
[ ! -e "$startmenu/砾晶计算器.lnk" ] || fail "Start menu entry left after uninstall"
wine reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\brimle-calculator' >/dev/null 2>&1 &&
  fail "uninstall entry left"
wineserver -w 2>/dev/null

echo "Windows tests took $(( $(date +%s) - started )) s"
if [ ${#failures[@]} -gt 0 ]; then
  echo "FAILED Windows checks: ${failures[*]}"
  exit 1
fi
echo "Windows tests passed"
