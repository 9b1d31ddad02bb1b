// The recent-file entries of the file menu while a drawing window is
// active: entry n opens the n-th file the menu shows in a new window.
#include "view/qelcadView.h"

#include "core/Shell.h"

void CqelcadView::OpenRecentFile(int n)
{
    Shell* shell = TheShell();
    const std::vector<std::string>* recent = shell ? shell->RecentFiles() : nullptr;
    std::string* pending = shell ? shell->PendingPath() : nullptr;
    if (!recent || !pending)
        return;
    // The list in memory is the one the menu shows; the profile holds the
    // list as it stood at the start of the run.
    const std::vector<std::string>& files = *recent;
    if (n < 1 || n > static_cast<int>(files.size()))
        return;
    *pending = files[static_cast<std::size_t>(n - 1)];
    shell->OnFileNewFromView();
}
