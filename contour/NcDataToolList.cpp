// The milling list "millist.log": one head when the file is made, then one
// row per milling program written.
#include "toolfile/ToolFileFormat.h"
#include "contour/NcData.h"
#include "core/FilePathParts.h"
#include "filekit/filekit.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "platform/textfile.h"

namespace {
namespace toollist {

const char* const FileName = "millist.log";
const char* const NotMade = "ERROR　!!\n\nTOOL LIST は作成されませんでした";

const char* sideText(int compType)
{
    switch (compType) {
    case 0: return "NON";
    case 1: return "L";
    case 2: return "R";
    case 13: return "USER";
    default: return "";
    }
}

} // namespace toollist
} // namespace

void NCDATA::WriteToolList(const std::string& ncFileName)
{
    const bool exists = FileExists(toollist::FileName) == 1;
    FilePathParts parts;
    parts.Split(ncFileName);

    std::string text;
    if (!exists) {
        char date[FILEKIT_BUFFER_SIZE] = {};
        ed_GetTodayDateString(date);
        text += "qelCAD  輪郭ＮＣデータ工具リスト\n\n";
        text += platform::formatC("\t開始点\tX %4.3f  Y %4.3f  Z %4.3f\t\t\t\t\t", m_Origin[0],
                                  m_Origin[1], m_RapidHeight);
        text += "作成者\n\n";
        text += "\tqe2\t" + m_DrawingPath + "\n\n";
        text += "\tDIR\t" + parts.GetDrive() + parts.GetDirectory() + "\t\t\t\t";
        text += std::string(m_Incremental != 0 ? "INCR" : "ABS") + "\t";
        // The date text ends in a blank, which the line's end does not keep.
        std::string today = date;
        today.erase(today.find_last_not_of(' ') + 1);
        text += "作成日\t" + today + "\n\n";
        text += "\n\nファイル名\t\t工具径\t残量\t補正\t深さ\t輪郭\tピッチ\tZﾋﾟｯｸ\tピッチ\tMODE\n";
    }
    text += parts.GetFileName() + parts.GetExtension();
    text += platform::formatC("\t\t %3.3f\t%3.3f\t", 2.0 * m_ToolRadius, m_Allowance);
    text += toollist::sideText(m_CompType);
    text += platform::formatC("\t%3.3f\t", m_Depth);
    text += platform::formatC("%d \t%3.2f\t", m_Passes, m_Pitch);
    text += platform::formatC("%d \t%3.2f\t", m_ZCount, m_ZPitch);
    text += m_AvoidDone != 0 ? "領域" : "輪郭";
    text += "\n\n";

    // The list is a log: it grows in place.
    try {
        platform::TextFile file(toollist::FileName, platform::TextFile::Mode::Append);
        file.writeText(text);
        file.close();
    } catch (const platform::FileError&) {
        platform::messageBox(toollist::NotMade);
    }
}
