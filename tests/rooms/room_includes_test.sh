#!/usr/bin/env bash
# room_includes_test.sh [TABLE]: every room of the folders built in rooms includes only what the
# table (rooms.txt beside this script) allows it: rooms below it and the folders it names, so
# that includes flow one way. An include of anything else fails with the file and the line;
# so do a room the table does not know, a source file outside the rooms of such a folder (unless
# the table lists the folder itself, as the top above its rooms), and a table whose room may
# include one that does not stand below it. A room's sub-folders (such as polepath/exact/locus/)
# are part of it, except those that are rooms of their own (viewer/plot/ under viewer/).
set -u
here=$(cd "$(dirname "$0")" && pwd)
table=${1:-$here/rooms.txt}
cd "$here/../.." || exit 1

declare -A allowed=() position=()
rooms=()
while read -r room uses; do
  [[ -z $room || $room == \#* ]] && continue
  position[$room]=${#rooms[@]}
  rooms+=("$room")
  allowed[$room]=" $uses "
done <"$table"

status=0
fail() { echo "$*"; status=1; }

# The tree's top-level folders, whose includes are checked; the folders built in rooms.
declare -A folder=() roomed=()
for dir in */; do folder[${dir%/}]=1; done
for room in "${rooms[@]}"; do roomed[${room%%/*}]=1; done

for room in "${rooms[@]}"; do
  for used in ${allowed[$room]}; do
    if [[ -v position[$used] ]]; then
      ((position[$used] < position[$room])) ||
        fail "$table: $room may include $used, which does not stand below it"
    elif [[ ! -v folder[$used] || -v roomed[$used] ]]; then
      fail "$table: $room may include $used, which is no room and no folder of the tree"
    fi
  done
done

# What an include names: the room of a folder built in rooms, or another folder of the tree;
# nothing for a header from outside the tree.
unit_of() {
  local path=$1 top=${1%%/*}
  [[ -v folder[$top] ]] || return 1
  if [[ -v roomed[$top] ]]; then
    local rest=${path#*/}
    [[ $rest == */* ]] && echo "$top/${rest%%/*}" || echo "$top"
  else
    echo "$top"
  fi
}

# The lines of the room's own files: a sub-folder that is a room of its own is not part of it.
own_lines() {
  local room=$1 line other
  while IFS= read -r line; do
    for other in "${rooms[@]}"; do
      [[ $other == "$room"/* && $line == "${other#"$room"/}"/* ]] && continue 2
    done
    echo "$line"
  done
}

for room in "${rooms[@]}"; do
  [[ -d $room ]] || { fail "$room/: in the table but not in the tree"; continue; }
  while IFS=: read -r file line text; do
    path=${text#*\"}; path=${path%%\"*}
    used=$(unit_of "$path") || continue
    [[ $used == "$room" || ${allowed[$room]} == *" $used "* ]] && continue
    [[ $used == testing && ($file == *_test.cpp || $file == *_test_support.h) ]] && continue
    fail "$room/$file:$line: includes $used/, which $room/ may not: $text"
  done < <(cd "$room" && grep -rn --include='*.h' --include='*.cpp' '^#include "' . | sed 's#^\./##' | own_lines "$room")
done

for top in "${!roomed[@]}"; do
  for dir in "$top"/*/; do
    dir=${dir%/}
    [[ -v position[$dir] ]] || fail "$dir/: a room the table does not know"
  done
  [[ -v position[$top] ]] && continue
  for file in "$top"/*.h "$top"/*.cpp; do
    [[ -e $file ]] && fail "$file: a source file outside the rooms of $top/"
  done
done
((status == 0)) && echo "every room includes only what $(basename "$table") allows it"
exit $status
