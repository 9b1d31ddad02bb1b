#pragma once
// The names of the tool kinds (ST), as the tool file's section headers and
// the class NC tool list print them. Shared by qelcad and qeltool.
#include <string>

// Kinds 0 to ToolKindNameCount - 1 have a slot; most of them are unnamed.
constexpr int ToolKindNameCount = 101;

// The kind's name: five characters for the named kinds ("DRILL", "TAPP "),
// "* " for kind 3, empty for every other kind, also outside 0 to 100.
std::string ToolKindName(int kind);
