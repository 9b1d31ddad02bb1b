#!/bin/bash
# Checks that every folder includes only the floors below it, as the
# layout stands from the ground up: platform/, figure_record/,
# shapemath/, filekit/, core/, toolfile/, frame/, view/, the three tools
# (edit/, contour/, classnc/) side by side, the tool-list editor
# (qeltool/), and app/ on top. The shape math includes nothing but the
# figure record and the platform layer. The tool-list editor, a program
# of its own, includes none of qelcad's upper floors (no tool, no view,
# no frame): what it needs of qelcad lies in the floors below. How the
# frame, the view and the tools include each other is held by
# check_shell_includes.sh and check_view_includes.sh; here they include
# neither the tool-list editor nor app/.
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

tools='edit|contour|classnc'
refuse platform "(figure_record|shapemath|filekit|core|toolfile|frame|view|$tools|qeltool|app)/" \
    "the platform layer includes what stands above it"
refuse figure_record "(shapemath|filekit|core|toolfile|frame|view|$tools|qeltool|app)/" \
    "the figure record includes what stands above it"
refuse shapemath "(filekit|core|toolfile|frame|view|$tools|qeltool|app)/" \
    "the shape math includes what stands above it"
refuse filekit "(core|toolfile|frame|view|$tools|qeltool|app)/" "the file kit includes what stands above it"
refuse core "(toolfile|frame|view|$tools|qeltool|app)/" "the core includes what stands above it"
refuse toolfile "(frame|view|$tools|qeltool|app)/" "the tool-file library includes what stands above it"
for dir in frame view edit contour classnc; do
    refuse $dir '(qeltool|app)/' "$dir/ includes what stands above it"
done
refuse qeltool "($tools|view|frame|app)/" "the tool-list editor includes qelcad's upper floors"
exit $failed
