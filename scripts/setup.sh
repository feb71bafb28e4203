#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then configures and builds.
# Usage: scripts/setup.sh [extra packages...]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

packages=(cmake g++ make pkg-config qtbase5-dev qtbase5-dev-tools libqt5svg5-dev
          qttools5-dev qttools5-dev-tools libgraphicsmagick++1-dev libbenchmark-dev poppler-utils
          libzstd-dev libsane-dev libsane1 "$@")
# More image formats for the editor (WebP, TIFF, AVIF, HEIF, PSD, XCF...), Qt's own translations, and
# the desktop's validators for the installed desktop entry and metainfo.
packages+=(qt5-image-formats-plugins kimageformat-plugins qttranslations5-l10n
           desktop-file-utils appstream)
# A private session bus for the test of Set Wallpaper against a fake desktop portal.
packages+=(dbus-daemon)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

if [ ! -f "$top/build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$top/build" --parallel "$(nproc)"
