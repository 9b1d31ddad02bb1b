#!/bin/bash
# Checks the include checks themselves on a small tree that holds one of
# each include they must refuse beside the allowed ones (the files named
# Allowed.h and view/ViewFactory.cpp): every check fails, and together they
# name exactly the refused includes listed in the tree's refused.txt.
#
# Usage: check_include_refusals.sh CHECKS_DIR TREE
set -u

checks=${1:?usage: check_include_refusals.sh CHECKS_DIR TREE}
tree=${2:?usage: check_include_refusals.sh CHECKS_DIR TREE}
failed=0

for check in check_view_includes.sh check_shell_includes.sh check_floor_includes.sh; do
    if bash "$checks/$check" "$tree" >/dev/null; then
        echo "$check passes a tree it must refuse"
        failed=1
    fi
done
found=$( (bash "$checks/check_view_includes.sh" "$tree"; bash "$checks/check_shell_includes.sh" "$tree"
         bash "$checks/check_floor_includes.sh" "$tree") | LC_ALL=C sort)
if ! diff <(echo "$found") <(LC_ALL=C sort "$tree/refused.txt"); then
    echo "the checks did not name exactly the refused includes (< found, > expected)"
    failed=1
fi
exit $failed
