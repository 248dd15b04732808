#!/usr/bin/env bash
# The Debian packages the program needs to build, test and run. Sourced by
# ./scripts/run and ./scripts/test; installs whatever is missing.
PACKAGES=(
  g++ make cmake
  libgtest-dev libbenchmark-dev
  qt6-base-dev libqt6gui6 qt6-translations-l10n
  fonts-ipafont-mincho fonts-ipafont-gothic fontconfig
  poppler-utils
)

install_missing_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}

build_release() {
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
  cmake --build build -j"$(nproc)"
}
