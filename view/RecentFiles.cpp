// The recent-file entries of the file menu while a drawing window is
// active: entry n opens the n-th file the menu shows in a new window.
#include "view/qelcadView.h"

#include "frame/MainFrame.h"
#include "frame/qelcadApp.h"

void CqelcadView::OpenRecentFile(int n)
{
    CqelcadApp* app = theApp();
    CMainFrame* frame = theMainFrame();
    if (!app || !frame)
        return;
    // The list in memory is the one the menu shows; the profile holds the
    // list as it stood at the start of the run.
    const std::vector<std::string>& files = app->RecentFiles();
    if (n < 1 || n > static_cast<int>(files.size()))
        return;
    app->m_strPendingPath = files[static_cast<std::size_t>(n - 1)];
    frame->OnFileNewFromView();
}
