#!/usr/bin/env bash
# readme_steps_test.sh SOURCE: the README's first steps in the order written, in a fresh clone
# of SOURCE's committed tree, changing nothing on the machine (no sudo, no install into the
# system): ./run stabcheck with its answers piped in, the README's build/bin/stabcheck example,
# cmake --install into a temporary prefix, cpack -G DEB, and dpkg-deb -c on the package.
set -euo pipefail
source=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

git clone -q "$source" "$work/toolkit"
cd "$work/toolkit"

printf '3\n1\n6\n11\n6\n' | ./run stabcheck > "$work/run.out"
grep -qx '\*\*  3  roots in LHP' "$work/run.out" || fail "./run stabcheck gave no report"

printf '3\n1\n6\n11\n6\n' | build/bin/stabcheck > "$work/report.txt"
cmp -s "$work/run.out" "$work/report.txt" || fail "build/bin/stabcheck differs from ./run stabcheck"

cmake --install build --prefix "$work/prefix" > "$work/install.log"
for program in polepath scatterview stabcheck; do
  [[ -x $work/prefix/bin/$program ]] || fail "cmake --install put no $program into bin/"
  [[ -f $work/prefix/share/man/man1/$program.1 ]] || fail "cmake --install put no $program.1"
done

(cd build && cpack -G DEB > "$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
deb=(build/control-toolkit_*_amd64.deb)
[[ -f ${deb[0]} ]] || fail "cpack made no build/control-toolkit_*_amd64.deb"
dpkg-deb -c "${deb[0]}" > "$work/contents"
for program in polepath scatterview stabcheck; do
  grep -q " ./usr/bin/$program\$" "$work/contents" || fail "the package holds no /usr/bin/$program"
done

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "README steps in a fresh clone: ./run, cmake --install, cpack and dpkg-deb all work"
