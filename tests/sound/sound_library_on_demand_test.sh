#!/usr/bin/env bash
# sound_library_on_demand_test.sh BIN: none of the programs needs the sound library to start
# (it is loaded when the first tone plays), and a run that plays no tone never loads it.
set -euo pipefail
bin=$1
failures=0
for program in polepath scatterview stabcheck; do
  if readelf -d "$bin/$program" | grep NEEDED | grep -q libasound; then
    echo "FAIL: $program is linked against the sound library" >&2
    failures=$((failures + 1))
  fi
done
# From a pipe no tone is played: the dynamic loader never opens libasound.
loaded=$(printf '3\n1\n6\n11\n6\n' | LD_DEBUG=files "$bin/stabcheck" 2>&1 >/dev/null |
         grep -c 'file=libasound' || true)
if ((loaded > 0)); then
  echo "FAIL: stabcheck from a pipe loaded the sound library" >&2
  failures=$((failures + 1))
fi
((failures == 0)) && echo "the sound library is loaded only when a tone plays"
((failures == 0))
