#include "frame/MainFrame.h"

#include <QStatusBar>
#include <QToolBar>

#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace {
namespace framecommands {

const char* const HelpFiles[] = {"qelHelp.chm", "qelCAD_Help0A.chm", "qelCAD_Help0B.chm",
                                 "qelCAD_Help0C.chm"};
const char* const TutorialFiles[] = {"lesson.chm"};
const char* const HelpMissing = "help がみつかりません\n\nホームページよりダウンロードしてください";
const char* const TutorialMissing =
    "チュートリアル がみつかりません\n\nホームページよりダウンロードしてください";

// The maker's page and address.
const char* const MakerWebPage = "https://www.tovrin.example/qelcad/";
const char* const MakerMail = "mailto:qelcad@tovrin.example";
const char* const MailFailed = "メール起動に失敗しました";

} // namespace framecommands
} // namespace

void CMainFrame::RegisterCommands()
{
    platform::CommandTable& t = m_Router.frame();
    RegisterFileCommands();

    t.add(32925, [this] { OnSystemSave(); });
    t.add(33027, [this] { OnOptions(); });
    t.add(33268, [this] { OnHelp(); });
    t.add(33270, [this] { OnTutorial(); });
    t.add(32860, [this] { OnMakerWebPage(); });
    t.add(32861, [this] { OnMakerMail(); });

    t.add(32922, [this] { OnToggleDrawBars(); });
    t.addUpdate(32922, [this](platform::CommandState& s) { s.checked = !m_DrawToolBar->isHidden(); });
    t.add(32923, [this] { OnToggleTextBar(); });
    t.addUpdate(32923, [this](platform::CommandState& s) { s.checked = !m_TextHolder->isHidden(); });
    t.add(59393, [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    t.addUpdate(59393, [this](platform::CommandState& s) { s.checked = !statusBar()->isHidden(); });

    // These reach no action at frame level.
    for (int id : {32809, 33242, 59392})
        t.add(id, [] {});

    RegisterDrawCommands();
    RegisterSwitchCommands();
    // The tools' own commands, from the list the composition root installed.
    RunShellCommandRegistration(*this);
}

void CMainFrame::RegisterFileCommands()
{
    platform::CommandTable& t = m_Router.frame();
    t.add(57600, [this] { CreateDocumentWindow(); });
    t.add(57601, [this] { OnFileOpenAsNew(); });
    t.add(57607, [this] { OnFilePrint(); });
}

void CMainFrame::OnFilePrint()
{
    // Only a drawing window prints; without one the preview reaches no
    // handler.
    SendCommand(57609);
}

bool CMainFrame::OpenProgramFolderFile(const char* const* names, int count)
{
    const std::string& folder = m_Settings.FilePaths.m_ProgramFolder;
    for (int i = 0; i < count; ++i) {
        const std::string path = platform::findFileNoCase(folder, names[i]);
        if (!path.empty() && platform::openWithShell(path))
            return true;
    }
    return false;
}

void CMainFrame::OnHelp()
{
    if (!OpenProgramFolderFile(framecommands::HelpFiles, 4))
        platform::messageBox(framecommands::HelpMissing);
}

void CMainFrame::OnTutorial()
{
    if (!OpenProgramFolderFile(framecommands::TutorialFiles, 1))
        platform::messageBox(framecommands::TutorialMissing);
}

void CMainFrame::OnMakerWebPage()
{
    platform::openWithShell(framecommands::MakerWebPage);
}

void CMainFrame::OnMakerMail()
{
    if (!platform::openWithShell(framecommands::MakerMail))
        platform::messageBox(framecommands::MailFailed);
}
