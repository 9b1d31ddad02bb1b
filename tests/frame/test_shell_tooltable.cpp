// The resident tool table's sources: the built-in list and the tool file,
// with the reader's key windows and its messages.
#include <gtest/gtest.h>

#include "toolfile/ToolFileFormat.h"
#include "toolfile/ToolTable.h"
#include "platform/messagebox.h"
#include "test_shell_fixture.h"

namespace {

using ToolTable = ShellTest;

int toolCount(const ToolTableArray& t)
{
    int n = 0;
    for (int i = 1; i < ToolTableSize; ++i)
        n += t[static_cast<std::size_t>(i)].ST >= 1 ? 1 : 0;
    return n;
}

TEST_F(ToolTable, BuiltInList)
{
    ToolTableArray t{};
    t[4].ST = 77;    // not named by the list: kept
    t[5].USRT = 12;  // the list leaves USRT alone
    EXPECT_EQ(LoadDefaultToolTable(t), 0);
    EXPECT_EQ(toolCount(t), 99);
    EXPECT_EQ(t[4].ST, 77);
    EXPECT_EQ(t[5].USRT, 12);

    const ToolRecord& drill = t[9];
    EXPECT_EQ(drill.ST, 2);
    EXPECT_EQ(drill.DA, 8.6);
    EXPECT_EQ(drill.TL, 235.6);
    EXPECT_EQ(drill.SL, 90.0);
    EXPECT_EQ(drill.GL, 2.6);
    EXPECT_EQ(drill.SE, 755);
    EXPECT_EQ(drill.FE, 143);
    EXPECT_EQ(drill.QQ, 2.0);
    EXPECT_EQ(drill.GD, 73);
    EXPECT_EQ(drill.LV, 109);
    EXPECT_EQ(drill.PM, 8);
    EXPECT_EQ(t[151].DA, 50.04);
    EXPECT_EQ(t[181].DA, 0.01);
    EXPECT_EQ(t[285].LV, 925);
    // The built-in taps feed at speed times pitch.
    for (int tap : {84, 85, 86, 87, 88})
        EXPECT_NEAR(t[tap].FE, t[tap].SE * t[tap].QQ, 1e-9) << tap;
}

TEST_F(ToolTable, ToolFileLinesByKeyWindows)
{
    writeFile(work() + "shop.tl",
              {"********* TOOL DATA FORMAT TN 99 *****",
               "[DRILL:]",
               "TN  5     DA  5.10  TL200.00  SL 50.00  GL 2.50  SE1200  FE 140  QQ 2.00  GD 73  ST  2  LV104",
               "TN 7 ST 4 DA 6 LV 3 PM 9 SE 300 GD 86",
               "TN 8 ST 5 DA 8 PM          9 USRT 17 SE 100 GD 84",
               "TN 9 SE 800 GD 81 ST 1 DA           3.0",
               "TN  0 ST 1 DA 2",
               "TN -3 ST 1 DA 2",
               "TN 400 ST 1 DA 2"});
    ToolTableArray t{};
    LoadDefaultToolTable(t);
    platform::RecordingResponder boxes;
    ReadToolFile(work() + "shop.tl", t);
    // Tool numbers beyond the table are named once, after reading.
    EXPECT_EQ(boxes.texts(),
              (std::vector<std::string>{
                  "工具番号が 299 を超える工具は登録できないため読み込みませんでした\n\n\t\t工具番号（400）",
                  "工具データ読込み成功 !!\n\n" + work() + "shop.tl"}));

    EXPECT_EQ(toolCount(t), 4);  // the file replaced the built-in list
    const ToolRecord& written = t[5];
    EXPECT_EQ(written.DA, 5.1);
    EXPECT_EQ(written.TL, 200.0);
    EXPECT_EQ(written.SE, 1200);
    EXPECT_EQ(written.GD, 73);
    EXPECT_EQ(written.ST, 2);
    EXPECT_EQ(written.LV, 104);
    EXPECT_EQ(written.PM, 8);
    EXPECT_EQ(written.USRT, 0);

    EXPECT_EQ(t[7].PM, 9);
    EXPECT_EQ(t[7].LV, 3);
    EXPECT_EQ(t[7].TL, 0.0);   // a missing key reads from the second character
    EXPECT_EQ(t[8].PM, 0);     // the value starts beyond the 7-character window
    EXPECT_EQ(t[8].USRT, 17);
    EXPECT_EQ(t[9].DA, 0.0);   // beyond the 9-character window
    EXPECT_EQ(t[9].ST, 1);
}

TEST_F(ToolTable, RepeatedToolNumberIsReportedAndOverwritten)
{
    writeFile(work() + "dup.tl", {"TN 3 ST 2 DA 0 SE 1 GD 73", "TN 3 ST 2 DA 5 SE 1 GD 73", "TN 3 ST 2 DA 6 SE 1 GD 73"});
    ToolTableArray t{};
    platform::RecordingResponder boxes;
    ReadToolFile(work() + "dup.tl", t);
    // The first repeat follows a record of diameter 0: no warning.
    ASSERT_EQ(boxes.shown().size(), 2u);
    EXPECT_EQ(boxes.shown()[0].text,
              "工具データの読込中に重複工具登録番号を発見しました、上書きしてこのまま読み込みます\n\n\t\t重複工具番号（3）");
    EXPECT_EQ(boxes.shown()[0].icon, platform::MbIcon::Error);
    EXPECT_EQ(t[3].DA, 6.0);
}

TEST_F(ToolTable, MissingFileGivesTheBuiltInList)
{
    const struct {
        std::string path;
        std::vector<std::string> texts;
    } cases[] = {
        {work() + "gone.tl",
         {"error !!\n\nTool file not found    \n\n" + work() + "gone.tl",
          "工具ファイルが存在しません\n\nデフォルトの工具ファイルを使用します"}},
        {"NULL", {"工具ファイルが存在しません\n\nデフォルトの工具ファイルを使用します"}},
    };
    for (const auto& c : cases) {
        ToolTableArray t{};
        t[4].ST = 77;
        platform::RecordingResponder boxes;
        EXPECT_FALSE(ReadToolFile(c.path, t));
        EXPECT_EQ(boxes.texts(), c.texts) << c.path;
        EXPECT_EQ(t[9].DA, 8.6) << c.path;
        EXPECT_EQ(t[4].ST, 0) << c.path;  // emptied before the built-in list
    }
}

TEST_F(ToolTable, NullInsideALongerNameIsAnOrdinaryPath)
{
    writeFile(work() + "NULLtools.tl", {"TN 7 ST 4 DA 6 SE 300 GD 86"});
    ToolTableArray t{};
    LoadDefaultToolTable(t);
    platform::RecordingResponder dupes;
    EXPECT_TRUE(ReadToolFile(work() + "NULLtools.tl", t));
    EXPECT_EQ(dupes.shown().size(), 1u);  // no duplicate warnings: emptied first
    EXPECT_EQ(t[7].DA, 6.0);
    EXPECT_EQ(t[9].DA, 0.0);

    writeFile(work() + "empty.tl", {"* nothing"});
    platform::RecordingResponder boxes;
    EXPECT_TRUE(ReadToolFile(work() + "empty.tl", t));
    EXPECT_EQ(toolCount(t), 0);
    EXPECT_EQ(boxes.shown().size(), 1u);  // still a success
    EXPECT_EQ(FileExists(work() + "empty.tl"), 1);
    EXPECT_EQ(FileExists(work() + "gone.tl"), 0);
}

} // namespace
