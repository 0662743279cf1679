#!/usr/bin/env bash
# debian_package_test.sh BUILD alsa|no-alsa: builds the Debian package from BUILD and checks
# that it holds the programs, manual pages, examples and copyright file under /usr, and that it
# states the shared libraries it needs, so that apt-get installs them with it (the sound
# library, loaded only when a tone plays, as a recommendation).
set -euo pipefail
build=$1
sound=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

(cd "$build" && cpack -G DEB -B "$out" > "$out/cpack.log" 2>&1) || {
  cat "$out/cpack.log" >&2
  exit 1
}
deb=$(ls "$out"/control-toolkit_*.deb)

dpkg-deb -c "$deb" | awk '{print $6}' > "$out/contents"
for path in ./usr/bin/polepath ./usr/bin/scatterview ./usr/bin/stabcheck \
            ./usr/share/man/man1/polepath.1 ./usr/share/man/man1/scatterview.1 \
            ./usr/share/man/man1/stabcheck.1 ./usr/share/doc/control-toolkit/examples/ \
            ./usr/share/doc/control-toolkit/copyright \
            ./usr/lib/control-toolkit/polepath-exact.so \
            ./usr/lib/control-toolkit/polepath-lanes.so; do
  grep -qxF "$path" "$out/contents" || fail "the package does not hold $path"
done

dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/control-toolkit/copyright 2>/dev/null |
  grep -qx 'License: GPL-3.0-or-later' || fail "the copyright file does not state GPL-3.0-or-later"

names() {  # FIELD PACKAGE: whether the package's FIELD names PACKAGE (among alternatives too)
  local entries entry
  IFS=',|' read -ra entries <<< "$(dpkg-deb -f "$deb" "$1")"
  for entry in "${entries[@]}"; do
    entry=${entry#"${entry%%[! ]*}"}
    [[ ${entry%% *} == "$2" ]] && return 0
  done
  return 1
}
depends=$(dpkg-deb -f "$deb" Depends)
# libpng writes the saved plots; FLINT and Arb are loaded by polepath only when it first needs
# exact arithmetic.
for package in libc6 libstdc++6 libpng16-16 libflint17 libflint-arb2; do
  names Depends "$package" || fail "Depends ($depends) does not name $package"
done
# The lanes' module takes only Highway's headers.
! names Depends libhwy1 || fail "Depends ($depends) names libhwy1, which nothing loads"
if [[ $sound == alsa ]]; then
  names Recommends libasound2 || fail "Recommends ($(dpkg-deb -f "$deb" Recommends)) lacks libasound2"
fi
[[ $(dpkg-deb -f "$deb" Package) == control-toolkit ]] || fail "the package is not named control-toolkit"

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "Debian package $(basename "$deb"): all checks passed (Depends: $depends)"
