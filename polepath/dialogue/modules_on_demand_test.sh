#!/usr/bin/env bash
# modules_on_demand_test.sh BIN: polepath links neither Highway nor FLINT and Arb; its lanes'
# module is loaded with the first sweep and its exact module only for what the doubles cannot
# decide, so a listing of integer coefficients loads neither, and the typical road loads the
# lanes alone.
set -euo pipefail
bin=$1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if readelf -d "$bin/polepath" | grep NEEDED | grep -qE 'libhwy|libflint'; then
  fail "polepath is linked against Highway or FLINT"
fi
loaded() {  # ANSWERS: the libraries the dynamic loader opens for that run of polepath
  printf "$1" | LD_DEBUG=files "$bin/polepath" 2>&1 >/dev/null | grep -o 'file=[^ ]*' || true
}
listing=$(loaded '0\n3\n1\n0\n2\n3\n1\n1\nN\n')
grep -qE 'libhwy|polepath-lanes|libflint|polepath-exact' <<< "$listing" &&
  fail "a listing of integer coefficients loaded a module"
road=$(loaded '0\n3\n1\n0\n2\n3\n1\n1\nN\n0\n10\nT\n\033N\n')
grep -q 'polepath-lanes' <<< "$road" || fail "the sweep did not load the lanes' module"
grep -qE 'libflint|polepath-exact' <<< "$road" && fail "the typical road loaded the exact module"
((failures == 0)) && echo "polepath loads its modules only when it needs them"
((failures == 0))
