// The commands around the setting files of the class NC output: the
// set-up that writes every default file into the program folder, the
// tool-file import, the exports of the tool table and of the built-in
// machine template, the display of the setting files, tool lists and class
// menu files, and the start of the tool-list editor. Programs are started
// with the path as one argument, never through a shell.
#include <string>

#include "classnc/ClassCommands.h"
#include "classnc/MachineTemplate.h"
#include "classnc/ToolTypeNames.h"
#include "core/FilePathParts.h"
#include "filekit/filekit.h"
#include "frame/MainFrame.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "shapemath/shapemath.h"
#include "view/qelcadView.h"

namespace {
namespace settingfiles {

const char* const ToolEditor = "qeltool";
const char* const ToolEditorMissing = "file Not Found   工具編集アプりケーション\n\n";
const char* const FileNotFound = "file Not Found  \n\n";
const char* const ClassToolList = "tool.lst";
const char* const ContourToolList = "millist.log";
const char* const ContourToolListMissing = "file Not Found  \n\n　millist.log";
const char* const DeleteContourToolListQuestion = "輪郭工具リストの削除\n\n実行しますか？";

const char* const SetupQuestion = "SET UP コマンド\n\nデフォルトの設定ファイルの作成を実行しますか？";
const char* const SetupDone = "全ての設定ファイル出力は完了しました";
const char* const NoToolFile = "Non set tool file name";
const char* const ImportDone = "工具ファイルのインポートは完了しました";
const char* const RegenerateQuestion = "工具径選択メニューファイルの更新作成を行うことが出来ます\n\n実行しますか？";
const char* const RegenerateHead = "工具ファイルのインポートによるクラスメニューファイルの更新\n\n";
const char* const MachineImportReply = "Sorry";

const char* const ToolFilter = "Tool(*.tl)|*.tl| 全て(*.*)|*.*||";
const char* const MachineFilter = "MC(*.mc)|*.mc| Machine(*.txt)|*.txt| 全て(*.*)|*.*||";

// Bit of usr12: offer to rewrite the size menus after a tool file import.
constexpr int RegenerateMenusBit = 6;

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

using TableWriter = void (ToolTypeNames::*)(const std::string&, const ToolTableArray&);
using FixedWriter = void (ToolTypeNames::*)(const std::string&);

struct TableMenu {
    const char* file;
    TableWriter write;
};
// The size menus built from the tool table, in the set-up's order.
const TableMenu SetupTableMenus[] = {
    {"partMill.ini", &ToolTypeNames::ExportMillMenuFile},
    {"partCentr.ini", &ToolTypeNames::ExportCentrMenuFile},
    {"partDrill.ini", &ToolTypeNames::ExportDrillMenuFile},
    {"partReamr.ini", &ToolTypeNames::ExportReamerMenuFile},
    {"partTapp.ini", &ToolTypeNames::ExportTapMenuFile},
    {"part2Mill.ini", &ToolTypeNames::Export2MillMenuFile},
    {"partSDrill.ini", &ToolTypeNames::ExportSDrillMenuFile},
    {"partBoring.ini", &ToolTypeNames::ExportBoringMenuFile},
    {"partEdge.ini", &ToolTypeNames::ExportEdgeMenuFile},
    {"partVrtcl.ini", &ToolTypeNames::ExportVerticalMenuFile},
};

struct FixedMenu {
    const char* file;
    FixedWriter write;
};
const FixedMenu SetupFixedMenus[] = {
    {"partZagri.ini", &ToolTypeNames::ExportZagriMenuFile},
    {"partPoket.ini", &ToolTypeNames::ExportPocketMenuFile},
    {"partKey.ini", &ToolTypeNames::ExportKeyMenuFile},
    {"partUMill.ini", &ToolTypeNames::ExportUMillMenuFile},
    {"partVMill.ini", &ToolTypeNames::ExportVMillMenuFile},
    {"partPiasArc.ini", &ToolTypeNames::ExportPiasArcMenuFile},
    {"partHillGP.ini", &ToolTypeNames::ExportHillGPMenuFile},
    {"partBolt.ini", &ToolTypeNames::ExportBoltMenuFile},
    {"partSpst.ini", &ToolTypeNames::ExportSpstMenuFile},
    {"partMenu.ini", &ToolTypeNames::ExportClassMenuFile},
    {"partClas.ini", &ToolTypeNames::ExportClassNameFile},
    {"partMetal.ini", &ToolTypeNames::ExportMetalFile},
};

struct RegeneratedMenu {
    const char* question;
    const char* file;
    TableWriter write;
};
// The size menus a tool-file import offers to rewrite, in its order.
const RegeneratedMenu ImportMenus[] = {
    {"超硬ドリルメニューの更新ファイルを出力しますか？", "partSDrill.ini", &ToolTypeNames::ExportSDrillMenuFile},
    {"ドリルメニューの更新ファイルを出力しますか？", "partDrill.ini", &ToolTypeNames::ExportDrillMenuFile},
    {"ボーリングメニューの更新ファイルを出力しますか？", "partBoring.ini", &ToolTypeNames::ExportBoringMenuFile},
    {"面取りメニューの更新ファイルを出力しますか？", "partEdge.ini", &ToolTypeNames::ExportEdgeMenuFile},
    {"バーチカルメニューの更新ファイルを出力しますか？", "partVrtcl.ini", &ToolTypeNames::ExportVerticalMenuFile},
    {"センタードリルメニューの更新ファイルを出力しますか？", "partCentr.ini", &ToolTypeNames::ExportCentrMenuFile},
    {"２枚刃メニューの更新ファイルを出力しますか？", "part2Mill.ini", &ToolTypeNames::Export2MillMenuFile},
    {"フライス工具メニューの更新ファイルを出力しますか？", "partMill.ini", &ToolTypeNames::ExportMillMenuFile},
};

bool askYesNo(const std::string& question)
{
    return platform::messageBox(question, platform::MbButtons::YesNo, platform::MbIcon::Question) ==
           platform::MbResult::Yes;
}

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

// The save dialog of the exports, starting in the program folder; the
// chosen path, or empty when cancelled.
std::string chooseSavePath(const std::string& folder, const char* extension, const char* name,
                           const char* filter, const char* title)
{
    char result[FilePathParts::BufferSize] = {};
    if (es_GetFileNameDlg(folder, extension, name, filter, title, result, 0) != 1)
        return {};
    return result;
}

void exportToolFile(CqelcadView& view, int noLevel)
{
    SystemData& sd = view.Settings();
    const std::string path =
        noLevel ? chooseSavePath(sd.FilePaths.m_ProgramFolder, "レベルを使用しない工具ファイルのエクスポート",
                                 "default.tl", ToolFilter, "工具レベルを使用しない工具ファイルのエクスポート")
                : chooseSavePath(sd.FilePaths.m_ProgramFolder, "Toolﾃﾞｰﾀ", "default.tl", ToolFilter,
                                 "工具ファイルのエクスポート");
    if (path.empty())
        return;
    ToolTypeNames names;
    names.WriteToolFile(path, sd.ToolTable, noLevel);
}

} // namespace settingfiles
} // namespace

