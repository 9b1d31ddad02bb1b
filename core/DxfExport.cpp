// DXF export of the document: the section frame around the record
// writer's tables and entities.
#include "core/qelcadDoc.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"

namespace {
namespace dxfexport {

constexpr const char* TrueColourMessage = "~カラーテーブルは　63000色対応（16進数表記）";
constexpr const char* DoneMessage = "DXF export end";

// 0 writes colours as hexadecimal COLORREF values, 16 as DXF colour
// numbers.
constexpr int TrueColourMode = 0;
constexpr int NumberedColourMode = 16;

void writeLines(platform::TextFile& file, std::initializer_list<const char*> lines)
{
    for (const char* line : lines)
        file.writeLine(line);
}

} // namespace dxfexport
} // namespace

int CqelcadDoc::ExportPointChain(platform::TextFile& file, int first, int mode) const
{
    // The chain runs on over the points that follow its first; the points
    // shown are written as one polyline, as the drawing joins them.
    std::vector<const ZUKEI*> points{&m_Figures[first]};
    int last = first;
    while (last < m_FigureCount && m_Figures[last + 1].type == FigureKind::SplinePoint) {
        ++last;
        if (m_DisplayFlags[last] != 0)
            points.push_back(&m_Figures[last]);
    }
    gs_ExpdDxfPolyline(&file, points.data(), static_cast<int>(points.size()), mode);
    return last;
}

int CqelcadDoc::ExportDxfFile(const std::string& path)
{
    using namespace dxfexport;
    const int mode = Settings().ColourTable.exportColourMode != 0 ? NumberedColourMode : TrueColourMode;
    if (mode == TrueColourMode)
        platform::messageBox(TrueColourMessage);

    // Written beside the target; a failure leaves an existing file whole.
    platform::TextFile file(path, platform::TextFile::Mode::Replace);
    // The header names the code page of the texts, so other programs need
    // not guess it.
    writeLines(file, {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  9",
                      "$DWGCODEPAGE", "  3", "ANSI_932", "  0", "ENDSEC"});
    writeLines(file, {"  0", "SECTION", "  2", "TABLES"});
    gs_ExpdDxfLtype(&file);
    writeLines(file, {"  0", "ENDSEC"});
    writeLines(file, {"  0", "SECTION", "  2", "ENTITIES", "  0"});
    for (int i = 1; i <= m_FigureCount; ++i) {
        if (m_DisplayFlags[i] == 0)
            continue;
        const ZUKEI* z = &m_Figures[i];
        switch (z->type) {
        case FigureKind::Line: gs_ExpdDxfLine(&file, z, mode); break;
        case FigureKind::Arc: gs_ExpdDxfArc(&file, z, mode); break;
        case FigureKind::Circle: gs_ExpdDxfCircle(&file, z, mode); break;
        case FigureKind::DxfText:
        case FigureKind::DxfMText:
        case FigureKind::Text: gs_ExpdDxfText151(&file, z, mode); break;
        case FigureKind::SplineFirst:
        case FigureKind::SplinePoint: i = ExportPointChain(file, i, mode); break;
        default: break;
        }
    }
    writeLines(file, {"ENDSEC", "  0", "EOF"});
    file.close();
    // Only a file that is in place is reported as written.
    platform::messageBox(DoneMessage);
    return 1;
}
