#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those that are missing.
# Usage: scripts/install-deps.sh [game|test|bench]
set -euo pipefail
profile=${1:-game}

packages=(cmake ninja-build g++ pkg-config ccache
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev nlohmann-json3-dev libstb-dev libcurl4-openssl-dev
  fonts-inter)
case "$profile" in
  game) ;;
  test) packages+=(googletest libgtest-dev libgmock-dev clang libclang-rt-14-dev xvfb xauth) ;;
  bench) packages+=(libbenchmark-dev libpango1.0-dev) ;;
  *) echo "unknown profile: $profile" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
