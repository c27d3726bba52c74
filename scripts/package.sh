#!/usr/bin/env bash
# Builds the game's Debian package in build/release, and installs or removes it; beside it, the
# browser build's static files in one archive, for any static web host:
#   scripts/package.sh            builds build/release/tsvetogad_<version>_<arch>.deb and
#                                 build/release/tsvetogad-web-<version>.zip
#   scripts/package.sh install    builds them and installs the Debian package with apt-get
#   scripts/package.sh remove     removes the installed package
# What needs root runs as root: directly when this runs as root, through sudo otherwise.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

case "${1:-build}" in
  remove)
    "${as_root[@]}" apt-get remove -y tsvetogad
    exit 0
    ;;
  build | install) ;;
  *) echo "usage: $0 [build|install|remove]" >&2; exit 2 ;;
esac

# dpkg-shlibdeps, from dpkg-dev, works out the package's dependencies.
"$here/scripts/setup.sh" package
cmake -S "$here" -B "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DTSVETOGAD_TESTS=OFF \
  -DTSVETOGAD_BENCH=OFF >/dev/null
cmake --build "$here/build/release" -j "$(nproc)"
(cd "$here/build/release" && cpack -G DEB >/dev/null)
package=$(ls -t "$here"/build/release/tsvetogad_*.deb | head -n 1)
echo "$package"

# The browser build, from build/web as play.sh --web makes it; the archive holds its folder of
# static files as they are served, nothing of the build around them.
"$here/scripts/web-build.sh" "$here/build/web"
folder=$("$here/scripts/web-build.sh" --folder "$here/build/web")
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$here/build/release/CMakeCache.txt")
web_package="$here/build/release/tsvetogad-web-$version.zip"
python3 -B "$here/scripts/zip-folder.py" "$folder" "$web_package"
echo "$web_package"
if [ "${1:-build}" = install ]; then
  "${as_root[@]}" apt-get install -y "$package"
fi
