#!/usr/bin/env bash
# Installs the Debian packages the build and the program need, when missing.
# Usage: deps.sh [test]   (test adds what the test run needs)
set -euo pipefail
pkgs=(cmake ninja-build g++ pkg-config ccache python3
      qt6-base-dev qt6-translations-l10n qtkeychain-qt6-dev libgl-dev
      firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils
      libxlsxwriter-dev libjpeg62-turbo-dev libzip-dev fonts-ipafont fonts-ocr-b libxcb1-dev libxcb-xtest0-dev)
if [ "${1:-}" = test ]; then
  pkgs+=(libgtest-dev xvfb xauth x11-utils openbox poppler-utils unzip valgrind)
fi
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq "${missing[@]}"
fi
