#!/bin/bash
# Checks that the tools and the view stay apart: the tools (edit/, contour/,
# classnc/) see a drawing window through view/DrawingWindow.h, never
# through the view class's header, and the view includes no tool (the
# composition root installs the tools into it). The tool-file library
# (classnc/toolfile/) lies below both and is open to the view.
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

for dir in edit contour classnc; do
    found=$(hits "$dir" 'view/qelcadView\.h[>"]') || failed=1
    if [[ -n $found ]]; then
        echo "$found" | sed 's/^/includes the view class: /'
        failed=1
    fi
done

found=$(hits view '(edit|contour|classnc)/' | grep -v 'include[[:space:]]*[<"]classnc/toolfile/') || true
[[ -d $src/view ]] || failed=1
if [[ -n $found ]]; then
    echo "$found" | sed 's/^/the view includes a tool: /'
    failed=1
fi
exit $failed