using namespace settingfiles;

void RegisterSettingFileFrameCommands(CMainFrame& frame)
{
    platform::CommandTable& t = frame.Router().frame();
    CMainFrame* f = &frame;
    t.add(32859, [f] { f->OnToolEdit(); });
    t.add(32895, [f] { f->OnShowToolFile(); });
    t.add(32896, [f] { f->OnShowMachineFile(); });
    t.add(33230, [f] { f->OnShowClassToolList(); });
    t.add(33287, [f] { f->OnShowContourToolList(); });
    t.add(33289, [f] { f->OnDeleteContourToolList(); });
    for (const ClassMenuFile& m : ClassMenuFiles)
        t.add(m.id, [f, id = m.id] { f->OnShowClassMenuFile(id); });
}

void RegisterSettingFileViewCommands(CqelcadView& view)
{
    platform::CommandTable& t = view.CommandTable();
    CqelcadView* v = &view;
    t.add(32929, [v] { v->OnSetupOption(); });
    t.add(32864, [v] { v->OnImportToolFile(); });
    t.add(32865, [v] { v->OnImportMachineFile(); });
    t.add(32869, [v] { v->OnExportToolFile(); });
    t.add(32870, [v] { v->OnExportToolFileNoLevel(); });
    t.add(32871, [v] { v->OnExportMachineFile(); });
}

