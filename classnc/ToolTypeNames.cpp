/*
 * Writes the tool table as a text file grouped by kind, and gathers the lines of a run's tool list
 * in memory. The constructor copies the kind names, and section headers and list lines then get
 * them through KindName. List lines fill numbered slots; those that find no room are only counted,
 * and the report at the end tells how many were lost.
 */
#include "classnc/ToolTypeNames.h"

#include <cstddef>
#include <string>

#include "core/SystemData.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

namespace {
namespace tooltable {

const char* const FileTitle = "TOOL DATA FORMAT";

} // namespace tooltable
} // namespace

ToolTypeNames::ToolTypeNames()
{
    for (int k = 0; k < ToolKindNameCount; ++k)
        m_KindNames[static_cast<std::size_t>(k)] = ToolKindName(k);
}

std::string ToolTypeNames::KindName(int ST) const
{
    if (ST < 0 || ST >= ToolKindNameCount)
        return {};
    return m_KindNames[static_cast<std::size_t>(ST)];
}

void ToolTypeNames::WriteToolFile(const std::string& path, const ToolTableArray& table, int noLevel)
{
    platform::TextFile file(path, platform::TextFile::Mode::Replace);
    WriteFileHeader(file, tooltable::FileTitle);
    int lastKind = 0;
    for (int tn = 1; tn < ToolTableSize; ++tn) {
        const ToolRecord& t = table[static_cast<std::size_t>(tn)];
        if (t.ST < 1)
            continue;
        // Records go out in tool number order, unsorted: kinds 2, 3, 2 give three headers, the
        // last repeating the first. Empty records between do not break a group.
        if (t.ST != lastKind) {
            file.writeLine("*");
            file.writeLine("[" + KindName(t.ST) + ":]");
        }
        file.writeLine(FormatToolLine(tn, t, noLevel == 1));
        lastKind = t.ST;
    }
    file.close();
}

void ToolTypeNames::AppendListLine(const std::string& line)
{
    // The count is also the last slot used, so 104 means full.
    if (m_ListCount >= ToolListCapacity) {
        ++m_ListDropped;
        return;
    }
    ++m_ListCount;
    m_ListLines[static_cast<std::size_t>(m_ListCount)] = line;
}

void ToolTypeNames::ReportIncompleteToolList() const
{
    if (m_ListDropped > 0)
        platform::messageBox(platform::formatC("工具リストは %d 行までのため、%d 行を書き出せませんでした",
                                               ToolListCapacity, m_ListDropped),
                             platform::MbButtons::Ok, platform::MbIcon::Warning);
}

void WriteFileHeader(platform::TextFile& file, const std::string& title)
{
    WriteBanner(file, theSystemData().CommandInputs.VersionTitle, title);
}
