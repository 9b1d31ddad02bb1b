#!/bin/bash
# Checks that the tools and the view stay apart: the tools (edit/, contour/,
# classnc/) see a drawing window through view/DrawingWindow.h, never
# through the view class's header; the view includes no tool (the
# composition root installs the tools into it); and the tools stand beside
# each other, none including another's folder (what two of them share
# lies a floor down, or comes in from the composition root).
#
# Usage: check_view_includes.sh SOURCE_DIR
set -u

src=${1:?usage: check_view_includes.sh SOURCE_DIR}
failed=0

include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'

# Prints "file: line" for each include of pattern in dir; fails when none
# of dir exists.
hits() {
    local dir=$1 pattern=$2
    if [[ ! -d $src/$dir ]]; then
        echo "$dir: not found" >&2
        return 1
    fi
    grep -rnE --include='*.h' --include='*.cpp' "$include$pattern" "$src/$dir" | while IFS= read -r hit; do
        file=${hit%%:*}
        echo "${file#"$src"/}: ${hit#*:}"
    done
}

# Reports the hits (if any) under a heading and marks the check failed.
report() {
    local heading=$1 found=$2
    if [[ -n $found ]]; then
        echo "$found" | sed "s/^/$heading: /"
        failed=1
    fi
}

for dir in edit contour classnc; do
    found=$(hits "$dir" 'view/qelcadView\.h[>"]') || failed=1
    report "includes the view class" "$found"
    found=$(hits "$dir" '(edit|contour|classnc)/') || failed=1
    report "includes another tool" \
        "$(echo "$found" | grep -vE "include[[:space:]]*[<\"]$dir/")"
done

found=$(hits view '(edit|contour|classnc)/') || failed=1
report "the view includes a tool" "$found"
exit $failed
