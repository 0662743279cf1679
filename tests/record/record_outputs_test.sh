#!/usr/bin/env bash
# record_outputs_test.sh SOURCE BUILD: scripts/record_outputs on a few cases of this build
# (piped answer scripts with saved plots, a fuzz seed with its data file, standard output on
# /dev/full, the pseudo-terminal road of scatterview). Recording and comparing the same build
# must agree; a record changed by one byte, and one removed, must each be named as differing,
# with a non-zero exit.
set -euo pipefail
source=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
recorder=$source/scripts/record_outputs
only='^(script/tests-fault-streams/(polepath-redraw|stabcheck-report)|fuzz/data_file/pairs-crlf|full/stabcheck/script|pty/scatterview/braille)'

"$recorder" record "$build" "$work/record" --only "$only" -j 5 > "$work/record.log"
cases=$(ls "$work/record/cases" | wc -l)
[[ $cases -eq 5 ]] || fail "recorded $cases cases, not 5: $(ls "$work/record/cases")"
# The plots that the viewer's key S saved are part of the records, through a pipe and in the
# pseudo-terminal, and so is the write error of the run on /dev/full.
grep -aq '^== file fuzz.png ' "$work/record/cases/fuzz__data_file__pairs-crlf.dat.out" ||
  fail "the plot saved in a piped run is not recorded"
grep -aq '^== file Spiral.csv ' "$work/record/cases/pty__scatterview__braille.out" ||
  fail "the plot saved in the pseudo-terminal is not recorded"
grep -aq 'No space left on device' "$work/record/cases/full__stabcheck__script.out" ||
  fail "the write error on /dev/full is not recorded"

if ! "$recorder" compare "$build" "$work/record" -j 5 > "$work/same.log"; then
  fail "the same build compares unequal: $(cat "$work/same.log")"
fi
grep -q 'compared 5 cases .*: 0 differ' "$work/same.log" || fail "$(cat "$work/same.log")"

sed -i 's/roots in LHP/roots in RHP/' "$work/record/cases/script__tests-fault-streams__stabcheck-report.txt.out"
rm "$work/record/cases/fuzz__data_file__pairs-crlf.dat.out"
if "$recorder" compare "$build" "$work/record" --only '^(script|fuzz)/' > "$work/changed.log"; then
  fail "a changed record compares equal"
fi
grep -q '^DIFFERS script/tests-fault-streams/stabcheck-report.txt$' "$work/changed.log" ||
  fail "the changed record is not named: $(cat "$work/changed.log")"
grep -q '^+\*\*  3  roots in LHP' "$work/changed.log" || fail "no diff of the changed line"
grep -q '^DIFFERS fuzz/data_file/pairs-crlf.dat$' "$work/changed.log" ||
  fail "the missing record is not named"
grep -q 'DIFFERS script/tests-fault-streams/polepath-redraw' "$work/changed.log" &&
  fail "an unchanged record is named"

((failures == 0)) || exit 1
echo "record_outputs_test: passed"
