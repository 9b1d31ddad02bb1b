// Save and Save As of the view: the drawing goes to a native file, or the
// displayed figures to a DXF file when the chosen name ends in ".dxf".
// The window's file path, its title and the recent-file list follow a
// native save only.
#include "view/qelcadView.h"

#include "core/CommandIds.h"
#include "core/FilePathParts.h"
#include "core/Shell.h"
#include "core/qelcadDoc.h"
#include "filekit/filekit.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"

namespace {
namespace filesave {

constexpr int DxfKind = 11;

const char* const DxfExportQuestion = "現在表示されている図形をDXFエクスポートします\n\n%s";
const char* const TitleTail = "  　 ";

} // namespace filesave
} // namespace

void CqelcadView::OnFileSave()
{
    try {
        SendViewCommand(cmd::MultiTouchClear);
        FilePathParts parts;
        parts.Split(m_strFilePath);
        char buffer[FILEKIT_BUFFER_SIZE];
        parts.MakeNativeName(buffer, sizeof buffer);
        if (es_fn_qel(2, buffer) == 0)
            return;
        const std::string path = buffer;
        CqelcadDoc& doc = *GetDocument();
        if (GetFileKind(path) == filesave::DxfKind) {
            if (platform::messageBox(platform::formatC(filesave::DxfExportQuestion, path.c_str()),
                                     platform::MbButtons::YesNo) == platform::MbResult::Yes)
                doc.ExportDxfFile(path);
            return;
        }
        doc.WriteDrawingFile(path);
        m_strFilePath = path;
        UpdateWindowTitle();
        if (Shell* shell = TheShell())
            shell->AddToRecentFileList(path);
        // The window's caption takes the new path at its next paint.
        update();
    } catch (const platform::FileError& e) {
        platform::reportFileError(e);
    }
}

void CqelcadView::OnFileSaveAs()
{
    // Save always asks for the name, so Save As is the same command.
    OnFileSave();
}

void CqelcadView::UpdateWindowTitle()
{
    if (Shell* shell = TheShell())
        shell->Window()->setWindowTitle(
            QString::fromStdString(Settings().CommandInputs.VersionTitle + filesave::TitleTail));
}
