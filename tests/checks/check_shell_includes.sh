#!/bin/bash
# Checks that the window shell and what runs inside it stay apart. The
# tools reach the shell only through its interface (core/Shell.h): no file
# of edit/, contour/ or classnc/ includes a frame/ header, and of view/
# only the file that puts the view into the frame's child window does.
# The frame in turn includes no file of the view or of a tool: their frame
# commands register from their own folders, installed by the composition
# root.
#
# Usage: check_shell_includes.sh SOURCE_DIR
set -u

src=${1:?usage: check_shell_includes.sh SOURCE_DIR}
failed=0

# The one view file that builds the view inside the frame's child window.
allowed="view/ViewFactory.cpp"
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]'

for dir in edit contour classnc view frame; do
    if [[ ! -d $src/$dir ]]; then
        echo "$dir: not found"
        failed=1
    fi
done

# Prints "file: line" for each include of pattern in dir.
hits() {
    local dir=$1 pattern=$2
    [[ -d $src/$dir ]] || return
    while IFS= read -r hit; do
        file=${hit%%:*}
        echo "${file#"$src"/}: ${hit#*:}"
    done < <(grep -rnE --include='*.h' --include='*.cpp' "$include$pattern" "$src/$dir")
}

for dir in edit contour classnc view; do
    while IFS= read -r hit; do
        [[ -z $hit || ${hit%%:*} == "$allowed" ]] && continue
        echo "includes the frame: $hit"
        failed=1
    done <<<"$(hits "$dir" 'frame/')"
done

while IFS= read -r hit; do
    [[ -z $hit ]] && continue
    echo "the frame includes the view or a tool: $hit"
    failed=1
done <<<"$(hits frame '(view|edit|contour|classnc)/')"
exit $failed
