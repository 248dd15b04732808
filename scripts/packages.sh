#!/usr/bin/env bash
# The Debian packages the program needs to build, test and run. Sourced by
# ./scripts/run and ./scripts/test; installs whatever is missing.
# What the installed program needs to run: the dependencies of its Debian
# package (CMake reads this list), as the libraries it links, the platform
# plugins (in libqt6gui6), the print dialog's Japanese texts and the fonts.
RUNTIME_PACKAGES=(
  libc6 libgcc-s1 libstdc++6
  libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 qt6-translations-l10n
  libfontconfig1 fonts-ipafont-mincho fonts-ipafont-gothic
)
PACKAGES=(
  g++ make cmake
  libgtest-dev
  nlohmann-json3-dev
  qt6-base-dev
  fontconfig libfontconfig-dev
  # reads the sheet's bookmarks back in the tests
  qpdf
  poppler-utils
  # the icons of the package, the package itself and its checks
  librsvg2-bin dpkg-dev lintian desktop-file-utils appstream man-db
  "${RUNTIME_PACKAGES[@]}"
)
# Wanted but not needed: without it the calculation benchmark is not built.
OPTIONAL_PACKAGES=(
  libbenchmark-dev
)

package_installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'install ok installed'
}

# Runs apt-get as root: directly, or through sudo with the environment apt needs.
apt_get() {
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get "$@"
  elif command -v sudo >/dev/null 2>&1; then
    # Through env, so that no sudoers policy on the environment can drop it.
    sudo env DEBIAN_FRONTEND=noninteractive apt-get "$@"
  else
    return 2
  fi
}

install_missing_packages() {
  local missing=() optional=() p
  for p in "${PACKAGES[@]}"; do package_installed "$p" || missing+=("$p"); done
  for p in "${OPTIONAL_PACKAGES[@]}"; do package_installed "$p" || optional+=("$p"); done
  [ ${#missing[@]} -eq 0 ] && [ ${#optional[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ] && ! command -v sudo >/dev/null 2>&1; then
    if [ ${#missing[@]} -eq 0 ]; then
      echo "note: ${optional[*]} not installed (optional); continuing without it" >&2
      return 0
    fi
    echo "error: these packages are missing: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}), or run this script as root or with sudo available." >&2
    exit 1
  fi
  echo "installing: ${missing[*]} ${optional[*]}"
  apt_get update
  if [ ${#missing[@]} -gt 0 ]; then
    apt_get install -y --no-install-recommends "${missing[@]}"
  fi
  if [ ${#optional[@]} -gt 0 ]; then
    apt_get install -y --no-install-recommends "${optional[@]}" ||
      echo "note: ${optional[*]} could not be installed (optional); continuing without it" >&2
  fi
}

# build_tree DIR [extra cmake arguments...]
build_tree() {
  local dir="$1"
  shift
  cmake -S . -B "$dir" "$@"
  cmake --build "$dir" -j"$(nproc)"
}

build_release() {
  build_tree build -DCMAKE_BUILD_TYPE=Release
}

# Run directly, it prints the lists, so that no document needs a copy of them.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  echo "required: ${PACKAGES[*]}"
  echo "run time (the package's dependencies, among the required): ${RUNTIME_PACKAGES[*]}"
  echo "optional: ${OPTIONAL_PACKAGES[*]}"
fi
