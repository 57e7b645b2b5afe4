#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing need,
# only when some are missing. Runs as root, or through sudo otherwise.
set -euo pipefail
packages=(
  build-essential cmake pkg-config git
  libsdl2-dev libcairo2-dev libfreetype-dev
  fonts-wine fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  xvfb xauth xdotool x11-apps imagemagick socat
)
# The outside IGC check needs node and npm; the machine's own node is kept when
# present (Debian's npm conflicts with node from other sources).
command -v npm >/dev/null 2>&1 || packages+=(nodejs npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
