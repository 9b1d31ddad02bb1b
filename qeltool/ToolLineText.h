#pragma once
// The editor's view of one tool-list line: its sort, its keys and the
// record line composed from the tool fields. Keys and windows count code
// page 932 bytes, as the tool file is laid out.
#include <cstddef>
#include <string>
#include <string_view>

// The text fields of one tool as the editor shows them.
struct ToolFields {
    std::string kind;          // kind name or kind list entry
    std::string DA;            // diameter
    std::string SL;            // effective flute length
    std::string GL;            // ineffective length
    std::string SE;            // spindle speed
    std::string FE;            // feed
    std::string ST;            // kind number
    std::string TN;            // tool number
    std::string GD;            // fixed-cycle G code
    std::string LV;            // level
    std::string QQ;            // cut per peck
    std::string editor;        // the editor line
    std::string feedPerRev = "0.15";
    std::string cuttingSpeed = "32";
};

// A record line: not empty and not a comment ("*") or kind header ("[").
bool IsRecordLine(std::string_view line);
// Whether the line starts with "*" or "[".
bool IsCommentOrHeader(std::string_view line);

// The byte position of the first key at or after from, npos when absent.
std::size_t FindKey(std::string_view line, std::string_view key, std::size_t from = 0);
// Whether the key stands in the line after its first character.
bool HoldsKeyAfterFirst(std::string_view line, std::string_view key);
// The text of the n bytes right after the first key at or after from;
// empty when the key is absent.
std::string TextAfterKey(std::string_view line, std::string_view key, std::size_t n,
                         std::size_t from = 0);
// The integer and the number in those bytes (0 when the key is absent).
int IntAfterKey(std::string_view line, std::string_view key, std::size_t n, std::size_t from = 0);
double NumberAfterKey(std::string_view line, std::string_view key, std::size_t n,
                      std::size_t from = 0);

// The plain decimal conversions of the fields: a text that is no number
// reads as 0.
int FieldInt(const std::string& text);
double FieldNumber(const std::string& text);

// The record line of the fields with the coolant code as "PM": eleven
// keys, each value followed by two blanks; no "TL".
std::string ComposeRecordLine(const ToolFields& f, int coolantCode);

// Fills the fields from the keys of line: "TN" anywhere, every other key
// after the first character; 5 bytes for TN, SE, FE, GD, ST and LV, 7 for
// DA, SL, GL and QQ. The integer of the 5 bytes after "PM" goes into
// coolantCode. A key the line lacks leaves its field as it was.
void ParseRecordLine(std::string_view line, ToolFields& f, int& coolantCode);

// The texts cut to a number of bytes, as the editor's buffers hold them.
std::string CutToBytes(std::string_view text, std::size_t n);
