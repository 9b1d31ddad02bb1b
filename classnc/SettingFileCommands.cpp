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
#include "toolfile/ToolTable.h"
#include "toolfile/ClassMenuNames.h"
#include "core/CommandIds.h"
#include "core/FilePathParts.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "filekit/filekit.h"
#include "platform/commandrouter.h"
#include "platform/messagebox.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"

namespace {
namespace settingfiles {

// The name carries no folder. OnToolEdit looks it up with findProgramBeside and joins it to the
// executable folder only to build the path shown when nothing was found.
const char* const ToolEditor = "qeltool";
const char* const ToolEditorMissing = "file Not Found   工具編集アプりケーション\n\n";
// The text ends in a blank line because the callers append the path they tried and then the
// failure reason.
const char* const FileNotFound = "file Not Found  \n\n";
// This name and millist.log are passed on without a folder, unlike the class menu files, which are
// first resolved through FindProgramFile.
const char* const ClassToolList = "tool.lst";
const char* const ContourToolList = "millist.log";
// The file name is already part of this text, so its handler appends only the failure reason.
const char* const ContourToolListMissing = "file Not Found  \n\n　millist.log";
const char* const DeleteContourToolListQuestion = "輪郭工具リストの削除\n\n実行しますか？";

const char* const SetupQuestion = "SET UP コマンド\n\nデフォルトの設定ファイルの作成を実行しますか？";
const char* const SetupDone = "全ての設定ファイル出力は完了しました";
const char* const NoToolFile = "Non set tool file name";
const char* const ImportDone = "工具ファイルのインポートは完了しました";
const char* const RegenerateQuestion = "工具径選択メニューファイルの更新作成を行うことが出来ます\n\n実行しますか？";
const char* const RegenerateHead = "工具ファイルのインポートによるクラスメニューファイルの更新\n\n";
const char* const MachineImportReply = "Sorry";

// Both filters are pairs of label and pattern divided by bars, with a double bar closing the list.
// A new file kind needs both halves of its pair, placed before that end mark.
const char* const ToolFilter = "Tool(*.tl)|*.tl| 全て(*.*)|*.*||";
const char* const MachineFilter = "MC(*.mc)|*.mc| Machine(*.txt)|*.txt| 全て(*.*)|*.*||";

// Bit of usr12: offer to rewrite the size menus after a tool file import.
constexpr int RegenerateMenusBit = 6;

// One row serves twice: registration takes its id to add a command, and OnShowClassMenuFile finds
// the row again by that id to get the file and the failure text. A further menu file therefore
// needs only a new row with an id of its own.
struct ClassMenuFile {
    int id;
    const char* file;
    const char* failure;
};
// The rows do not match the set-up tables one to one. For example, partAtt.ini and
// menuname::GuidePost can be shown but are not written by the set-up, while menuname::Boring and
// menuname::Metal are written there but have no row here.
const ClassMenuFile ClassMenuFiles[] = {
    {cmd::ShowMenuDrill, menuname::Drill, "file Not Found  ドリル"},
    {cmd::ShowMenuCarbideDrill, menuname::CarbideDrill, "file Not Found   Sドリル"},
    {cmd::ShowMenuReamer, menuname::Reamer, "file Not Found   リーマ"},
    {cmd::ShowMenuTap, menuname::Tap, "file Not Found   タップ"},
    {cmd::ShowMenuMill, menuname::Mill, "file Not Found   エンドミル"},
    {cmd::ShowMenuBolt, menuname::Bolt, "file Not Found   ボルト"},
    {cmd::ShowMenuCircleInside, menuname::CircleInside, "file Not Found   ２枚刃ザグリ"},
    {cmd::ShowMenuCentre, menuname::Centre, "file Not Found   センタ"},
    {cmd::ShowMenuClassNames, menuname::ClassNames, "file Not Found   クラス"},
    {cmd::ShowMenuClassList, menuname::ClassList, "file Not Found   Menu"},
    {cmd::ShowMenuVertical, menuname::Vertical, "file Not Found   partVrtcl"},
    {cmd::ShowMenuUSlot, menuname::USlot, "file Not Found   partUMill"},
    {cmd::ShowMenuPunchStopper, menuname::PunchStopper, "file Not Found   partSpst"},
    {cmd::ShowMenuLongHole, menuname::LongHole, "file Not Found   partPiasArc"},
    {cmd::ShowMenuVSlot, menuname::VSlot, "file Not Found   partVmilll"},
    {cmd::ShowMenuPocket, menuname::Pocket, "file Not Found   partPoket"},
    {cmd::ShowMenuKeySlot, menuname::KeySlot, "file Not Found   partKey"},
    {cmd::ShowMenuEdge, menuname::Edge, "file Not Found   partEdge"},
    {cmd::ShowMenuHeelGuide, menuname::HeelGuide, "file Not Found   partHillGP"},
    {cmd::ShowMenuAttribute, "partAtt.ini", "file Not Found   partAtt"},
    {cmd::ShowMenuGuidePost, menuname::GuidePost, "file Not Found   partGaido"},
};

using TableWriter = void (ToolTypeNames::*)(const std::string&, const ToolTableArray&);
using FixedWriter = void (ToolTypeNames::*)(const std::string&);

// The writer is a member pointer, called on a ToolTypeNames object with the full path and the tool
// table. File and writer must be paired correctly in the row, since the loop has no other link
// between them.
struct TableMenu {
    const char* file;
    TableWriter write;
};
// The size menus built from the tool table, in the set-up's order.
const TableMenu SetupTableMenus[] = {
    {menuname::Mill, &ToolTypeNames::ExportMillMenuFile},
    {menuname::Centre, &ToolTypeNames::ExportCentrMenuFile},
    {menuname::Drill, &ToolTypeNames::ExportDrillMenuFile},
    {menuname::Reamer, &ToolTypeNames::ExportReamerMenuFile},
    {menuname::Tap, &ToolTypeNames::ExportTapMenuFile},
    {menuname::TwoFluteMill, &ToolTypeNames::Export2MillMenuFile},
    {menuname::CarbideDrill, &ToolTypeNames::ExportSDrillMenuFile},
    {menuname::Boring, &ToolTypeNames::ExportBoringMenuFile},
    {menuname::Edge, &ToolTypeNames::ExportEdgeMenuFile},
    {menuname::Vertical, &ToolTypeNames::ExportVerticalMenuFile},
};

// These writers take only the path. They are kept apart from TableMenu because the two member
// pointer types differ and cannot share one array or one call.
struct FixedMenu {
    const char* file;
    FixedWriter write;
};
const FixedMenu SetupFixedMenus[] = {
    {menuname::CircleInside, &ToolTypeNames::ExportZagriMenuFile},
    {menuname::Pocket, &ToolTypeNames::ExportPocketMenuFile},
    {menuname::KeySlot, &ToolTypeNames::ExportKeyMenuFile},
    {menuname::USlot, &ToolTypeNames::ExportUMillMenuFile},
    {menuname::VSlot, &ToolTypeNames::ExportVMillMenuFile},
    {menuname::LongHole, &ToolTypeNames::ExportPiasArcMenuFile},
    {menuname::HeelGuide, &ToolTypeNames::ExportHillGPMenuFile},
    {menuname::Bolt, &ToolTypeNames::ExportBoltMenuFile},
    {menuname::PunchStopper, &ToolTypeNames::ExportSpstMenuFile},
    {menuname::ClassList, &ToolTypeNames::ExportClassMenuFile},
    {menuname::ClassNames, &ToolTypeNames::ExportClassNameFile},
    {menuname::Metal, &ToolTypeNames::ExportMetalFile},
};

// Adds a question to the pair of file and writer, as each menu is confirmed separately. The reamer
// and tap menus are in SetupTableMenus but not in the import's list, so an import leaves those two
// files as they are.
struct RegeneratedMenu {
    const char* question;
    const char* file;
    TableWriter write;
};
// The size menus a tool-file import offers to rewrite, in its order.
const RegeneratedMenu ImportMenus[] = {
    {"超硬ドリルメニューの更新ファイルを出力しますか？", menuname::CarbideDrill, &ToolTypeNames::ExportSDrillMenuFile},
    {"ドリルメニューの更新ファイルを出力しますか？", menuname::Drill, &ToolTypeNames::ExportDrillMenuFile},
    {"ボーリングメニューの更新ファイルを出力しますか？", menuname::Boring, &ToolTypeNames::ExportBoringMenuFile},
    {"面取りメニューの更新ファイルを出力しますか？", menuname::Edge, &ToolTypeNames::ExportEdgeMenuFile},
    {"バーチカルメニューの更新ファイルを出力しますか？", menuname::Vertical, &ToolTypeNames::ExportVerticalMenuFile},
    {"センタードリルメニューの更新ファイルを出力しますか？", menuname::Centre, &ToolTypeNames::ExportCentrMenuFile},
    {"２枚刃メニューの更新ファイルを出力しますか？", menuname::TwoFluteMill, &ToolTypeNames::Export2MillMenuFile},
    {"フライス工具メニューの更新ファイルを出力しますか？", menuname::Mill, &ToolTypeNames::ExportMillMenuFile},
};

// Only an explicit Yes gives true; any other result of the box counts as a refusal, so the
// commands that ask first do nothing by default.
bool askYesNo(const std::string& question)
{
    return platform::messageBox(question, platform::MbButtons::YesNo, platform::MbIcon::Question) ==
           platform::MbResult::Yes;
}

// A setting path, or the default file of the program folder when the
// setting names none.
std::string settingFile(const std::string& setting, const std::string& folder, const char* fallback)
{
    // Only the exact text "NULL" selects the fallback. With "NULL" and default.tl the result is
    // whatever FindProgramFile gives for default.tl; any other setting, even an empty one, is
    // returned unchanged.
    return setting == "NULL" ? FindProgramFile(folder, fallback) : setting;
}

// The save dialog of the exports, starting in the program folder; the
// chosen path, or empty when cancelled.
std::string chooseSavePath(const std::string& folder, const char* extension, const char* name,
                           const char* filter, const char* title)
{
    char result[FilePathParts::BufferSize] = {};
    // A return of 1 is the only one taken as a choice. Everything else becomes an empty path,
    // which the export commands test before they create or write anything.
    if (es_GetFileNameDlg(folder, extension, name, filter, title, result, 0) != 1)
        return {};
    return result;
}

// Shared by the two tool file exports. noLevel selects the wording of the dialog and is also
// handed to WriteToolFile, so 0 exports with tool levels and 1 without. Both variants propose
// default.tl in the program folder, the same file the set-up writes, so accepting the proposal
// each time aims both exports at one path.
void exportToolFile(DrawingWindow& view, int noLevel)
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
    // What is written is the table held in memory, not a copy of the file fdef1 names.
    names.WriteToolFile(path, sd.ToolTable, noLevel);
}

} // namespace settingfiles
} // namespace

