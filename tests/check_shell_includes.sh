#!/bin/bash
# Checks that the tools reach the window shell only through its interface
# (core/Shell.h): no file of edit/, contour/ or classnc/ includes a frame/
# header.
#
# Usage: check_shell_includes.sh SOURCE_DIR
set -u

src=${1:?usage: check_shell_includes.sh SOURCE_DIR}
failed=0

for dir in edit contour classnc; do
    if [[ ! -d $src/$dir ]]; then
        echo "$dir: not found"
        failed=1
        continue
    fi
    while IFS= read -r hit; do
        file=${hit%%:*}
        file=${file#"$src"/}
        echo "$file includes the frame: ${hit#*:}"
        failed=1
    done < <(grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]frame/' "$src/$dir")
done
exit $failed
