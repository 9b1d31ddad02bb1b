#!/bin/bash
# Checks that the tools reach the window shell only through its interface
# (core/Shell.h): no file of edit/, contour/ or classnc/ includes a frame/
# header, and of view/ only the file that puts the view into the frame's
# child window does.
#
# Usage: check_shell_includes.sh SOURCE_DIR
set -u

src=${1:?usage: check_shell_includes.sh SOURCE_DIR}
failed=0

# The one view file that builds the view inside the frame's child window.
allowed="view/ViewFactory.cpp"
# An include of a frame header, with quotes or angle brackets.
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]frame/'

for dir in edit contour classnc view; do
    if [[ ! -d $src/$dir ]]; then
        echo "$dir: not found"
        failed=1
        continue
    fi
    while IFS= read -r hit; do
        file=${hit%%:*}
        file=${file#"$src"/}
        [[ $file == "$allowed" ]] && continue
        echo "$file includes the frame: ${hit#*:}"
        failed=1
    done < <(grep -rnE --include='*.h' --include='*.cpp' "$pattern" "$src/$dir")
done
exit $failed
