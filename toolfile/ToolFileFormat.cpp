/*
 * Converts one tool between its text line and a ToolRecord, and writes the star banner. A reader
 * tests the raw line with IsToolLine, takes its number, fills a record with ReadToolValues and
 * then asks ToolLineFault whether the record can be used. Values are located by the first
 * occurrence of their key, not by column, and are read from a fixed window behind it.
 */
#include "toolfile/ToolFileFormat.h"

#include <algorithm>
#include <ctime>
#include <fstream>

#include "platform/cp932.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

namespace {
namespace toolformat {

constexpr int DefaultCoolant = 8;

// The window that follows the key. A key the line lacks is read from the
// window at the line's second character, which is how the format has
// always treated it.
std::size_t windowStart(std::string_view line, std::string_view key)
{
    // In "TN  5  DA 10.00" the key "DA" is at 7, so its window starts at 9.
    const std::size_t at = line.find(key);
    return at == std::string_view::npos ? 1 : at + key.size();
}

int intAfter(std::string_view line, std::string_view key, std::size_t window = ToolValueWindow)
{
    return platform::parseInt(line, windowStart(line, key), window);
}

double doubleAfter(std::string_view line, std::string_view key)
{
    return platform::parseDouble(line, windowStart(line, key), ToolValueWindow);
}

// An optional key counts only after the line's first character.
bool holdsOptional(std::string_view line, std::string_view key)
{
    const std::size_t at = line.find(key);
    return at != std::string_view::npos && at > 0;
}

const char* const FrameLine = "*****                                                  ***** \n";
const char* const StarLine = "************************************************************ \n";

// The last n characters of the frame line; at least its line end, so a
// long text never runs into the next line.
std::string frameTail(long n)
{
    const std::string frame = FrameLine;
    if (n <= 0)
        return "\n";
    // Without this limit, a count above the frame's length would make the unsigned subtraction
    // below wrap round.
    const std::size_t k = std::min(frame.size(), static_cast<std::size_t>(n));
    return frame.substr(frame.size() - k);
}

} // namespace toolformat
} // namespace

bool IsToolLine(std::string_view line)
{
    return !line.empty() && line.front() != '*' && line.find("TN") != std::string_view::npos;
}

int ReadToolNumber(std::string_view line)
{
    return toolformat::intAfter(line, "TN");
}

void ReadToolValues(std::string_view line, ToolRecord& t)
{
    using namespace toolformat;
    t.ST = intAfter(line, "ST");
    t.DA = doubleAfter(line, "DA");
    t.TL = doubleAfter(line, "TL");
    t.SL = doubleAfter(line, "SL");
    t.GL = doubleAfter(line, "GL");
    t.SE = intAfter(line, "SE");
    t.FE = intAfter(line, "FE");
    t.QQ = doubleAfter(line, "QQ");
    t.GD = intAfter(line, "GD");
    t.LV = intAfter(line, "LV");
    // Both defaults are set before the keys are looked for, and the reads are guarded: intAfter on
    // an absent key would read from the line's second character instead of keeping the default.
    t.USRT = 0;
    t.PM = DefaultCoolant;
    if (holdsOptional(line, "PM"))
        t.PM = intAfter(line, "PM", ToolShortWindow);
    if (holdsOptional(line, "USRT"))
        t.USRT = intAfter(line, "USRT", ToolShortWindow);
}

std::string ToolLineFault(std::string_view line, const ToolRecord& tool)
{
    constexpr int LevelLast = 1000;
    // The line itself is searched because the record cannot tell an absent key from a written 0.
    // The first fault found is the one returned.
    if (line.find("GD") == std::string_view::npos)
        return "GD（サイクル／D番号）がありません";
    if (line.find("SE") == std::string_view::npos)
        return "SE（回転数）がありません";
    if (tool.LV < 0 || tool.LV > LevelLast)
        return platform::formatC("LV %d が 0 から %d の外です", tool.LV, LevelLast);
    return {};
}

std::string FormatToolLine(int toolNumber, const ToolRecord& t, bool noLevel)
{
    using platform::formatC;
    // The widths add up to 90: 6 for TN, 9 for DA, 10 each for TL and SL, 9 for GL, 8 each for SE
    // and FE, 9 for QQ, and 7 each for GD, ST and LV. PM and USRT are not written, so
    // ReadToolValues gives 8 and 0 for them when it reads the line back.
    std::string line = formatC("TN%3d ", toolNumber);
    line += formatC(" DA%6.2f", t.DA);
    line += formatC("  TL%6.2f", t.TL);
    line += formatC("  SL%6.2f", t.SL);
    line += formatC("  GL%5.2f", t.GL);
    line += formatC("  SE%4d", t.SE);
    line += formatC("  FE%4d", t.FE);
    line += formatC("  QQ%5.2f", t.QQ);
    line += formatC("  GD%3d", t.GD);
    line += formatC("  ST%3d", t.ST);
    line += noLevel ? std::string("  LV 2") : formatC("  LV%3d", t.LV);
    return line;
}

void WriteBanner(platform::TextFile& file, const std::string& version, const std::string& title)
{
    using namespace toolformat;
    const std::string frame = FrameLine;
    long n = static_cast<long>(platform::cp932::byteLength(version));
    n += n % 2;
    const long t = static_cast<long>(platform::cp932::byteLength(title));

    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, hence the two offsets.
    const std::string date = platform::formatC(
        "*****                        作成　%04d年　%02d月　%02d日  *****\n", local.tm_year + 1900,
        local.tm_mon + 1, local.tm_mday);

    file.writeText(StarLine);
    // The tail shrinks by the text's width to keep the right-hand stars in their column: a version
    // of 10 bytes gives 11 + 10 + 41 = 62 characters.
    file.writeText(frame.substr(0, 11) + version + frameTail(51 - n));
    file.writeText(frame);
    file.writeText(frame.substr(0, 15) + title + frameTail(47 - t));
    file.writeText(frame);
    file.writeText(date);
    file.writeText(frame);
    file.writeText(StarLine);
}

int FileExists(const std::string& path)
{
    // Opens the file instead of looking up its name, so one that is there but cannot be read
    // counts as absent.
    std::ifstream file(path, std::ios::binary);
    return file.is_open() ? 1 : 0;
}
