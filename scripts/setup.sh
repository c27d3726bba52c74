#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing.
#   scripts/setup.sh play   what building and playing needs
#   scripts/setup.sh test   that, plus what the tests and benchmarks need
#   scripts/setup.sh windows  what building the game for Windows and testing it under wine
#                             (on a private Xvfb display) needs
#   scripts/setup.sh web    what building the game for the browser with emscripten, serving
#                           it on this machine and testing it under node and in Chromium needs
#   scripts/setup.sh fuzz   what building and running the fuzz targets needs
#   scripts/setup.sh package  what building and playing needs, and dpkg-dev for the
#                             Debian package
set -euo pipefail

play_packages=(cmake g++ make ninja-build pkgconf qt6-base-dev qt6-translations-l10n fonts-liberation
  libboost-math-dev libfmt-dev libfast-float-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libxtst-dev xvfb xdotool x11-utils imagemagick
  appstream desktop-file-utils python3 openbox xclip ccache clang-format libreoffice-calc-nogui
  orca speech-dispatcher espeak-ng dbus-daemon dbus-bin)
windows_packages=(cmake make ninja-build g++-mingw-w64-x86-64-posix wine64 googletest locales libboost-math-dev
  libfmt-dev libfast-float-dev xvfb icoutils nsis xdotool x11-utils imagemagick python3 xclip
  fonts-wine ccache)
fuzz_packages=(cmake make clang-14 libclang-rt-14-dev libboost-math-dev libfmt-dev
  libfast-float-dev)
# emscripten brings node and its own prebuilt system libraries, kept where Debian puts them;
# Chromium runs the browser tests, driven by puppeteer-core from npm (below); python3 serves
# the page (scripts/serve-web.py); g++ builds the Linux program that the browser's champions
# table is compared with.
web_packages=(cmake make ninja-build emscripten googletest libboost-math-dev libfmt-dev libfast-float-dev
  ccache chromium python3 g++)

# The page's faces, Liberation's, cut down and made WOFF2 by fontTools (cmake/WebFonts.cmake).
web_packages+=(fonts-liberation2 python3-fonttools python3-brotli)

case "${1:-play}" in
  windows) wanted=("${windows_packages[@]}") ;;
  fuzz) wanted=("${fuzz_packages[@]}") ;;
  web) wanted=("${web_packages[@]}") ;;
  test) wanted=("${play_packages[@]}" "${test_packages[@]}") ;;
  package) wanted=("${play_packages[@]}" dpkg-dev) ;;
  *) wanted=("${play_packages[@]}") ;;
esac

# The browser tests' driver, as tests/web/package-lock.json pins it, into tests/web; its
# browser is Debian's, so it downloads none of its own.
install_browser_driver() {
  local folder
  folder=$(cd "$(dirname "$0")/../tests/web" && pwd)
  [ "$folder/node_modules/.installed" -nt "$folder/package-lock.json" ] && return
  (cd "$folder" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
  touch "$folder/node_modules/.installed"
}
if [ "${1:-play}" = web ] && ! command -v npm >/dev/null; then
  wanted+=(npm)
fi

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -eq 0 ]; then
  if [ "${1:-play}" = web ]; then
    install_browser_driver
  fi
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
if [ "${1:-play}" = web ]; then
  install_browser_driver
fi
