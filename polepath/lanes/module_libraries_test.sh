#!/usr/bin/env bash
# module_libraries_test.sh LIBRARY: the lanes' module chooses its instruction set itself, so it
# needs nothing of Highway's library, whose start-up would delay the first sweep; and it exports
# its table alone, so that none of its functions can stand in for the program's.
set -euo pipefail
library=$1
needed=$(readelf -d "$library" | grep NEEDED || true)
if grep -q 'libhwy' <<< "$needed"; then
  echo "$library needs Highway's library:" >&2
  echo "$needed" >&2
  exit 1
fi
if nm -D --undefined-only "$library" | grep -q 'hwy::'; then
  echo "$library calls into Highway's library" >&2
  exit 1
fi
exported=$(nm -D --defined-only "$library" | awk '$2 ~ /^[TDBRVW]$/ {print $3}')
if [[ $exported != polepath_lane_kernels ]]; then
  echo "$library exports more than polepath_lane_kernels:" >&2
  echo "$exported" >&2
  exit 1
fi
echo "$library needs nothing of Highway's library and exports polepath_lane_kernels alone"
