/*
 * Picks numbers, keywords and entry heads out of menu lines. Keyword searches run on the line's
 * CP932 bytes, so positions and widths count bytes of that encoding rather than of the string
 * passed in. Nothing is kept between calls.
 */
#include "classnc/toolfile/ClassMenuGrammar.h"

#include "platform/cp932.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

bool IsMenuComment(std::string_view line)
{
    return !line.empty() && line.front() == '*';
}

double MenuLeadingValue(std::string_view line)
{
    return platform::parseDouble(line);
}

std::size_t FindMenuKeyword(std::string_view line, std::string_view key, std::size_t from)
{
    return platform::cp932::encode(line).find(key, from);
}

double MenuKeywordValue(std::string_view line, std::string_view key, std::size_t width, std::size_t from)
{
    // Search and parse share one encoded copy, since a position found in it need not fit the
    // original line. A two-byte key found at byte 4 has its number read from byte 6.
    const std::string bytes = platform::cp932::encode(line);
    const std::size_t at = bytes.find(key, from);
    return at == std::string::npos ? 0.0 : platform::parseDouble(bytes, at + key.size(), width);
}

int MenuKeywordInt(std::string_view line, std::string_view key, std::size_t width, std::size_t from)
{
    const std::string bytes = platform::cp932::encode(line);
    const std::size_t at = bytes.find(key, from);
    return at == std::string::npos ? 0 : platform::parseInt(bytes, at + key.size(), width);
}

std::string MenuEntryHead(std::string_view line, std::size_t n)
{
    return platform::cp932::cutBytes(line, n);
}

std::vector<std::string> ReadMenuEntries(const std::string& path, std::size_t maxBytes)
{
    platform::TextFile file(path, platform::TextFile::Mode::Read);
    std::vector<std::string> entries;
    std::string line;
    while (file.readLine(line)) {
        // An empty line is no comment, so it stays as an entry.
        if (!IsMenuComment(line))
            entries.push_back(MenuEntryHead(line, maxBytes));
    }
    return entries;
}
