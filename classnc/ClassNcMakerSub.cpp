// Sub-program markers and names of the class NC output.
#include <cctype>
#include <limits>

#include "classnc/ClassNcMaker.h"
#include "classnc/MachineTemplate.h"
#include "classnc/NcFile.h"
#include "core/FilePathParts.h"
#include "core/PathPart.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"

namespace {
namespace subprogram {

const char* const OpenMarkerText = "===SUB OPEN:";
const char* const CloseMarkerText = "===SUB CLOSE:\n";
const char* const CloseWithoutOpen = "開始されてないのに、サブ終了の指示がきました\n問題ありです";

constexpr int SequenceNamesBit = 3;

// The number after n; a name's number at the int limit stays there.
int nextNumber(int n) { return n < std::numeric_limits<int>::max() ? n + 1 : n; }

constexpr int FileNamesBit = 2;

} // namespace subprogram
} // namespace

// The pending state is cleared even when markers are off or the close is refused, so a request
// never carries over to a later call. A close line goes out only when CloseSubProgram finds a sub
// program open.
void ClassNcMaker::OutSubMarker(NcFile& file, MachineTemplate& machine, int state)
{
    if (m_SubMarkersOn) {
        if (state == OpenMarker) {
            std::string name;
            MakeSubName(name, machine);
            // The name already ends with a line break, so the marker fills a line of its own.
            file.writeText(subprogram::OpenMarkerText + name);
        } else if (state == CloseMarker && CloseSubProgram()) {
            file.writeText(subprogram::CloseMarkerText);
        }
    }
    m_SubMarkerState = NoMarker;
}

void ClassNcMaker::MakeSubName(std::string& name, const MachineTemplate& machine)
{
    using platform::formatC;
    FilePathParts parts;
    parts.Split(m_NcFileName);
    m_SubOpen = true;
    // Counted in every name mode, though only mode 3 puts it in the name; m_SubNumber moves only
    // in the other modes.
    ++m_SubCount;

    std::string text;
    switch (m_SubNameMode) {
    case 2:
        m_SubNumber = subprogram::nextNumber(m_SubNumber);
        // Dividing by 1000 with three decimals pads to four digits once the loop below drops the
        // point: 12 gives 0.012, then 0012.
        text = parts.GetFileName() + formatC("%0.3f", m_SubNumber / 1000.0);
        break;
    case 3: {
        // Plain text: nothing of the file's name reaches the template.
        std::string diameter = formatC("%3.2f", machine.Value(TemplateVar::Dia));
        NormalizeNumberText(diameter, 1);
        // The widths work with the loop below: sequence 5 prints as " 5" and becomes 05, count 3
        // prints as 0.3 and becomes 03, count 12 becomes 12.
        text = parts.GetFileName() + "-N" + formatC("%2.0f", machine.Value(TemplateVar::NSeq)) + "C" +
               formatC("%1.1f", m_SubCount / 10.0) + "-D" + diameter;
        break;
    }
    default:
        m_SubNumber = subprogram::nextNumber(m_SubNumber);
        text = formatC("O%0.3f", m_SubNumber / 1000.0);
        break;
    }
    name.clear();
    // This also changes the file name part: its blanks become zeros and its points vanish.
    for (char c : text) {
        if (c == ' ')
            name += '0';
        else if (c != '.' && c != '\n')
            name += c;
    }
    // Added after the loop, which would otherwise strip points and the line break.
    name += parts.GetExtension() + "\n";
}

bool ClassNcMaker::CloseSubProgram()
{
    if (m_SubOpen) {
        // Clearing the flag makes a second close in a row end in the message.
        m_SubOpen = false;
        return true;
    }
    platform::messageBox(subprogram::CloseWithoutOpen);
    return false;
}

void ClassNcMaker::SplitOutputName(const std::string& ncFile)
{
    m_NcFileName = ncFile;
    char name[FilePathParts::BufferSize];
    GetPathPart(ncFile.c_str(), name, 3);
    const std::string text = name;
    std::size_t at = 0;
    // The cast matters because isdigit is undefined for negative char values, which bytes of
    // Japanese names can have.
    while (at < text.size() && !std::isdigit(static_cast<unsigned char>(text[at])))
        ++at;
    // Names count up before use: O0100 makes the first sub program 101, a name without digits
    // makes it 1.
    m_SubNumber = at < text.size() ? platform::parseInt(std::string_view(text).substr(at)) : 0;
}

void ClassNcMaker::SetSubNameMode(int usr5)
{
    if (gs_BitChkNo(usr5, subprogram::SequenceNamesBit))
        m_SubNameMode = 3;
    else if (gs_BitChkNo(usr5, subprogram::FileNamesBit))
        m_SubNameMode = 2;
    else
        m_SubNameMode = 1;
}
