#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when missing.
set -euo pipefail
packages=(build-essential cmake ninja-build clang libclang-rt-14-dev libwxgtk3.2-dev fonts-dejavu-core
          ghostscript poppler-utils libgtk-3-dev
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth imagemagick
          libxtst-dev x11-xkb-utils)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
