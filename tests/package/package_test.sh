#!/usr/bin/env bash
# The Debian package as a user gets it: built with CPack from this build tree,
# unpacked with dpkg -x into a temporary root (no root needed), run from there
# and checked with the Debian tools.
#   package_test.sh STEP BUILD_DIR SOURCE_DIR CPACK VERSION APP_ID
# STEP: build (makes the package; the others need it), installed, validate,
# lintian, depends. Exit status 77 skips a step whose tools are missing.
set -euo pipefail

step="$1" build="$2" source="$3" cpack="$4" version="$5" app_id="$6"
out="$build/package-test"

skip() {
  echo "SKIPPED: $*"
  exit 77
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

need() {
  local tool missing=()
  for tool in "$@"; do command -v "$tool" >/dev/null 2>&1 || missing+=("$tool"); done
  [ ${#missing[@]} -eq 0 ] || skip "not installed: ${missing[*]} (see scripts/packages.sh)"
}

the_deb() {
  local debs=("$out"/*.deb)
  [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single package in $out (did package_build run?)"
  echo "${debs[0]}"
}

# Unpacks the package into a fresh temporary root, removed when the step ends.
unpack() {
  need dpkg
  root="$(mktemp -d)"
  trap 'rm -rf "$root"' EXIT
  dpkg -x "$deb" "$root"
}

build_step() {
  rm -rf "$out"
  "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$build/package-test.log" 2>&1 ||
    { cat "$build/package-test.log" >&2; fail "cpack failed"; }
  echo "built $(the_deb)"
}

installed_step() {
  need pdfinfo man
  unpack
  local bin="$root/usr/bin/pilestab" path

  # Everything lands below /usr, nothing elsewhere.
  if dpkg-deb -c "$deb" | awk '{print $6}' | grep -v -e '^\./$' -e '^\./usr/'; then
    fail "the package writes outside /usr (above)"
  fi
  for path in bin/pilestab \
      "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
      "share/icons/hicolor/scalable/apps/$app_id.svg" \
      share/icons/hicolor/{16x16,32x32,48x48,64x64,128x128,256x256}/apps/"$app_id.png" \
      share/man/man1/pilestab.1.gz share/pilestab/examples/driven-steel-pipe.json \
      share/doc/pilestab/copyright share/doc/pilestab/changelog.gz; do
    [ -f "$root/usr/$path" ] || fail "missing from the package: /usr/$path"
  done

  # The version, and the commit when this build tree was made from a checkout.
  local expected="pilestab $version" commit got
  if [ -e "$source/.git" ] && command -v git >/dev/null 2>&1 &&
      commit="$(git -C "$source" rev-parse --short HEAD 2>/dev/null)"; then
    expected="$expected (git $commit)"
  fi
  got="$("$bin" --version)"
  [ "$got" = "$expected" ] || fail "--version printed '$got', expected '$expected'"

  # Every installed example gives a sheet with pages; a search example,
  # passing candidates.
  local example pages rows
  for example in "$root"/usr/share/pilestab/examples/*.json; do
    if [[ "$(basename "$example")" == search-* ]]; then
      "$bin" search "$example" -o "$root/search.csv" 2>/dev/null || fail "pilestab search $(basename "$example") failed"
      rows=$(($(wc -l <"$root/search.csv") - 1))
      [ "$rows" -gt 0 ] || fail "the search of $(basename "$example") has no passing candidate"
      echo "$(basename "$example"): $rows passing candidates"
      continue
    fi
    "$bin" sheet "$example" -o "$root/sheet.pdf" || fail "pilestab sheet $(basename "$example") failed"
    pages="$(pdfinfo "$root/sheet.pdf" | awk '/^Pages:/ {print $2}')"
    [ "${pages:-0}" -gt 0 ] || fail "the sheet of $(basename "$example") has no pages"
    echo "$(basename "$example"): $pages pages"
  done

  # The manual page formats without a complaint and names every command and
  # option that the usage names.
  local man_page="$root/usr/share/man/man1/pilestab.1.gz" text warnings word
  warnings="$(MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man_page" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "man --warnings: $warnings"
  # groff prints hyphens and minus signs as their own characters; the usage has ASCII.
  text="$(MANWIDTH=200 man -l "$man_page" | sed -e 's/‐/-/g' -e 's/−/-/g')"
  grep -q '^EXIT STATUS' <<<"$text" || fail "the manual page has no EXIT STATUS"
  for word in $("$bin" --help | grep '^  pilestab' | tr ' []' '\n\n\n' | grep -E '^(-{1,2}[a-z-]+|[a-z]+)$' |
                grep -vx pilestab | sort -u); do
    grep -qwe "$word" <<<"$text" || fail "the manual page does not name '$word' of pilestab --help"
  done
}

validate_step() {
  need desktop-file-validate appstreamcli
  unpack
  local desktop="$root/usr/share/applications/$app_id.desktop" icon
  desktop-file-validate "$desktop" || fail "desktop-file-validate"
  # The menu shows the program's own icon: the entry names one the package has.
  icon="$(sed -n 's/^Icon=//p' "$desktop")"
  ls "$root"/usr/share/icons/hicolor/*/apps/"$icon".{png,svg} >/dev/null 2>&1 ||
    fail "the menu entry's icon '$icon' is not in the package"
  appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
  # The metainfo, the menu entry and the icon it names, found together.
  appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
}

lintian_step() {
  need lintian
  local report tag
  # Root is fine here: only the package file is read.
  report="$(lintian --allow-root --tag-display-limit 0 "$deb" 2>&1)" || true
  echo "$report"
  if grep -q '^E: ' <<<"$report"; then fail "lintian reports errors"; fi
  # A warning left is one the README explains.
  for tag in $(sed -n 's/^W: [^:]*: \([a-z0-9-]*\).*/\1/p' <<<"$report" | sort -u); do
    grep -q -e "$tag" "$source/README.md" || fail "lintian warning $tag is not explained in README.md"
  done
}

# The package's dependencies cover every library the program links: what
# dpkg-shlibdeps finds is in scripts/packages.sh's run-time list.
depends_step() {
  need dpkg-shlibdeps dpkg-deb
  unpack
  local depends needed package
  depends="$(dpkg-deb -f "$deb" Depends)"
  mkdir -p "$root/debian"
  printf 'Source: pilestab\n\nPackage: pilestab\nArchitecture: any\n' >"$root/debian/control"
  needed="$(cd "$root" && dpkg-shlibdeps -O usr/bin/pilestab 2>/dev/null | sed -n 's/^shlibs:Depends=//p')"
  [ -n "$needed" ] || fail "dpkg-shlibdeps found nothing"
  echo "linked: $needed"
  echo "Depends: $depends"
  for package in $(tr ',' '\n' <<<"$needed" | sed -e 's/(.*)//' -e 's/ //g'); do
    tr ',' '\n' <<<"$depends" | sed 's/ //g' | grep -qFx "$package" ||
      fail "the program links a library of $package, which is not a dependency (RUNTIME_PACKAGES)"
  done
}

if [ "$step" != build ]; then deb="$(the_deb)"; fi
case "$step" in
  build) build_step ;;
  installed) installed_step ;;
  validate) validate_step ;;
  lintian) lintian_step ;;
  depends) depends_step ;;
  *) fail "unknown step $step" ;;
esac
