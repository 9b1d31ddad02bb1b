/*
 * Fills the frame's command table and carries out its print, help, tutorial, web page and mail
 * commands. RegisterCommands ties command ids to member functions, some through the other Register
 * functions, and gives the bar switches an update function that sets their check mark. The help
 * and tutorial handlers share OpenProgramFolderFile and show a message when it opens nothing.
 */
#include "frame/MainFrame.h"

#include <QStatusBar>
#include <QToolBar>

#include "core/CommandIds.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/process.h"

namespace {
namespace framecommands {

// The order is the order of trial: a later file is used only when none before it could be opened.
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

// The entries capture the frame and read its bar pointers only when they run, not while the table
// is filled.
void CMainFrame::RegisterCommands()
{
    platform::CommandTable& t = m_Router.frame();
    RegisterFileCommands();

    t.add(cmd::SystemSave, [this] { OnSystemSave(); });
    t.add(cmd::Options, [this] { OnOptions(); });
    t.add(cmd::Help, [this] { OnHelp(); });
    t.add(cmd::Tutorial, [this] { OnTutorial(); });
    t.add(cmd::MakerWebPage, [this] { OnMakerWebPage(); });
    t.add(cmd::MakerMail, [this] { OnMakerMail(); });

    t.add(cmd::ToggleDrawBars, [this] { OnToggleDrawBars(); });
    // The mark is worked out from the bar itself at each update, so it stays right when the bar is
    // hidden by other means than this command.
    t.addUpdate(cmd::ToggleDrawBars, [this](platform::CommandState& s) { s.checked = !m_DrawToolBar->isHidden(); });
    t.add(cmd::ToggleTextBar, [this] { OnToggleTextBar(); });
    t.addUpdate(cmd::ToggleTextBar, [this](platform::CommandState& s) { s.checked = !m_TextHolder->isHidden(); });
    t.add(cmd::ToggleStatusBar, [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    t.addUpdate(cmd::ToggleStatusBar, [this](platform::CommandState& s) { s.checked = !statusBar()->isHidden(); });

    // These reach no action at frame level.
    for (int id : {cmd::ClassDraw, cmd::TextPopupBlank, cmd::ToggleToolBar})
        t.add(id, [] {});

    RegisterDrawCommands();
    RegisterSwitchCommands();
    // The tools' own commands, from the list the composition root installed.
    RunShellCommandRegistration(*this);
}

void CMainFrame::RegisterFileCommands()
{
    platform::CommandTable& t = m_Router.frame();
    t.add(cmd::FileNew, [this] { CreateDocumentWindow(); });
    t.add(cmd::FileOpen, [this] { OnFileOpenAsNew(); });
    t.add(cmd::FilePrint, [this] { OnFilePrint(); });
}

void CMainFrame::OnFilePrint()
{
    // Only a drawing window prints; without one the preview reaches no
    // handler.
    SendCommand(cmd::FilePrintPreview);
}

// Returns true at the first file that is both found and opened, so at most one opens. A file that
// exists but cannot be opened does not end the search. count must not exceed the length of names.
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
    // The number is the length of HelpFiles and has to change with that list.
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
    // The shell is given a mailto address and picks the mail program; the message appears when it
    // reports failure.
    if (!platform::openWithShell(framecommands::MakerMail))
        platform::messageBox(framecommands::MailFailed);
}
