#include "frame/MainFrame.h"

#include <QStatusBar>
#include <QToolBar>

#include "core/FilePathParts.h"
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

const char* const ToolEditor = "qeltool";
const char* const ToolEditorMissing = "file Not Found   工具編集アプりケーション\n\n";
const char* const FileNotFound = "file Not Found  \n\n";
const char* const ClassToolList = "tool.lst";
const char* const ContourToolList = "millist.log";
const char* const ContourToolListMissing = "file Not Found  \n\n　millist.log";
const char* const DeleteContourToolListQuestion = "輪郭工具リストの削除\n\n実行しますか？";

struct ClassMenuFile {
    int id;
    const char* file;
    const char* failure;
};
const ClassMenuFile ClassMenuFiles[] = {
    {32897, "partDrill.ini", "file Not Found  ドリル"},
    {32898, "partSDrill.ini", "file Not Found   Sドリル"},
    {32899, "partReamr.ini", "file Not Found   リーマ"},
    {32900, "partTapp.ini", "file Not Found   タップ"},
    {32901, "partMill.ini", "file Not Found   エンドミル"},
    {32902, "partBolt.ini", "file Not Found   ボルト"},
    {32903, "partZagri.ini", "file Not Found   ２枚刃ザグリ"},
    {32904, "partCentr.ini", "file Not Found   センタ"},
    {32905, "partClas.ini", "file Not Found   クラス"},
    {32906, "partMenu.ini", "file Not Found   Menu"},
    {32907, "partVrtcl.ini", "file Not Found   partVrtcl"},
    {32908, "partUMill.ini", "file Not Found   partUMill"},
    {32909, "partSpst.ini", "file Not Found   partSpst"},
    {32910, "partPiasArc.ini", "file Not Found   partPiasArc"},
    {32911, "partVmill.ini", "file Not Found   partVmilll"},
    {32912, "partPoket.ini", "file Not Found   partPoket"},
    {32913, "partKey.ini", "file Not Found   partKey"},
    {32914, "partEdge.ini", "file Not Found   partEdge"},
    {32915, "partHillGP.ini", "file Not Found   partHillGP"},
    {32916, "partAtt.ini", "file Not Found   partAtt"},
    {32917, "partGaido.ini", "file Not Found   partGaido"},
};

// A file of the program folder, its letter case disregarded; the name as
// written when there is none.
std::string programFile(const std::string& folder, const std::string& name)
{
    const std::string found = platform::findFileNoCase(folder, name);
    return found.empty() ? folder + name : found;
}

// A setting path, or the default file of the program folder when the
// setting names none.
std::string settingFile(const std::string& setting, const std::string& folder, const char* fallback)
{
    return setting == "NULL" ? programFile(folder, fallback) : setting;
}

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
    for (int id : {32809, 33242, 57616, 59392})
        t.add(id, [] {});

    RegisterSettingFileCommands();
    RegisterDrawCommands();
    RegisterSwitchCommands();
}

void CMainFrame::RegisterFileCommands()
{
    platform::CommandTable& t = m_Router.frame();
    t.add(57600, [this] { CreateDocumentWindow(); });
    t.add(57601, [this] { OnFileOpenAsNew(); });
    t.add(57607, [this] { OnFilePrint(); });
}

void CMainFrame::RegisterSettingFileCommands()
{
    platform::CommandTable& t = m_Router.frame();
    t.add(32859, [this] { OnToolEdit(); });
    t.add(32895, [this] { OnShowToolFile(); });
    t.add(32896, [this] { OnShowMachineFile(); });
    t.add(33230, [this] { OnShowClassToolList(); });
    t.add(33287, [this] { OnShowContourToolList(); });
    t.add(33289, [this] { OnDeleteContourToolList(); });
    for (const framecommands::ClassMenuFile& f : framecommands::ClassMenuFiles)
        t.add(f.id, [this, id = f.id] { OnShowClassMenuFile(id); });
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

void CMainFrame::OnToolEdit()
{
    // The tool file goes to the editor as one argument, "NULL" when no
    // file is set; no shell ever sees it.
    const std::string& toolFile = m_Settings.FilePaths.fdef1;
    std::string program = platform::findProgramBeside(framecommands::ToolEditor);
    if (program.empty() || !platform::startProgram(program, {toolFile})) {
        if (program.empty())
            program = platform::executableFolder() + framecommands::ToolEditor;
        platform::messageBox(framecommands::ToolEditorMissing + program + " " + toolFile);
    }
}

void CMainFrame::OnShowToolFile()
{
    const std::string path = framecommands::settingFile(m_Settings.FilePaths.fdef1,
                                                        m_Settings.FilePaths.m_ProgramFolder, "default.tl");
    if (!platform::openTextViewer(path))
        platform::messageBox(framecommands::FileNotFound + path);
}

void CMainFrame::OnShowMachineFile()
{
    const std::string path = framecommands::settingFile(m_Settings.FilePaths.fdef2,
                                                        m_Settings.FilePaths.m_ProgramFolder, "default.mc");
    if (!platform::openTextViewer(path))
        platform::messageBox(framecommands::FileNotFound + path);
}

void CMainFrame::OnShowClassToolList()
{
    if (!platform::openTextViewer(framecommands::ClassToolList))
        platform::messageBox(std::string(framecommands::FileNotFound) + framecommands::ClassToolList);
}

void CMainFrame::OnShowContourToolList()
{
    if (!platform::openTextViewer(framecommands::ContourToolList))
        platform::messageBox(framecommands::ContourToolListMissing);
}

void CMainFrame::OnDeleteContourToolList()
{
    if (platform::messageBox(framecommands::DeleteContourToolListQuestion, platform::MbButtons::YesNo,
                             platform::MbIcon::Question) == platform::MbResult::Yes)
        FilePathParts::DeleteFile(framecommands::ContourToolList);
}

void CMainFrame::OnShowClassMenuFile(int id)
{
    for (const framecommands::ClassMenuFile& f : framecommands::ClassMenuFiles) {
        if (f.id != id)
            continue;
        if (!platform::openWithShell(framecommands::programFile(m_Settings.FilePaths.m_ProgramFolder, f.file)))
            platform::messageBox(f.failure);
        return;
    }
}