using namespace settingfiles;

// Adds the commands that need no drawing window; their handlers read the settings through
// theSystemData(). The lambdas keep a plain pointer to the shell, so the shell must outlive the
// table entries and stay at its address.
void RegisterSettingFileFrameCommands(Shell& shell)
{
    platform::CommandTable& t = shell.FrameCommands();
    Shell* f = &shell;
    t.add(cmd::ToolEdit, [] { OnToolEdit(); });
    t.add(cmd::ShowToolFile, [f] { OnShowToolFile(*f); });
    t.add(cmd::ShowMachineFile, [f] { OnShowMachineFile(*f); });
    t.add(cmd::ShowClassToolList, [] { OnShowClassToolList(); });
    t.add(cmd::ShowContourToolList, [] { OnShowContourToolList(); });
    t.add(cmd::DeleteContourToolList, [] { OnDeleteContourToolList(); });
    // The id is copied into each lambda, so a single handler serves all rows and picks its row
    // when the command runs.
    for (const ClassMenuFile& m : ClassMenuFiles)
        t.add(m.id, [f, id = m.id] { OnShowClassMenuFile(*f, id); });
}

// Adds the commands that work on the settings of one drawing window, reached through
// view.Settings(). The lambdas hold a plain pointer to the view, which must stay valid as long as
// the commands can be called.
void RegisterSettingFileViewCommands(DrawingWindow& view)
{
    platform::CommandTable& t = view.CommandTable();
    DrawingWindow* v = &view;
    t.add(cmd::SetupOption, [v] { OnSetupOption(*v); });
    t.add(cmd::ImportToolFile, [v] { OnImportToolFile(*v); });
    t.add(cmd::ImportMachineFile, [v] { OnImportMachineFile(*v); });
    t.add(cmd::ExportToolFile, [v] { OnExportToolFile(*v); });
    t.add(cmd::ExportToolFileNoLevel, [v] { OnExportToolFileNoLevel(*v); });
    t.add(cmd::ExportMachineFile, [v] { OnExportMachineFile(*v); });
}

