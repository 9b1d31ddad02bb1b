#!/bin/bash
# Checks what the two shared libraries export: every defined dynamic symbol
# but the linker's own must be one of the library's public functions,
# named with its prefixes at namespace scope. A symbol of Qt, of a
# namespace or of a class (members, type information, tables) fails.
#
# Usage: check_exports.sh BIN_DIR   (the folder holding the libraries)
set -u

bin=${1:?usage: check_exports.sh BIN_DIR}
failed=0

# check LIBRARY PREFIX_PATTERN
check() {
    local lib=$bin/$1 prefixes=$2
    if [[ ! -f $lib ]]; then
        echo "$1: not found in $bin"
        failed=1
        return
    fi
    local listing
    if ! listing=$(nm -DC --defined-only "$lib"); then
        echo "$1: nm could not read it"
        failed=1
        return
    fi

    local public=0 address type name base
    while read -r address type name; do
        [[ -z ${name:-} ]] && continue
        case $name in
        _edata | _end | __bss_start | _init | _fini) continue ;;
        esac
        # An unoptimised build emits the standard library's inline variables
        # (std::__detail::__synth3way behind pair and vector comparisons) as
        # unique objects, which the dynamic linker must see to keep one copy.
        [[ $type == u && $name == std::* ]] && continue
        # The symbol's own name: what stands before its parameter list.
        base=${name%%(*}
        if [[ $base =~ ^(Q[A-Za-z]|qt_|q[A-Z]) ]]; then
            echo "$1: Qt symbol exported: $name"
            failed=1
        elif [[ ! $name =~ ^($prefixes) ]]; then
            echo "$1: exported symbol without a public prefix: $name"
            failed=1
        elif [[ $base == *::* ]]; then
            echo "$1: exported symbol of a namespace or class: $name"
            failed=1
        else
            public=$((public + 1))
        fi
    done <<<"$listing"

    if ((public == 0)); then
        echo "$1: exports none of its public functions"
        failed=1
    fi
}

check libshapemath.so 'gs_|dm_|ncw_'
check libfilekit.so 'es_|ed_'

if ((failed)); then
    exit 1
fi
echo "exports of libshapemath.so and libfilekit.so are their public functions only"
