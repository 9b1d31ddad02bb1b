/*
 * Asks for files or a folder through Qt's own dialogs and returns the chosen paths as UTF-8,
 * unless an installed responder answers instead. The responder sits in one static that
 * setFileDialogResponder() swaps and runFileDialog() tests before it builds a dialog. Filter
 * strings are cut into text and pattern pairs and rewritten as Qt name filters on the way.
 */
#include "platform/dialog_responder.h"

#include "platform/file_dialog_columns.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <utility>

namespace platform {

namespace {

// Returned by reference so that callers can replace it in place; an empty function means that none
// is installed.
FileDialogResponder& installedResponder()
{
    static FileDialogResponder responder;
    return responder;
}

// Empty parts are kept, since the filter parser needs them to find the end of its list: "a||"
// gives "a", "" and "". Even an empty text gives one part.
std::vector<std::string> split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    std::string::size_type from = 0;
    for (;;) {
        const auto at = text.find(sep, from);
        if (at == std::string::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, at - from));
        from = at + 1;
    }
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // A non-blank exists here, so the second search succeeds too. For " ab " first is 1 and the
    // last is 2, which gives length 2.
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

QString startFolderOf(const FileDialogRequest& request)
{
    const QString folder = QString::fromStdString(request.startFolder);
    if (folder.isEmpty() || !QDir(folder).exists())
        return QDir::currentPath();
    return folder;
}

bool isWildcardName(const std::string& name)
{
    return name.find_first_of("*?") != std::string::npos;
}

} // namespace

std::vector<std::string> fileDialogNameFilters(const std::string& filter)
{
    std::vector<std::string> result;
    // "DXF(*.dxf)|*.dxf||" splits into "DXF(*.dxf)", "*.dxf", "" and "": the pair at 0 makes an
    // entry and the empty text at 2 stops the loop. A last text without a pattern part is dropped.
    const auto parts = split(filter, '|');
    // The list ends at the first empty text (the closing "||").
    for (std::size_t i = 0; i + 1 < parts.size() && !parts[i].empty(); i += 2) {
        std::string patterns;
        for (const auto& raw : split(parts[i + 1], ';')) {
            std::string pattern = trimmed(raw);
            if (pattern.empty())
                continue;
            if (pattern == "*.*")
                pattern = "*";
            if (!patterns.empty())
                patterns += ' ';
            patterns += pattern;
        }
        // An entry with only blank patterns lists all files.
        if (patterns.empty())
            patterns.push_back('*');
        // Qt takes the patterns from the last parentheses, so the text may hold parentheses of its
        // own.
        result.push_back(parts[i] + " (" + patterns + ")");
    }
    return result;
}

FileDialogResponder setFileDialogResponder(FileDialogResponder responder)
{
    return std::exchange(installedResponder(), std::move(responder));
}

std::vector<std::string> runFileDialog(const FileDialogRequest& request)
{
    // The responder gets the request as the caller filled it in, before a missing start folder is
    // replaced.
    if (installedResponder())
        return installedResponder()(request);

    const QString title = QString::fromStdString(request.title);
    const QString start = startFolderOf(request);

    if (request.kind == FileDialogKind::Folder) {
        const QString folder = QFileDialog::getExistingDirectory(
            request.owner, title, start,
            QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
        if (folder.isEmpty())
            return {};
        return {folder.toStdString()};
    }

    QFileDialog dialog(request.owner, title, start);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The entry texts already name their patterns.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    switch (request.kind) {
    case FileDialogKind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        break;
    case FileDialogKind::OpenMany:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    // This is Open; Folder has already returned above.
    default:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        break;
    }
    QStringList filters;
    for (const auto& f : fileDialogNameFilters(request.filter))
        filters << QString::fromStdString(f);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.front());
    }
    // Qt appends this to a typed name without an extension: with "dxf", "plan" comes back as
    // "plan.dxf".
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    // A name such as "*.dxf" only narrows the list, which the filter does.
    if (!request.fileName.empty() && !isWildcardName(request.fileName)) {
        const QFileInfo name(QString::fromStdString(request.fileName));
        // A full path in a folder that is gone keeps just its name.
        dialog.selectFile(name.isAbsolute() && !name.dir().exists() ? name.fileName()
                                                                     : name.filePath());
    }

    // Has to come before exec(), which returns only once the dialog is closed.
    filedialog::useJapaneseColumns(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    std::vector<std::string> chosen;
    for (const QString& path : dialog.selectedFiles())
        chosen.push_back(path.toStdString());
    return chosen;
}

} // namespace platform