void OnToolEdit()
{
    // The tool file goes to the editor as one argument, "NULL" when no
    // file is set; no shell ever sees it.
    const std::string& toolFile = theSystemData().FilePaths.fdef1;
    std::string program = platform::findProgramBeside(ToolEditor);
    // An empty program means the editor was not found, and the test order then keeps startProgram
    // from being called. Both failures end in the same message box.
    if (program.empty() || !platform::startProgram(program, {toolFile})) {
        // After a failed search there is no path to report, so the expected place is named
        // instead. If the editor was found but did not start, program still holds the found path
        // and the message shows that one.
        if (program.empty())
            program = platform::executableFolder() + ToolEditor;
        platform::messageBox(ToolEditorMissing + program + " " + toolFile);
    }
}

// Resolves fdef1 through settingFile first, so the viewer and the failure message use the same
// path, including when the default file stands in for an unset one.
void OnShowToolFile(const Shell& shell)
{
    const std::string path =
        settingFile(theSystemData().FilePaths.fdef1, shell.ProgramFolder(), "default.tl");
    if (!platform::openTextViewer(path))
        platform::messageBox(FileNotFound + path + platform::openFailureReason(path));
}

void OnShowMachineFile(const Shell& shell)
{
    const std::string path =
        settingFile(theSystemData().FilePaths.fdef2, shell.ProgramFolder(), "default.mc");
    if (!platform::openTextViewer(path))
        platform::messageBox(FileNotFound + path + platform::openFailureReason(path));
}

