/*
 * Reads the entries of the class menu files and the numbers inside them. Lines arrive as UTF-8,
 * and the keyword functions encode them to code page 932 before they search, so positions and
 * widths count bytes of that encoding. ReadMenuEntries drops comments, sets unreadable entries
 * aside and cuts the rest to length. TakeMenuEntry puts a single entry to the same readability
 * test, and both report through refuseEntries.
 */
#include "toolfile/ClassMenuGrammar.h"

#include <cmath>

#include "toolfile/FaultList.h"
#include "platform/cp932.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

bool IsMenuComment(std::string_view line)
{
    // The empty test has to come first, since front() on an empty view is undefined.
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
    const std::string bytes = platform::cp932::encode(line);
    // The window starts right behind the key: in "D12.5" with key "D" and width 4, the key is at 0
    // and the bytes from 1 on, "12.5", are read.
    const std::size_t at = bytes.find(key, from);
    return at == std::string::npos ? 0.0 : platform::parseDouble(bytes, at + key.size(), width);
}

int MenuKeywordInt(std::string_view line, std::string_view key, std::size_t width, std::size_t from)
{
    const std::string bytes = platform::cp932::encode(line);
    const std::size_t at = bytes.find(key, from);
    return at == std::string::npos ? 0 : platform::parseInt(bytes, at + key.size(), width);
}

bool MenuEntryReadable(std::string_view line)
{
    auto digit = [&](std::size_t i) { return i < line.size() && line[i] >= '0' && line[i] <= '9'; };
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Each number is read from where it starts, as a keyword's window
        // or the entry's leading value would read it; a window that cuts
        // it reads no more than the whole.
        const bool pointFirst = line[i] == '.' && digit(i + 1);
        // Passes over every position that does not start a number. In "12.5" only the "1" is
        // parsed: the "2" and the point follow a digit, and the "5" follows the point.
        if (!(digit(i) || pointFirst) || (i > 0 && (digit(i - 1) || line[i - 1] == '.')))
            continue;
        if (!std::isfinite(platform::parseDouble(line.substr(i))))
            return false;
    }
    return true;
}

namespace {

// The refusal of unreadable entries: the entries, then the file if any.
void refuseEntries(const std::string& entries, const std::string& path)
{
    std::string text = "メニュー項目に読めない数値があるため、この項目は読み込みませんでした\n\n" + entries;
    if (!path.empty())
        text += "\n\n" + path;
    platform::messageBox(text, platform::MbButtons::Ok, platform::MbIcon::Error);
}

} // namespace

bool TakeMenuEntry(std::string_view line, const std::string& path)
{
    if (MenuEntryReadable(line))
        return true;
    refuseEntries(std::string(line), path);
    return false;
}

std::string MenuEntryHead(std::string_view line, std::size_t n)
{
    return platform::cp932::cutBytes(line, n);
}

std::vector<std::string> ReadMenuEntries(const std::string& path, std::size_t maxBytes)
{
    platform::TextFile file(path, platform::TextFile::Mode::Read);
    std::vector<std::string> entries;
    FaultList refused;
    std::string line;
    while (file.readLine(line)) {
        if (IsMenuComment(line))
            continue;
        // Tests the whole line before the cut, so a number out of range beyond maxBytes still
        // keeps the entry out.
        if (MenuEntryReadable(line))
            entries.push_back(MenuEntryHead(line, maxBytes));
        else
            refused.Add(line);
    }
    if (!refused.Empty())
        refuseEntries(refused.Text(), path);
    return entries;
}
