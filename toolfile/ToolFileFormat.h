#pragma once
// The text tool file (".tl"): tool lines of keys and values, kind section
// headers, and the star banner that heads every text file the class side
// exports. Shared by qelcad and qeltool.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/ToolRecord.h"

namespace platform {
class TextFile;
}

// Characters read after a key: 9, but 7 after "PM" and "USRT" in a tool
// file (4 after "PM" in the built-in list).
constexpr std::size_t ToolValueWindow = 9;
constexpr std::size_t ToolShortWindow = 7;

// Whether the raw line describes a tool: not a comment, and holds "TN".
bool IsToolLine(std::string_view line);
// The tool number of a tool line (the value after its first "TN").
int ReadToolNumber(std::string_view line);
// Sets ST, DA, TL, SL, GL, SE, FE, QQ, GD and LV from their keys, USRT to
// 0 and PM to 8, then PM and USRT from their keys when the line holds them
// after its first character.
void ReadToolValues(std::string_view line, ToolRecord& tool);

// Why a tool line read into tool cannot serve a program, empty when it
// can: without "GD" its cycle code (or D number) reads 0, without "SE" its
// spindle speed 0, and a level outside 0 to 1000 is never visited.
std::string ToolLineFault(std::string_view line, const ToolRecord& tool);

// The written form of one tool: 90 characters with the keys at fixed
// columns; a value wider than its column is written in full and the line
// grows. noLevel writes the level as 2.
std::string FormatToolLine(int toolNumber, const ToolRecord& tool, bool noLevel);

// Writes the eight-line star banner with the program's version text and
// the title (at most 45 characters) into a file open for writing.
void WriteBanner(platform::TextFile& file, const std::string& version, const std::string& title);

// 1 when the file at path opens for reading, else 0.
int FileExists(const std::string& path);
