// The shell's services that the frame passes on: the application object's
// pending path, recent files and printer (none while the frame runs without
// one), the next drawing window and the text field.
#include "frame/MainFrame.h"

#include <QMdiArea>

#include "frame/InputBar.h"
#include "frame/TextBar.h"
#include "frame/qelcadApp.h"

void CMainFrame::ActivateNextWindow()
{
    m_MdiArea->activateNextSubWindow();
}

std::string* CMainFrame::PendingPath()
{
    CqelcadApp* app = theApp();
    return app ? &app->m_strPendingPath : nullptr;
}

std::int16_t* CMainFrame::NewWindowPending()
{
    CqelcadApp* app = theApp();
    return app ? &app->m_nNewWindowPending : nullptr;
}

void CMainFrame::SetProjectListPath(const std::string& path)
{
    if (CqelcadApp* app = theApp())
        app->m_ProjectListPath = path;
}

QPrinter* CMainFrame::Printer()
{
    CqelcadApp* app = theApp();
    return app ? &app->Printer() : nullptr;
}

const std::vector<std::string>* CMainFrame::RecentFiles() const
{
    const CqelcadApp* app = theApp();
    return app ? &app->RecentFiles() : nullptr;
}

void CMainFrame::AddToRecentFileList(const std::string& path)
{
    if (CqelcadApp* app = theApp())
        app->AddToRecentFileList(path);
}

std::string CMainFrame::TextBarText() const
{
    CBarEdit* field = TextBarField(CLineTextBar::TextField);
    return field ? field->Text() : std::string();
}
