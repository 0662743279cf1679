#!/usr/bin/env bash
# Each room of platform/ includes only the rooms below it (README, Layout); an include of any
# other room fails with the file and the line.
set -u
cd "$(dirname "$0")" || exit 1
declare -A allowed=(
  [screen]="" [escapes]="" [input]="screen" [image]="screen escapes" [sound]="screen"
  [terminal]="screen escapes input image" [stream]="screen input terminal"
)
status=0
for room in "${!allowed[@]}"; do
  while IFS=: read -r file line text; do
    used=${text#*\"platform/}; used=${used%%/*}
    [[ $used == "$room" || " ${allowed[$room]} " == *" $used "* ]] && continue
    echo "$room/$file:$line: includes $used/, which $room/ may not: $text"
    status=1
  done < <(cd "$room" && grep -n '#include "platform/' -- *.h *.cpp)
done
for dir in */; do
  [[ -v allowed[${dir%/}] ]] || { echo "${dir%/}/: a room the check does not know"; status=1; }
done
exit $status
