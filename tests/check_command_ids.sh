#!/bin/bash
# Checks that command ids have one name each, given in core/CommandIds.h:
# - no code outside that header writes a command id as a number: nothing
#   in the ranges the ids live in (0x8001-0x87FF, the program's own
#   commands, and 0xE000-0xE8FF, the file, edit, window and help
#   commands; 0x8000 itself is the bound of a 16-bit number), and none of the header's ids below them where a command is
#   registered, sent, switched on or listed in a table;
# - no id gets a second name: no constant is defined as one of the ids,
#   and no two names of the header share a value.
# - no two names of core/CommandModes.h share a mode, and no test assigns
#   or compares the current command code qelCADCommandFlg with a number:
#   the tests name the mode, so a test says which command it puts the
#   view in.
# Comments, strings, characters, hexadecimal and floating numbers are
# skipped, so coordinates, colours and texts never count. The tests are
# scanned too (their fixtures in tests/data are not: some hold faults on
# purpose).
#
# Usage: check_command_ids.sh SOURCE_DIR
set -u

src=${1:?usage: check_command_ids.sh SOURCE_DIR}
header=core/CommandIds.h

if [[ ! -f $src/$header ]]; then
    echo "$header: not found"
    exit 1
fi

dirs=()
for dir in platform figure_record core shapemath filekit toolfile frame view edit contour classnc qeltool app; do
    [[ -d $src/$dir ]] && dirs+=("$src/$dir")
done
if [[ ${#dirs[@]} -eq 0 ]]; then
    echo "$src: no source folders found"
    exit 1
fi
[[ -d $src/tests ]] && dirs+=("$src/tests")

find "${dirs[@]}" -path "$src/tests/data" -prune -o \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z | xargs -0 perl -e '
use strict;
use warnings;
my ($src, $header) = (shift, shift);
my $failed = 0;

sub in_range {
    my $n = shift;
    return ($n > 0x8000 && $n <= 0x87FF) || ($n >= 0xE000 && $n <= 0xE8FF);
}

# The header: name = value, one id a line.
my (%names, @small);
open(my $h, "<", "$src/$header") or die "$header: $!\n";
while (<$h>) {
    next unless /^\s*(\w+)\s*=\s*(\d+)\s*,/;
    push @{$names{$2}}, $1;
}
close $h;
unless (%names) {
    print "$header: no ids found\n";
    exit 1;
}
for my $v (sort { $a <=> $b } keys %names) {
    if (@{$names{$v}} > 1) {
        print "$header: $v has more than one name: @{$names{$v}}\n";
        $failed = 1;
    }
    push @small, $v unless in_range($v);
}
my $small = join("|", @small);

# The command modes: one name for each, like the ids.
my $modes = "core/CommandModes.h";
if (open(my $m, "<", "$src/$modes")) {
    my %modenames;
    while (<$m>) {
        next unless /^\s*(\w+)\s*=\s*(\d+)\s*,/;
        push @{$modenames{$2}}, $1;
    }
    close $m;
    for my $v (sort { $a <=> $b } keys %modenames) {
        next unless @{$modenames{$v}} > 1;
        print "$modes: $v has more than one name: @{$modenames{$v}}\n";
        $failed = 1;
    }
}

for my $path (@ARGV) {
    (my $file = $path) =~ s{^\Q$src\E/}{};
    next if $file eq $header;
    open(my $in, "<", $path) or die "$file: $!\n";
    my $text = do { local $/; <$in> };
    close $in;
    # Blank out comments, strings and characters, keeping the line breaks.
    $text =~ s{(//[^\n]*|/\*.*?\*/|"(?:[^"\\\n]|\\.)*"|\x27(?:[^\x27\\\n]|\\.)*\x27)}{
        my $m = $1; $m =~ s/[^\n]//g; $m }gse;
    my $lineno = 0;
    my $test = $file =~ m{^tests/};
    for my $code (split /\n/, $text, -1) {
        $lineno++;
        if ($test) {
            my $number = qr/[-+]?(?:0[xX][0-9A-Fa-f]+|\d+)\b/;
            for my $n ($code =~ /\bqelCADCommandFlg\s*(?:[=!]=|=)\s*($number)/g,
                       $code =~ /(?<![\w.])($number)\s*[=!]=\s*qelCADCommandFlg\b/g,
                       $code =~ /\b(?:EXPECT|ASSERT)_(?:EQ|NE)\s*\(\s*qelCADCommandFlg\s*,\s*($number)\s*\)/g,
                       $code =~ /\b(?:EXPECT|ASSERT)_(?:EQ|NE)\s*\(\s*($number)\s*,\s*qelCADCommandFlg\s*\)/g) {
                print "$file:$lineno: writes the command mode $n as a number\n";
                $failed = 1;
            }
        }
        $code =~ s/\b0[xX][0-9A-Fa-f]+//g;
        $code =~ s/(?:\b\d+\.\d*|\.\d+)(?:[eE][-+]?\d+)?|\b\d+[eE][-+]?\d+//g;
        my $say = sub { print "$file:$lineno: $_[0]\n"; $failed = 1; };
        for my $n ($code =~ /\b(\d+)\b/g) {
            $say->("writes the command id $n as a number") if in_range($n);
        }
        if ($small ne "" && $code =~ /(?:\b(?:add|addUpdate|SendCommand|RouteCommand|SendToView|Send)\s*\(|\bcase|\{)\s*($small)\b/) {
            $say->("writes the command id $1 as a number");
        }
        if ($code =~ /\bconstexpr\b[^=;]*=\s*(cmd::\w+)\s*;/) {
            $say->("gives the command id $1 a second name");
        }
    }
}
exit $failed;
' "$src" "$header" || exit 1
