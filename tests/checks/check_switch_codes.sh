#!/bin/bash
# Checks that the view's mouse, click and key handlers act only for the
# view's own command codes: every other tool reaches them through the step
# table (view/ToolSteps.h), so no number in the code of these files may be
# a command code of the editing, dimension, symbol, text, NC path, contour
# or class tools. Comments, strings and hexadecimal numbers are skipped.
#
# Usage: check_switch_codes.sh SOURCE_DIR
set -u

src=${1:?usage: check_switch_codes.sh SOURCE_DIR}
failed=0

# A tool's code: editing, symbols and dimensions 239-299 but the view's
# corner R, edge and cross line (246, 247, 249); the text tool 386; the NC
# path and contour tools 533-549 and the NC plot 880; the class commands
# 1001-1299.
is_tool_code() {
    local n=$1
    ((n >= 239 && n <= 299 && n != 246 && n != 247 && n != 249)) && return 0
    ((n == 386 || n == 880)) && return 0
    ((n >= 533 && n <= 549)) && return 0
    ((n >= 1001 && n <= 1299)) && return 0
    return 1
}

for file in view/qelcadViewMouse.cpp view/qelcadViewDispatch.cpp view/qelcadViewKeys.cpp; do
    path=$src/$file
    if [[ ! -f $path ]]; then
        echo "$file: not found"
        failed=1
        continue
    fi
    lineno=0
    while IFS= read -r line; do
        lineno=$((lineno + 1))
        code=$(sed -E 's://.*$::; s/"([^"\\]|\\.)*"//g; s/0[xX][0-9A-Fa-f]+//g' <<<"$line")
        for n in $(grep -oE '\b[0-9]+\b' <<<"$code"); do
            if is_tool_code "$((10#$n))"; then
                echo "$file:$lineno: names the tool code $n: $line"
                failed=1
            fi
        done
    done <"$path"
done
exit $failed
