#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the application need.
# Idempotent: installs only what is missing; runs apt-get update at most once.
set -euo pipefail
PKGS=(
  cmake ninja-build g++ pkg-config clang
  qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libgl-dev
  libhidapi-dev libudev-dev libpulse-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-wqy-microhei
  xvfb xauth imagemagick
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  echo "setup: installing ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
