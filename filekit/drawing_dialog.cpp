// The dialog of native drawings; several drawings chosen at once come
// back as a project list.
#include "filekit/filekit.h"

#include "filekit/path_buffer.h"
#include "filekit/project_list.h"
#include "platform/dialog_responder.h"

namespace {

const char* const kOpenFilter =
    "qelCAD (*.qe2;*.pj2;*.dxf)|*.qe2;*.pj2;*.dxf|"
    "inportFile (*.nc;*.ncl;*ncp)|*.nc;*.ncl;*.ncp|all|*.*||";
const char* const kSaveFilter = "qelCAD (*.qe2)|*.qe2|DXF (*.dxf)|*.dxf|all|*.*||";

// The answer for the chosen files: the one path, or the path of the list
// written into the folder of the first file.
std::string answerFor(const std::vector<std::string>& chosen)
{
    if (chosen.size() == 1)
        return chosen.front();
    const std::string listPath =
        filekit_detail::parentOf(chosen.front()) + "/" + filekit_detail::kProjectListName;
    filekit_detail::requireFits(listPath);
    filekit_detail::writeProjectList(listPath, chosen);
    return listPath;
}

} // namespace

int es_fn_qel(int mode, char* path)
{
    const std::string text = filekit_detail::callerText(path);
    if (mode != 1 && mode != 2 && mode != 3) {
        filekit_detail::putPath(path, text);
        return 1;
    }

    platform::FileDialogRequest request;
    request.kind = mode == 2 ? platform::FileDialogKind::Save : platform::FileDialogKind::OpenMany;
    request.filter = mode == 2 ? kSaveFilter : kOpenFilter;
    request.defaultExtension = "qe2";
    request.fileName = text;
    const auto chosen = platform::runFileDialog(request);
    if (chosen.empty())
        return 0;

    const std::string answer = answerFor(chosen);
    filekit_detail::putPath(path, answer);
    return 1;
}
