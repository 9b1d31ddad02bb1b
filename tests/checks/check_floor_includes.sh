#!/bin/bash
# Checks that the floors below the tools stay below them. The core (core/)
# includes no tool (edit/, contour/, classnc/). The tool-file library
# (toolfile/), which qelcad and the tool-list editor share, and the
# tool-list editor itself (qeltool/) include no tool, no view and no
# frame: what they need of qelcad lies in the floors below.
#
# Usage: check_floor_includes.sh SOURCE_DIR
set -u

src=${1:?usage: check_floor_includes.sh SOURCE_DIR}
failed=0

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'

# Reports each include of pattern in dir under a heading; fails when dir
# does not exist.
refuse() {
    local dir=$1 pattern=$2 heading=$3
    if [[ ! -d $src/$dir ]]; then
        echo "$dir: not found"
        failed=1
        return
    fi
    while IFS= read -r hit; do
        [[ -z $hit ]] && continue
        file=${hit%%:*}
        echo "$heading: ${file#"$src"/}: ${hit#*:}"
        failed=1
    done <<<"$(grep -rnE --include='*.h' --include='*.cpp' "$include$pattern" "$src/$dir")"
}

refuse core '(edit|contour|classnc)/' "the core includes a tool"
refuse toolfile '(edit|contour|classnc|view|frame)/' "the tool-file library includes what stands above it"
refuse qeltool '(edit|contour|classnc|view|frame)/' "the tool-list editor includes qelcad's upper floors"
exit $failed
