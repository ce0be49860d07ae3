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
  # python3-aiosmtpd and openssl: the local mail server and collector of the services' tests;
  # locales: a comma-decimal locale for the number-text test.
  test) packages+=(googletest libgtest-dev libgmock-dev clang libclang-rt-14-dev xvfb xauth python3-aiosmtpd openssl locales) ;;
  bench) packages+=(libbenchmark-dev libpango1.0-dev) ;;
  *) echo "unknown profile: $profile" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
if [ "$profile" = test ] && ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8'; then
  "${sudo_cmd[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "de_DE.UTF-8 not generated: its test is skipped"
fi
