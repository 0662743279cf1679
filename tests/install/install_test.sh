#!/usr/bin/env bash
# install_test.sh BUILD SOURCE: installs BUILD into a temporary prefix and checks what a user
# gets there: the programs run, stabcheck gives its report from a pipe (the same whether or
# not a sound device can be had, and with nothing on standard error), every manual page is
# found by man and renders without warnings, and the example files are in place.
set -euo pipefail
build=$1
source=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$prefix" > "$prefix/install.log"

# Every program is installed and runs: an argument gets the usage line and status 2.
for program in polepath scatterview stabcheck; do
  exe=$prefix/bin/$program
  if [[ ! -x $exe ]]; then
    fail "$program is not installed in bin/"
    continue
  fi
  status=0
  "$exe" extra > "$prefix/out" 2> "$prefix/err" || status=$?
  [[ $status -eq 2 ]] || fail "$program with an argument: status $status, not 2"
  [[ ! -s $prefix/out ]] || fail "$program with an argument wrote to standard output"
  grep -q "^usage: $program" "$prefix/err" || fail "$program with an argument: no usage line"
done

# stabcheck from a pipe, with the machine's sound set-up and with two that have no device.
: > "$prefix/empty.conf"
run_stabcheck() {  # NAME ENV...: the transcript in NAME.out, standard error in NAME.err
  local name=$1
  shift
  local status=0
  printf '3\n1\n6\n11\n6\n' | env "$@" "$prefix/bin/stabcheck" > "$prefix/$name.out" \
    2> "$prefix/$name.err" || status=$?
  [[ $status -eq 0 ]] || fail "stabcheck ($name): status $status, not 0"
  [[ ! -s $prefix/$name.err ]] || fail "stabcheck ($name) wrote to standard error: $(cat "$prefix/$name.err")"
}
run_stabcheck plain
run_stabcheck no_config "ALSA_CONFIG_PATH=$prefix/empty.conf"
run_stabcheck no_card ALSA_CARD=Missing
for line in '* Order of Polynomial : ? 3' '  C 0  : ? 6' '       Routh-Hurwitz Array' \
            ' s^ 3  :    1.000E+00    1.100E+01 ' ' s^ 1  :    1.000E+01    0.000E+00 ' \
            '**  3  roots in LHP'; do
  grep -qxF -- "$line" "$prefix/plain.out" || fail "stabcheck report lacks the line \"$line\""
done
for name in no_config no_card; do
  cmp -s "$prefix/plain.out" "$prefix/$name.out" || fail "stabcheck transcript differs ($name)"
done

# The manual pages: installed in section 1, found through the prefix's man path, rendered
# without a warning.
for program in polepath scatterview stabcheck; do
  page=$prefix/share/man/man1/$program.1
  if [[ ! -f $page ]]; then
    fail "no manual page for $program"
    continue
  fi
  found=$(MANPATH=$prefix/share/man man -w "$program" 2> /dev/null || true)
  [[ $found == "$page" ]] || fail "man -w $program finds '$found', not $page"
  MANWIDTH=80 man --warnings -l "$page" > "$prefix/page.txt" 2> "$prefix/warnings.txt" ||
    fail "man -l $program.1 failed"
  [[ ! -s $prefix/warnings.txt ]] || fail "$program.1 renders with warnings: $(cat "$prefix/warnings.txt")"
  for heading in NAME SYNOPSIS DESCRIPTION 'EXIT STATUS' EXAMPLES; do
    grep -qx "$heading" "$prefix/page.txt" || fail "$program.1 has no $heading section"
  done
  grep -qE "^ +$program +- " "$prefix/page.txt" || fail "$program.1 does not name $program"
done

# The example files, and one of them read by the installed scatterview.
examples=$prefix/share/doc/control-toolkit/examples
for file in "$source"/examples/*; do
  name=$(basename "$file")
  [[ $name == *.py ]] && continue
  cmp -s "$file" "$examples/$name" || fail "example $name is not installed"
done
[[ ! -e $examples/make_examples.py ]] || fail "the examples' generator is installed"
data=$(cd "$examples" && ls *.dat 2> /dev/null | head -n 1)
if [[ -n $data ]]; then
  status=0
  (cd "$examples" && printf '%s\nExample\nP\n\033[C\033n\n' "$data" | "$prefix/bin/scatterview") \
    > "$prefix/scatter.out" 2>&1 || status=$?
  [[ $status -eq 0 ]] || fail "scatterview on the example $data: status $status"
  grep -q '^R = ' "$prefix/scatter.out" || fail "scatterview on $data shows no polar readout"
fi

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "install into a temporary prefix: all checks passed"