void OnShowClassToolList()
{
    // The conversion to std::string is needed because two character pointers cannot be added; the
    // rest of the sum then follows as string joins.
    if (!platform::openTextViewer(ClassToolList))
        platform::messageBox(std::string(FileNotFound) + ClassToolList +
                             platform::openFailureReason(ClassToolList));
}

void OnShowContourToolList()
{
    if (!platform::openTextViewer(ContourToolList))
        platform::messageBox(ContourToolListMissing + platform::openFailureReason(ContourToolList));
}

// Uses the same constant as OnShowContourToolList, so the list that is deleted is the one that
// command displays. Nothing happens unless the question is answered with Yes.
void OnDeleteContourToolList()
{
    if (askYesNo(DeleteContourToolListQuestion))
        FilePathParts::DeleteFile(ContourToolList);
}

// Finds the row by a linear search and stops at the first match, so a repeated id would never
// reach its second row. An id without a row ends the loop with no message.
void OnShowClassMenuFile(const Shell& shell, int id)
{
    for (const ClassMenuFile& m : ClassMenuFiles) {
        if (m.id != id)
            continue;
        const std::string path = FindProgramFile(shell.ProgramFolder(), m.file);
        // Menu files go through openWithShell, while the tool file, the machine file and the tool
        // lists use openTextViewer. The failure text comes from the row and does not contain the
        // path.
        if (!platform::openWithShell(path))
            platform::messageBox(m.failure + platform::openFailureReason(path));
        return;
    }
}

// One question covers the whole run of 24 files: the tool file, the machine template, ten menus
// built from the tool table and twelve that need no table. A refusal returns before the first is
// written.
void OnSetupOption(DrawingWindow& view)
{
    if (!askYesNo(SetupQuestion))
        return;
    SystemData& sd = view.Settings();
    // File names are joined directly to this folder, so it must end in a separator: "C:/nc/" gives
    // "C:/nc/default.tl", whereas "C:/nc" would give "C:/ncdefault.tl".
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

// Reads the file named by fdef1 into the tool table of the view's settings, then offers to rewrite
// the size menus from it. The table is already replaced when the questions appear, so answering No
// keeps the imported tools and only leaves the menu files alone.
void OnImportToolFile(DrawingWindow& view)
{
    SystemData& sd = view.Settings();
    // Looks for "NULL" anywhere in the setting, while settingFile compares the whole text. Unlike
    // the display command, the import has no fallback to default.tl and stops here.
    if (sd.FilePaths.fdef1.find("NULL") != std::string::npos) {
        platform::messageBox(NoToolFile);
        return;
    }
    // A failed read has shown its own messages; the table then holds the
    // built-in list, so nothing is offered from it.
    if (!ReadToolFile(sd.FilePaths.fdef1, sd.ToolTable))
        return;
    platform::messageBox(ImportDone);
    // The option bit is tested first, so with bit 6 off the question is not shown and the import
    // ends after its completion message.
    if (!gs_BitChkNo(sd.OptionWords[12], RegenerateMenusBit) || !askYesNo(RegenerateQuestion))
        return;
    ToolTypeNames names;
    for (const RegeneratedMenu& m : ImportMenus) {
        // Each menu is decided by itself: a No skips that file and the loop goes on to the next
        // question.
        if (askYesNo(std::string(RegenerateHead) + m.question))
            (names.*m.write)(sd.FilePaths.m_ProgramFolder + m.file, sd.ToolTable);
    }
}

void OnImportMachineFile(DrawingWindow&)
{
    platform::messageBox(MachineImportReply);
}

void OnExportToolFile(DrawingWindow& view)
{
    exportToolFile(view, 0);
}

void OnExportToolFileNoLevel(DrawingWindow& view)
{
    exportToolFile(view, 1);
}

// Writes the template of a newly made MachineTemplate to the chosen path, so the result does not
// depend on the machine file set in fdef2.
void OnExportMachineFile(DrawingWindow& view)
{
    const std::string path = chooseSavePath(view.Settings().FilePaths.m_ProgramFolder, "MCﾃﾞｰﾀ", "default.mc",
                                            MachineFilter, "Default Machine data Export");
    if (path.empty())
        return;
    MachineTemplate machine;
    machine.ExportMachineFile(path);
}
