// Files dropped on a drawing window and the path a new window opens at
// its first paint. An NC program to import goes into the window under the
// drop, NC system data replace the NC settings, and every other file opens
// in a new window of its own.
#include "view/qelcadView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMetaObject>
#include <QMimeData>
#include <QUrl>

#include <new>

#include "core/FilePathParts.h"
#include "core/Shell.h"
#include "core/qelcadDoc.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"

namespace {
namespace filedrop {

constexpr int NcImportKind = 33;
constexpr int NcSystemDataKind = 111;
// usr13 bit 1: dropped NC programs open in a new window.
constexpr int OptionWord = 13;
constexpr int NcInNewWindowBit = 1;

const char* const NumberedNotice = "ファイル番号　 %d　/ %d     %s";
const char* const NoPendingPath = "NULL";

} // namespace filedrop
} // namespace

bool CqelcadView::PreCreateWindow()
{
    setAcceptDrops(true);
    return true;
}

void CqelcadView::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void CqelcadView::dropEvent(QDropEvent* event)
{
    std::vector<std::string> paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        if (url.isLocalFile())
            paths.push_back(url.toLocalFile().toStdString());
    }
    event->acceptProposedAction();
    if (paths.empty())
        return;
    // The files are handled once the drop itself has ended, so the boxes
    // they show do not hold up the drag.
    QMetaObject::invokeMethod(this, [this, paths] { OnDropFiles(paths); }, Qt::QueuedConnection);
}

void CqelcadView::OnDropFiles(const std::vector<std::string>& paths)
{
    // The drop runs from the event loop, which no exception may reach.
    std::string current;
    try {
        Shell* shell = TheShell();
        const int n = static_cast<int>(paths.size());
        for (int i = 1; i <= n; ++i) {
            const std::string& path = paths[static_cast<std::size_t>(i - 1)];
            current = path;
            platform::messageBox(platform::formatC(filedrop::NumberedNotice, i, n, path.c_str()));
            int kind = GetFileKind(path);
            if (kind == filedrop::NcImportKind &&
                gs_BitChkNo(Settings().OptionWords[filedrop::OptionWord], filedrop::NcInNewWindowBit))
                kind = 0;
            if (kind == filedrop::NcImportKind) {
                OpenFileByType(path.c_str(), 1);
            } else if (kind == filedrop::NcSystemDataKind) {
                GetDocument()->ImportNcSystemData(path);
            } else {
                // The new window opens the file by its kind at its first
                // paint; an unknown kind shows its error there.
                if (shell)
                    shell->OnFileOpenAsNew();
                if (std::string* pending = shell ? shell->PendingPath() : nullptr)
                    *pending = path;
            }
        }
    } catch (const platform::FileError& e) {
        platform::reportFileError(e);
    } catch (const std::bad_alloc&) {
        platform::reportFileError(platform::FileError::outOfMemory(current));
    } catch (const std::exception& e) {
        platform::reportFailure(e);
    }
}

void CqelcadView::OpenPendingPath()
{
    Shell* shell = TheShell();
    std::string* pending = shell ? shell->PendingPath() : nullptr;
    if (!pending || *pending == filedrop::NoPendingPath)
        return;
    const std::string path = *pending;
    Status(1, path);
    *pending = filedrop::NoPendingPath;
    OpenFileByType(path.c_str(), 1);
}