void CMainFrame::OnToolEdit()
{
    // The tool file goes to the editor as one argument, "NULL" when no
    // file is set; no shell ever sees it.
    const std::string& toolFile = m_Settings.FilePaths.fdef1;
    std::string program = platform::findProgramBeside(ToolEditor);
    if (program.empty() || !platform::startProgram(program, {toolFile})) {
        if (program.empty())
            program = platform::executableFolder() + ToolEditor;
        platform::messageBox(ToolEditorMissing + program + " " + toolFile);
    }
}

void CMainFrame::OnShowToolFile()
{
    const std::string path = settingFile(m_Settings.FilePaths.fdef1, m_Settings.FilePaths.m_ProgramFolder, "default.tl");
    if (!platform::openTextViewer(path))
        platform::messageBox(FileNotFound + path);
}

void CMainFrame::OnShowMachineFile()
{
    const std::string path = settingFile(m_Settings.FilePaths.fdef2, m_Settings.FilePaths.m_ProgramFolder, "default.mc");
    if (!platform::openTextViewer(path))
        platform::messageBox(FileNotFound + path);
}

void CMainFrame::OnShowClassToolList()
{
    if (!platform::openTextViewer(ClassToolList))
        platform::messageBox(std::string(FileNotFound) + ClassToolList);
}

void CMainFrame::OnShowContourToolList()
{
    if (!platform::openTextViewer(ContourToolList))
        platform::messageBox(ContourToolListMissing);
}

void CMainFrame::OnDeleteContourToolList()
{
    if (askYesNo(DeleteContourToolListQuestion))
        FilePathParts::DeleteFile(ContourToolList);
}

void CMainFrame::OnShowClassMenuFile(int id)
{
    for (const ClassMenuFile& m : ClassMenuFiles) {
        if (m.id != id)
            continue;
        if (!platform::openWithShell(programFile(m_Settings.FilePaths.m_ProgramFolder, m.file)))
            platform::messageBox(m.failure);
        return;
    }
}

void CqelcadView::OnSetupOption()
{
    if (!askYesNo(SetupQuestion))
        return;
    SystemData& sd = Settings();
    const std::string& folder = sd.FilePaths.m_ProgramFolder;
    ToolTypeNames names;
    names.WriteToolFile(folder + "default.tl", sd.ToolTable, 0);
    // A new template holds the built-in one, whatever fdef2 names.
    MachineTemplate machine;
    machine.ExportMachineFile(folder + "default.mc");
    for (const TableMenu& m : SetupTableMenus)
        (names.*m.write)(folder + m.file, sd.ToolTable);
    for (const FixedMenu& m : SetupFixedMenus)
        (names.*m.write)(folder + m.file);
    platform::messageBox(SetupDone);
}

void CqelcadView::OnImportToolFile()
{
    SystemData& sd = Settings();
    if (sd.FilePaths.fdef1.find("NULL") != std::string::npos) {
        platform::messageBox(NoToolFile);
        return;
    }
    ToolTypeNames names;
    // A failed read has shown its own messages; the table then holds the
    // built-in list, so nothing is offered from it.
    if (!names.ReadToolFile(sd.FilePaths.fdef1, sd.ToolTable))
        return;
    platform::messageBox(ImportDone);
    if (!gs_BitChkNo(sd.OptionWords[12], RegenerateMenusBit) || !askYesNo(RegenerateQuestion))
        return;
    for (const RegeneratedMenu& m : ImportMenus) {
        if (askYesNo(std::string(RegenerateHead) + m.question))
            (names.*m.write)(sd.FilePaths.m_ProgramFolder + m.file, sd.ToolTable);
    }
}

void CqelcadView::OnImportMachineFile()
{
    platform::messageBox(MachineImportReply);
}

void CqelcadView::OnExportToolFile()
{
    exportToolFile(*this, 0);
}

void CqelcadView::OnExportToolFileNoLevel()
{
    exportToolFile(*this, 1);
}

void CqelcadView::OnExportMachineFile()
{
    const std::string path = chooseSavePath(Settings().FilePaths.m_ProgramFolder, "MCﾃﾞｰﾀ", "default.mc",
                                            MachineFilter, "Default Machine data Export");
    if (path.empty())
        return;
    MachineTemplate machine;
    machine.ExportMachineFile(path);
}
