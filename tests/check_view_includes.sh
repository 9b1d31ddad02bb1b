#!/bin/bash
# Checks that the tools and the view stay apart: the tools (edit/, contour/,
# classnc/) see a drawing window through view/DrawingWindow.h, never
# through the view class's header.
#
# Usage: check_view_includes.sh SOURCE_DIR
set -u

src=${1:?usage: check_view_includes.sh SOURCE_DIR}
failed=0

# An include of the view class's header, with quotes or angle brackets.
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]view/qelcadView\.h[>"]'

for dir in edit contour classnc; do
    if [[ ! -d $src/$dir ]]; then
        echo "$dir: not found"
        failed=1
        continue
    fi
    while IFS= read -r hit; do
        file=${hit%%:*}
        echo "${file#"$src"/} includes the view class: ${hit#*:}"
        failed=1
    done < <(grep -rnE --include='*.h' --include='*.cpp' "$pattern" "$src/$dir")
done
exit $failed
