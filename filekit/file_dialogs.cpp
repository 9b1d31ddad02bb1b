// The general file dialog, the typed DXF, NC and schedule dialogs with
// their remembered folders, and the folder chooser.
#include "filekit/filekit.h"

#include <filesystem>

#include "filekit/chosen_file.h"
#include "filekit/path_buffer.h"
#include "platform/dialog_responder.h"

namespace {

using filekit_detail::callerText;
using filekit_detail::putPath;
using platform::FileDialogKind;
using platform::FileDialogRequest;

// What a chosen file must allow before its path is handed back.
enum class OnChosen { Nothing, Read, ReadAll, CreateWhenMissing };

// One typed dialog: the folder of its last chosen file ("/" until then,
// or the current folder for a dialog that starts there) and what it shows.
struct TypedDialog {
    std::string rememberedFolder = "/";
    bool startsInCurrentFolder = false;
    bool chosen = false;
    std::string defaultExtension;
    std::string fileName;
    std::string filter;
};

TypedDialog& dxfDialog()
{
    static TypedDialog d{"/", false, false, "dxf", "*.dxf", "DXF(*.dxf)|*.dxf|全て(*.*)|*.*||"};
    return d;
}

TypedDialog& ncDialog()
{
    // NC programs are written into the current folder by default.
    static TypedDialog d{"/", true, false, "nc", "*.nc",
                         "NCﾃﾞｰﾀ(*.nc)|*.nc|NCﾃﾞｰﾀ(*.dnc)|*.dnc|全て(*.*)|*.*||"};
    return d;
}

TypedDialog& scheduleDialog()
{
    static TypedDialog d{"/", false, false, "sdl", "*.sdl", "Schedule(*.sdl)|*.sdl|全て(*.*)|*.*||"};
    return d;
}

void handleChosen(const std::string& path, OnChosen action)
{
    switch (action) {
    case OnChosen::Nothing:
        break;
    case OnChosen::Read:
        filekit_detail::openForReading(path, false);
        break;
    case OnChosen::ReadAll:
        filekit_detail::openForReading(path, true);
        break;
    case OnChosen::CreateWhenMissing:
        filekit_detail::createWhenMissing(path);
        break;
    }
}

// Shows a typed dialog. The caller's buffer holds the remembered folder
// whether or not a file is chosen; a path that cannot be handed back
// leaves the remembered folder as it was.
int runTypedDialog(TypedDialog& dialog, FileDialogKind kind, const std::string& title,
                   OnChosen action, char* result)
{
    std::error_code noFolder;
    const std::string folder = dialog.chosen || !dialog.startsInCurrentFolder
                                   ? dialog.rememberedFolder
                                   : std::filesystem::current_path(noFolder).string();
    putPath(result, folder);

    FileDialogRequest request;
    request.kind = kind;
    request.title = title;
    request.startFolder = folder;
    request.filter = dialog.filter;
    request.defaultExtension = dialog.defaultExtension;
    request.fileName = dialog.fileName;
    const auto chosen = platform::runFileDialog(request);
    if (chosen.empty())
        return 0;

    const std::string& path = chosen.front();
    filekit_detail::requireFits(path);
    handleChosen(path, action);
    dialog.rememberedFolder = filekit_detail::parentOf(path);
    dialog.chosen = true;
    putPath(result, path);
    return 1;
}

// Import (1) opens and reads the file; export (2) saves without touching
// it; any other mode is an untitled open dialog.
int runImportExportDialog(TypedDialog& dialog, int mode, const char* importTitle,
                          const char* exportTitle, char* result)
{
    if (mode == 2)
        return runTypedDialog(dialog, FileDialogKind::Save, exportTitle, OnChosen::Nothing,
                              result);
    return runTypedDialog(dialog, FileDialogKind::Open, mode == 1 ? importTitle : "",
                          OnChosen::ReadAll, result);
}

} // namespace

int es_GetFileNameDlg(const std::string& initialFolder, const std::string& defaultExtension,
                      const std::string& fileName, const std::string& filter,
                      const std::string& title, char* result, int open)
{
    putPath(result, initialFolder);

    FileDialogRequest request;
    request.kind = open ? FileDialogKind::Open : FileDialogKind::Save;
    request.title = title;
    request.startFolder = initialFolder;
    request.filter = filter;
    request.defaultExtension = defaultExtension;
    request.fileName = fileName;
    const auto chosen = platform::runFileDialog(request);
    if (chosen.empty())
        return 0;

    const std::string& path = chosen.front();
    filekit_detail::requireFits(path);
    handleChosen(path, open ? OnChosen::Read : OnChosen::CreateWhenMissing);
    putPath(result, path);
    return 1;
}

int es_fn_dxf(int mode, char* result)
{
    return runImportExportDialog(dxfDialog(), mode, "import DXF", "export DXF", result);
}

int es_fn_nc(int mode, char* result)
{
    return runImportExportDialog(ncDialog(), mode, "Draw NC", "export NC", result);
}

int es_fn_sdl(int mode, char* result)
{
    // Saving only names the file: the schedule writer replaces it once the
    // new schedule is complete, so a failed write keeps the old one.
    if (mode == 0)
        return runTypedDialog(scheduleDialog(), FileDialogKind::Save,
                              "Save Milling  Offset User Process", OnChosen::Nothing, result);
    return runTypedDialog(scheduleDialog(), FileDialogKind::Open,
                          mode == 1 ? "Open Milling  Offset User Process" : "",
                          OnChosen::Read, result);
}

int es_fn_dir(QWidget* owner, char* path)
{
    FileDialogRequest request;
    request.kind = FileDialogKind::Folder;
    request.title = "フォルダー名選択";
    request.startFolder = filekit_detail::folderPartOf(callerText(path));
    request.owner = owner;
    const auto chosen = platform::runFileDialog(request);
    if (chosen.empty() || chosen.front().empty())
        return 0;
    putPath(path, chosen.front());
    return 1;
}
