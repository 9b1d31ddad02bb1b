#pragma once
// Working values of the tools, grouped by the tool that owns them. The
// system-value dump (view/SystemValueDump.cpp) shows them all; it defines
// those whose tool does not exist yet, and each tool moves the definitions
// of its own values into its folder when it comes.
#include <cstdint>
#include <string>

// The file commands (view/FileCommands.cpp): set while a Combine runs, so
// the open appends to the drawing instead of replacing it.
extern std::int32_t flg_FileMarge;

// The dimension tool keeps its own working values (view/DimensionTool.h);
// the angle kept for a redraw of a dimension is only shown.
extern double dm_befoe_save;

// The text shown by the dump (the text tool's kind is in
// view/DimensionTool.h).
extern std::string txtstr;

// The three-point circle of the construction by clicks: set once two
// points are taken.
extern std::uint8_t fx_mp3c;

// A spare flag of the command machinery; no step uses it.
extern std::int32_t sub_FLG;
