#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test (clang
# for the sanitizer and fuzz build, dpkg-dev and lintian for the Debian
# package and appstream to check its metadata, xdg-utils and
# desktop-file-utils to check the file type it
# registers), when any is missing. Works as root or
# through sudo.
set -euo pipefail

packages=(cmake g++ make pkg-config libsfml-dev nlohmann-json3-dev libarchive-dev libgtest-dev libgmock-dev
          libbenchmark-dev libpng-dev libfreetype-dev libgl1-mesa-dri xvfb xauth xdotool x11-apps
          imagemagick strace clang libclang-rt-14-dev dpkg-dev lintian appstream
          xdg-utils desktop-file-utils shared-mime-info libfile-mimeinfo-perl)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
