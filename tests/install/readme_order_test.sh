#!/usr/bin/env bash
# readme_order_test.sh SOURCE: the README's order, ./run first and ./test after it in the same
# build folder, leaves the benchmarks configured into build/bench/. Only the configure steps
# run (the cheap rebuild_cache target), with ./run's options and then ./test's Release options
# as ./test names them.
set -euo pipefail
top=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

line=$(grep -E '^release_options=\(' "$top/test") || {
  echo "FAIL: ./test names no release_options" >&2
  exit 1
}
eval "$line"

TARGETS=rebuild_cache "$top/scripts/build" "$dir" -DCMAKE_BUILD_TYPE=Release   # as ./run
grep -q 'bench/hello_prompt' "$dir/build.ninja" &&
  { echo "FAIL: ./run's configuration already holds the benchmarks; the test shows nothing" >&2; exit 1; }
TARGETS=rebuild_cache "$top/scripts/build" "$dir" "${release_options[@]}"        # as ./test
for bench in hello_prompt polepath_bench viewer_bench stabcheck_bench; do
  grep -q "bench/$bench" "$dir/build.ninja" || {
    echo "FAIL: after ./run then ./test, bench/$bench is not built" >&2
    exit 1
  }
done
echo "./run then ./test: the benchmarks are built"
