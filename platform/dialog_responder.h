#pragma once
// Common file and folder dialogs. Every file chooser of the libraries and
// the program goes through runFileDialog(); tests install a responder that
// sees the request and answers with the chosen paths in place of the user.
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace platform {

enum class FileDialogKind {
    Open,      // one existing file
    Save,      // one file, new or existing (asks before overwriting)
    OpenMany,  // one or more existing files of one folder
    Folder     // one existing folder
};

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    std::string title;             // UTF-8; empty = the dialog's own title
    std::string startFolder;       // empty or missing = the current folder
    // Text and pattern pairs separated by "|", ended by "||", patterns of
    // one entry separated by ";": "DXF(*.dxf)|*.dxf|全て(*.*)|*.*||".
    std::string filter;
    std::string defaultExtension;  // without the dot: "dxf"
    std::string fileName;          // initial name; a wildcard name only filters
    QWidget* owner = nullptr;
};

// The chosen paths (full paths, "/" separators); empty when cancelled.
using FileDialogResponder = std::function<std::vector<std::string>(const FileDialogRequest&)>;

// Shows the dialog (application-modal, Qt's own dialog rather than the
// desktop's, so it behaves the same everywhere). With a responder
// installed, the responder answers and nothing is shown.
std::vector<std::string> runFileDialog(const FileDialogRequest& request);

// Installs (or with an empty function removes) the responder and returns
// the one it replaced, so a test can put that back.
FileDialogResponder setFileDialogResponder(FileDialogResponder responder);

// The filter of a request as Qt name filters: "DXF(*.dxf) (*.dxf)"; "*.*"
// becomes "*", which matches names without a dot as well.
std::vector<std::string> fileDialogNameFilters(const std::string& filter);

} // namespace platform
