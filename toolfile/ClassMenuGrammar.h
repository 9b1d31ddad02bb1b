#pragma once
// How the class menu files are read: one entry a line, "*" lines are
// comments, a leading number, and keywords that stand right before their
// value. Lengths and windows count code page 932 bytes, as the files are
// laid out. Shared by qelcad and qeltool.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Entries of a size menu keep at most this many bytes.
constexpr std::size_t MenuEntryBytes = 130;

// Whether the line (UTF-8) is a comment: its first byte is "*".
bool IsMenuComment(std::string_view line);
// The decimal number at the start of the entry, 0 when there is none
// (an entry that starts with a letter or a full-width character).
double MenuLeadingValue(std::string_view line);
// The CP932 byte position of the first occurrence of key at or after the
// byte position from (plain, case-sensitive), npos when there is none.
std::size_t FindMenuKeyword(std::string_view line, std::string_view key, std::size_t from = 0);
// The number in the width bytes that follow the first occurrence of key
// at or after from; 0 when the key is absent. Blanks may stand before the
// number; what lies beyond the width is not read.
double MenuKeywordValue(std::string_view line, std::string_view key, std::size_t width,
                        std::size_t from = 0);
int MenuKeywordInt(std::string_view line, std::string_view key, std::size_t width,
                   std::size_t from = 0);
// Whether every number in the entry reads as a finite double: an entry
// with a number beyond that range ("1e9999") cannot be used.
bool MenuEntryReadable(std::string_view line);
// For the readers of the menu files and of typed entries: false, after a
// message that names the entry and the file at path (none when path is
// empty), when the entry is not readable.
bool TakeMenuEntry(std::string_view line, const std::string& path);
// The characters of the entry that fit in its first n bytes.
std::string MenuEntryHead(std::string_view line, std::size_t n);
// The entries of a class menu file (every line but the comments, empty
// lines included), each cut to maxBytes; the entries that are not
// readable are left out, and one message names the first of them and
// counts the rest. A file error reaches the caller.
std::vector<std::string> ReadMenuEntries(const std::string& path, std::size_t maxBytes = MenuEntryBytes);
