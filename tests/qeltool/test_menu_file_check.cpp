// Class menu files dropped on the editor, checked against the tool file on
// disk.
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include "platform/messagebox.h"
#include "qeltool/MenuFileCheck.h"
#include "qeltool_fixture.h"
#include "test_param_name.h"

namespace {

// Sends the paths to the window as one drop of file URLs. The event is handled before the call
// returns, so the mime data may live on the stack and the boxes are complete when a test reads
// them.
void drop(CqeltoolDlg& dlg, const std::vector<std::string>& paths)
{
    QMimeData data;
    QList<QUrl> urls;
    for (const std::string& p : paths)
        urls << QUrl::fromLocalFile(QString::fromStdString(p));
    data.setUrls(urls);
    QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Straight to the window, as the drag manager delivers it.
    static_cast<QObject&>(dlg).event(&event);
}

TEST_F(Qeltool, DroppedMenuFileIsCheckedEntryByEntry)
{
    writeFile(toolFile, toolLines);
    const std::string menu = work() + "partDrill.ini";
    writeFile(menu, {
                        "* ドリルのサイズ",
                        "M10    P1.5    DZZ25     UDD 8.6        UDIZ6.0",
                        "5.1    DZZ20",
                        "UDD8.6 TPM10.0",
                    });
    platform::RecordingResponder boxes;
    CqeltoolDlg dlg(toolFile);
    // Only boxes raised by the drop are to be compared, so those from opening the dialog are
    // cleared first.
    boxes.clear();
    drop(dlg, {menu});
    // A start and an end box frame one box for each entry; the line starting with "*" gets none.
    // The first entry finds its UDD 8.6 drill, but its own size 10 stays unfound although a tap of
    // 10.00 exists, since this menu's kind is the drill. 5.1 matches no drill. In the last entry
    // UDD stands at the very start and is not read as a keyword, so just the tap of 10.0 is
    // reported.
    const std::vector<std::string> expected = {
        "設定ファイルのチェック開始\n\n" + menu,
        "工具検索ができました\n\nM10    P1.5    DZZ25     UDD 8.6        UDIZ6.0\n\n  検索　UDD  Dia=8.600"
        "\n\n未検索　  Dia=10.000",
        "未登録工具が設定されてます\n\n5.1    DZZ20",
        "工具検索ができました\n\nUDD8.6 TPM10.0\n\n  検索　TPM  Dia=10.000",
        "設定ファイルのチェック終了\n\n" + toolFile,
    };
    EXPECT_EQ(boxes.texts(), expected);
    EXPECT_EQ(boxes.shown()[0].caption, toolFile);
    EXPECT_EQ(boxes.shown()[0].icon, platform::MbIcon::Information);
    EXPECT_EQ(boxes.shown()[2].caption, toolFile);
}

// An entry with a number beyond the range of a double ("PSX1e999") is
// refused by name and file, as the class windows refuse it; the entries
// beside it are checked.
TEST_F(Qeltool, AMenuEntryBeyondADoubleIsRefusedByName)
{
    writeFile(toolFile, toolLines);
    const std::string menu = work() + "partDrill.ini";
    // 1e999 lies far above the largest double, about 1.8e308. The second entry is good and shows
    // that the refusal skips one entry and not the rest of the file.
    writeFile(menu, {"PSX1e999  PSY60.0    DZZ20.0", "UDD8.6 TPM10.0"});
    platform::RecordingResponder boxes;
    CqeltoolDlg dlg(toolFile);
    boxes.clear();
    drop(dlg, {menu});
    const std::vector<std::string> expected = {
        "設定ファイルのチェック開始\n\n" + menu,
        "メニュー項目に読めない数値があるため、この項目は読み込みませんでした\n\nPSX1e999  PSY60.0    DZZ20.0\n\n" +
            menu,
        "工具検索ができました\n\nUDD8.6 TPM10.0\n\n  検索　TPM  Dia=10.000",
        "設定ファイルのチェック終了\n\n" + toolFile,
    };
    EXPECT_EQ(boxes.texts(), expected);
}

// The five boxes are start, result and end for the bolt file, then start and error for the missing
// one. The bolt file is dropped a second time at the end, so going on after the error would add
// more boxes.
TEST_F(Qeltool, DroppedFilesAreCheckedInOrderUntilOneCannotBeRead)
{
    writeFile(toolFile, toolLines);
    const std::string bolts = work() + "partBolt.ini";
    writeFile(bolts, {"M8     UDD8.602   HZA 14.0"});
    platform::RecordingResponder boxes;
    CqeltoolDlg dlg(toolFile);
    boxes.clear();
    drop(dlg, {bolts, work() + "missing.ini", bolts});
    // 8.602 is no drill of 8.60; the bolt file asks for no own tool.
    ASSERT_EQ(boxes.texts().size(), 5u) << "the missing file is reported and the rest of the drop is not checked";
    EXPECT_EQ(boxes.texts()[1], "未登録工具が設定されてます\n\nM8     UDD8.602   HZA 14.0");
    EXPECT_EQ(boxes.texts()[3], "設定ファイルのチェック開始\n\n" + work() + "missing.ini");
    EXPECT_EQ(boxes.shown()[4].icon, platform::MbIcon::Error);
    // rfind with position 0 can match at the start alone, so this tests that the message begins
    // with the path.
    EXPECT_EQ(boxes.texts()[4].rfind(work() + "missing.ini", 0), 0u);
}

struct KindCase {
    const char* name;
    const char* path;
    int kind;
};

class MenuFileKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(MenuFileKind, ComesFromTheLastTableEntryHoldingTheName)
{
    NBCTOOLGROUP group;
    group.Fill();
    EXPECT_EQ(group.KindOfFile(GetParam().path), GetParam().kind);
}

// The cases cover slashes, backslashes, a bare name and upper case. Kind 0 comes back for
// partBolt.ini as well as for partHole.ini, so 0 means that the file has no tool kind of its own
// to look for.
INSTANTIATE_TEST_SUITE_P(Table, MenuFileKind,
                         ::testing::Values(KindCase{"Mill", "/menus/partMill.ini", 66},
                                           KindCase{"Drill", "C:\\menus\\partDrill.ini", 2},
                                           KindCase{"Bolt", "partBolt.ini", 0},
                                           KindCase{"OtherCase", "/x/PARTTAPP.INI", 5},
                                           KindCase{"Unknown", "/x/partHole.ini", 0}),
                         testparam::CaseName());

TEST(MenuLine, ReadsItsToolsByKeywordAndItsOwnSize)
{
    NBUMenuFileChk check;
    check.Setup("tools.tl", "partReamr.ini");
    // RM6 at the start gives the own size 6, and UDD5.7 gives a drill of kind 2. HZA does not
    // occur, so its kind stays 0.
    check.ParseMenuLine("RM6     DZZ25     UDD5.7   UDIZ5.0   BRCH");
    EXPECT_EQ(check.required(NBUMenuFileChk::UDD).kind, 2);
    EXPECT_DOUBLE_EQ(check.required(NBUMenuFileChk::UDD).diameter, 5.7);
    EXPECT_DOUBLE_EQ(check.required(NBUMenuFileChk::OWN).diameter, 6);
    EXPECT_EQ(check.required(NBUMenuFileChk::HZA).kind, 0);
    // The same object parses a second line. UDD had kind 2 after the first one, so the 0 below
    // also proves that each parse clears the earlier results.
    check.ParseMenuLine("UDD5.7   HZA10");
    EXPECT_EQ(check.required(NBUMenuFileChk::UDD).kind, 0) << "a keyword at the start counts as absent";
    EXPECT_EQ(check.required(NBUMenuFileChk::HZA).kind, 26);
}

// A key found at position 0 is treated like a key not found, so both give 0. Tool records begin
// with TN, which leaves ST and DA at later positions, as in the last two checks.
TEST(MenuLine, ToolKeysAtTheFirstCharacterReadZero)
{
    NBUMenuFileChk check;
    EXPECT_EQ(check.ReadKindNumber("ST  2  DA 5.0"), 0);
    EXPECT_DOUBLE_EQ(check.ReadDiameter("DA 5.0  ST  2"), 0);
    EXPECT_EQ(check.ReadKindNumber("TN 1  ST  22"), 22);
    EXPECT_DOUBLE_EQ(check.ReadDiameter("TN 1  DA   6.81"), 6.81);
}

} // namespace

namespace {

TEST_F(Qeltool, MenuCheckReadsAt999LinesOfAFile)
{
    // 1000 lines are one more than the check takes, so 999 are kept. The limit is reported in the
    // second of four boxes, which shows that the check goes on with the lines it has.
    writeFile(toolFile, std::vector<std::string>(1000, "TN   9  DA   8.60  ST   2"));
    const std::string menu = work() + "partDrill.ini";
    writeFile(menu, {"8.6"});
    platform::RecordingResponder boxes;
    NBUMenuFileChk check;
    check.CheckMenuFile(toolFile, menu);
    EXPECT_EQ(check.toolLines().size(), 999u);
    ASSERT_EQ(boxes.texts().size(), 4u);
    EXPECT_EQ(boxes.texts()[1], toolFile + "\n\n999行を超える行はチェックしません");
}

} // namespace
