#pragma once
// What the editor knows of the tool kinds: the kind list it offers, the
// plain kind names, the level range of each kind number and the built-in
// list it starts with.
#include <string>
#include <vector>

struct LevelRange {
    int first = 0;
    int last = 0;
};

// The 13 entries of the kind list: name, blanks, "ST" and the kind number.
const std::vector<std::string>& KindListEntries();
// The plain name the kind field shows for a kind number; empty for a
// number without one (the field then stays as it was).
std::string PlainKindName(int kind);
// The level range of kind numbers 0 to 99, as the level list offers it;
// zero for the kinds without one.
LevelRange KindLevelRange(int kind);

// The row of the level check for a kind: the header and range texts of
// its message and the range; empty texts and no range for other kinds.
struct LevelCheckRow {
    std::string header;
    std::string range;
    LevelRange levels;
    bool known = false;
};
LevelCheckRow LevelCheckRowOf(int kind);

// The kind header a tool of the kind belongs under, as the tool file
// writer heads its sections; empty for a kind without a name.
std::string KindHeaderOf(int kind);

// The 56 lines of the built-in list: the banner, then for each of 12
// kinds two comment lines, its header and one record line, then two
// comment lines.
std::vector<std::string> BuiltInToolList();

// The editor line shown at start.
extern const char* const StartEditorLine;
