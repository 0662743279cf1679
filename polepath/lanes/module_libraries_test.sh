#!/usr/bin/env bash
# module_libraries_test.sh LIBRARY: the lanes' module chooses its instruction set itself, so it
# needs nothing of Highway's library, whose start-up would delay the first sweep.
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
echo "$library needs nothing of Highway's library"
