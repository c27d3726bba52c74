#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing.
#   scripts/setup.sh play   what building and playing needs
#   scripts/setup.sh test   that, plus what the tests and benchmarks need
#   scripts/setup.sh windows  what building the game for Windows and testing it under wine
#                             (on a private Xvfb display) needs
#   scripts/setup.sh fuzz   what building and running the fuzz targets needs
#   scripts/setup.sh package  what building and playing needs, and dpkg-dev for the
#                             Debian package
set -euo pipefail

play_packages=(cmake g++ make pkgconf qt6-base-dev qt6-translations-l10n fonts-liberation
  libboost-math-dev)
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libxtst-dev xvfb xdotool x11-utils imagemagick
  appstream desktop-file-utils python3 openbox xclip ccache clang-format
  orca speech-dispatcher espeak-ng dbus-daemon)
windows_packages=(cmake make g++-mingw-w64-x86-64-posix wine64 googletest locales libboost-math-dev
  xvfb icoutils nsis xdotool x11-utils imagemagick python3 xclip fonts-wine ccache)
fuzz_packages=(cmake make clang-14 libclang-rt-14-dev libboost-math-dev)

case "${1:-play}" in
  windows) wanted=("${windows_packages[@]}") ;;
  fuzz) wanted=("${fuzz_packages[@]}") ;;
  test) wanted=("${play_packages[@]}" "${test_packages[@]}") ;;
  package) wanted=("${play_packages[@]}" dpkg-dev) ;;
  *) wanted=("${play_packages[@]}") ;;
esac

missing=()
for package in "${wanted[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
