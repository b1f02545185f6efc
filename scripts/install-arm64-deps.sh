#!/usr/bin/env bash
# Installs what the ARM64 cross build and its emulated tests need: Debian's cross compilers, the
# arm64 builds (multiarch) of every library the engine, the app and the tests link, and
# qemu-user to run arm64 programs here. Safe to run again, and quick when all is there.
set -euo pipefail

HOST_PACKAGES=(crossbuild-essential-arm64 qemu-user-static)
ARM64_PACKAGES=(
  libgtest-dev libgmock-dev
  libsdl2-dev libepoxy-dev libfreetype-dev libmpg123-dev libkissfft-dev libpulse-dev libicu-dev
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev libsdbus-c++-dev
)

wanted=("${HOST_PACKAGES[@]}")
for p in "${ARM64_PACKAGES[@]}"; do wanted+=("$p:arm64"); done

have_arch=1
dpkg --print-foreign-architectures | grep -qx arm64 || have_arch=0
missing=()
if [ $have_arch -eq 1 ]; then
  # One query for all: the check runs before every build.
  installed=$(dpkg-query -W -f='${binary:Package} ${db:Status-Status}\n' "${wanted[@]}" 2>/dev/null |
    awk '$2 == "installed" { print $1 }' || true)
  host=$(dpkg --print-architecture)
  for p in "${wanted[@]}"; do
    # Host packages may be listed with or without their architecture.
    grep -qxF -e "$p" -e "$p:$host" <<<"$installed" || missing+=("$p")
  done
else
  missing=("${wanted[@]}")
fi
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "Installing for ARM64: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
[ $have_arch -eq 1 ] || $SUDO dpkg --add-architecture arm64
$SUDO apt-get update -qq
# An arm64 library must be the same version as its host twin, so apt may update host packages
# along with it; it removes none.
$SUDO apt-get install -y -qq --no-install-recommends --no-remove "${missing[@]}"
