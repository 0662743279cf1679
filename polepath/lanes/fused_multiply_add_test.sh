#!/usr/bin/env bash
# fused_multiply_add_test.sh LIBRARY: the lanes' code for AVX2 and AVX-512 is compiled with
# those instruction sets switched on, fused multiply-adds among them; the library must still
# hold none, so that every multiplication and addition rounds on its own as in the search.
set -euo pipefail
library=$1
listing=$(objdump -d --no-show-raw-insn "$library")
grep -q '%zmm' <<< "$listing" || { echo "no AVX-512 code in $library" >&2; exit 1; }
grep -q '%ymm' <<< "$listing" || { echo "no AVX2 code in $library" >&2; exit 1; }
if fused=$(grep -E '\bv?f(n)?m(add|sub)[0-9]*[ps][sd]\b' <<< "$listing"); then
  echo "fused multiply-adds in $library:" >&2
  head -5 <<< "$fused" >&2
  exit 1
fi
echo "no fused multiply-add in $library"
