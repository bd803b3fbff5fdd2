#!/usr/bin/env bash
# Installs the Debian packages and npm modules the build, the calculator and the tests need.
# Idempotent: packages already present are not fetched again.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake pkg-config git
  # The launcher: GTK 3 and WebKitGTK; web content runs sandboxed in bubblewrap.
  libgtk-3-dev libwebkit2gtk-4.1-dev bubblewrap xdg-dbus-proxy
  # The page's Chinese text and the emoji on its buttons.
  fonts-noto-cjk fonts-noto-color-emoji
  # Tests: GoogleTest, Xvfb, the window probe (Xlib, and XTEST for key presses), WebKitWebDriver,
  # Chromium, and a private session bus per launcher test (one running copy per user is kept there).
  libgtest-dev googletest libx11-dev libxtst-dev procps dbus-daemon
  xvfb xauth x11-utils imagemagick
  chromium webkit2gtk-driver
  # The Windows launcher: cross-built with mingw-w64, tested under Wine, packed by NSIS.
  g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64 wine wine64 nsis
  # The Debian package: CPack finds the executables with file(1) and their library dependencies
  # with dpkg-shlibdeps; the desktop entry, the metainfo and the package are checked by validators.
  dpkg-dev file desktop-file-utils appstream lintian
  )
# Node.js comes with the machine; Debian's is the fallback where it is missing.
command -v node >/dev/null 2>&1 || PACKAGES+=(nodejs npm)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# playwright-core drives Debian's Chromium; it never downloads a browser of its own.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
if [ ! -d node_modules ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund
fi
