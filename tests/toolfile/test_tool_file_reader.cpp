// The tool file's reader: a damaged or unreadable file, numbers beyond a
// double and lines no tool can serve with.
#include <gtest/gtest.h>

#include <QDir>

#include <string>
#include <vector>

#include "classnc_fixture.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "toolfile/ToolFileFormat.h"
#include "toolfile/ToolTable.h"

namespace {

using ToolFile = ClassNcFiles;

TEST_F(ToolFile, UnreadableFileGivesItsMessageAndChangesNothing)
{
    // A folder by the tool file's name exists but does not read as a file.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("folder.tl"))));
    ToolTableArray t{};
    LoadDefaultToolTable(t);
    const ToolTableArray before = t;
    platform::RecordingResponder boxes;
    EXPECT_FALSE(ReadToolFile(path("folder.tl"), t));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_NE(boxes.shown()[0].text.find(path("folder.tl")), std::string::npos);
    for (int n = 1; n < ToolTableSize; ++n)
        EXPECT_EQ(t[static_cast<std::size_t>(n)].DA, before[static_cast<std::size_t>(n)].DA) << n;
}

TEST_F(ToolFile, ALineWithANumberBeyondADoubleIsRefusedByName)
{
    const std::string good = "TN  9  DA  8.60  TL100.00  SL 90.00  GL 2.60  SE 800  FE 143  QQ 2.00  GD73  ST  2  LV109";
    const std::vector<std::string> broken = {
        "TN 10  DA1e9999    TL100.00  SL 90.00  GL 2.60  SE 800  FE 143  QQ 2.00  GD73  ST  2  LV109",
        "TN 11  DA  8.60  TL100.00  SL 90.00  GL 2.60  SE 800  FE 143  QQ-1e999   GD73  ST  2  LV109",
        "TN 12  DA  8.60  TL100.00  SL1e99999  GL 2.60  SE 800  FE 143  QQ 2.00  GD73  ST  2  LV109",
    };
    spit(path("huge.tl"), dosBytes(good + "\n" + broken[0] + "\n" + broken[1] + "\n" + broken[2] + "\n"));
    ToolTableArray t{};
    platform::RecordingResponder boxes;
    ASSERT_TRUE(ReadToolFile(path("huge.tl"), t));
    EXPECT_EQ(t[9].DA, 8.6);
    for (int tn : {10, 11, 12})
        EXPECT_EQ(t[static_cast<std::size_t>(tn)].ST, 0) << tn;
    // The lines of the file come in one box.
    ASSERT_EQ(boxes.texts().size(), 2u);
    EXPECT_EQ(boxes.texts()[0], "工具データに読めない数値があるため、この行は読み込みませんでした\n\n" + broken[0] + "\n" +
                                    broken[1] + "\n" + broken[2]);
    EXPECT_EQ(boxes.texts().back(), "工具データ読込み成功 !!\n\n" + path("huge.tl"));
}

TEST_F(ToolFile, ExactNullNamesNoFile)
{
    ToolTableArray t{};
    t[4].ST = 77;
    platform::RecordingResponder boxes;
    EXPECT_FALSE(ReadToolFile("NULL", t));
    EXPECT_EQ(boxes.texts(),
              std::vector<std::string>{"工具ファイルが存在しません\n\nデフォルトの工具ファイルを使用します"});
    EXPECT_EQ(t[4].ST, 0);
    EXPECT_EQ(t[9].DA, 8.6);
}

// Tool lines that would give a rapid to the hole bottom (no GD), a spindle
// at rest (no SE) or holes that are never visited (a level outside 0 to
// 1000) are refused when the file is read, each named by its line.
TEST_F(ToolFile, LinesThatCannotServeAreRefusedByLine)
{
    ToolRecord drill;
    drill.ST = 2;
    drill.DA = 5.1;
    drill.TL = 200.0;
    drill.SL = 50.0;
    drill.GL = 2.5;
    drill.SE = 1200;
    drill.FE = 140;
    drill.QQ = 2.0;
    drill.GD = 73;
    drill.LV = 104;
    auto without = [&](int tn, const std::string& key, const ToolRecord& t) {
        std::string line = FormatToolLine(tn, t, false);
        const std::size_t at = line.find(key);
        return at == std::string::npos ? line : line.erase(at - 2, line.find("  ", at) - at + 2);
    };
    ToolRecord high = drill, low = drill;
    high.LV = 1001;
    low.LV = -1;
    const std::string lines[] = {"*", "[DRILL:]", FormatToolLine(5, drill, false), without(6, "GD", drill),
                                 without(7, "SE", drill), FormatToolLine(8, high, false),
                                 FormatToolLine(9, low, false)};
    ASSERT_EQ(lines[3].find("GD"), std::string::npos);
    ASSERT_EQ(lines[4].find("SE"), std::string::npos);
    std::string file;
    for (const std::string& l : lines)
        file += l + "\n";
    spit(path("tools.tl"), dosBytes(file));

    ToolTableArray t{};
    platform::RecordingResponder boxes;
    EXPECT_TRUE(ReadToolFile(path("tools.tl"), t));
    EXPECT_EQ(t[5].GD, 73);
    EXPECT_EQ(t[5].SE, 1200);
    for (int tn : {6, 7, 8, 9}) {
        EXPECT_EQ(t[static_cast<std::size_t>(tn)].ST, 0) << tn;
        EXPECT_EQ(t[static_cast<std::size_t>(tn)].DA, 0.0) << tn;
    }
    const std::vector<std::string> texts = boxes.texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].rfind("使えない工具の行は読み込みませんでした : " + path("tools.tl"), 0), 0u) << texts[0];
    for (int n : {4, 5, 6, 7})
        EXPECT_NE(texts[0].find(platform::formatC("  %d 行目 : ", n) + lines[n - 1]), std::string::npos)
            << n << texts[0];
    EXPECT_EQ(texts[0].find(" 3 行目"), std::string::npos);
    EXPECT_NE(texts[0].find("LV 1001"), std::string::npos);
    EXPECT_EQ(texts[1], "工具データ読込み成功 !!\n\n" + path("tools.tl"));
}

} // namespace
