// The tool file: its writer's fixed columns, sections and banner, read
// back byte for byte, and the reader's handling of damaged files.
#include <gtest/gtest.h>

#include <QDir>

#include <ctime>

#include "classnc/ToolTypeNames.h"
#include "classnc/toolfile/ToolTable.h"
#include "classnc/toolfile/ToolFileFormat.h"
#include "classnc_fixture.h"
#include "core/SystemData.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"

namespace {

using ToolFile = ClassNcFiles;

std::string today()
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return platform::formatC("*****                        作成　%04d年　%02d月　%02d日  *****\n",
                             local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// The banner as the exported files carry it, for the version text of the
// settings store.
std::string banner(const std::string& titleLine)
{
    const std::string frame = "*****                                                  ***** \n";
    const std::string stars = "************************************************************ \n";
    const std::string version = theSystemData().CommandInputs.VersionTitle;
    std::size_t n = version.size() + version.size() % 2;
    return stars + frame.substr(0, 11) + version + frame.substr(frame.size() - (51 - n)) + frame +
           titleLine + frame + today() + frame + stars;
}

class WithVersion : public ToolFile {
protected:
    void SetUp() override
    {
        ToolFile::SetUp();
        m_saved = theSystemData().CommandInputs.VersionTitle;
        theSystemData().CommandInputs.VersionTitle = "qelCAD  Ver1.00.00A  ";
    }
    void TearDown() override { theSystemData().CommandInputs.VersionTitle = m_saved; }

private:
    std::string m_saved;
};

TEST_F(WithVersion, BuiltInListIsWrittenInSectionsWithFixedColumns)
{
    ToolTableArray t{};
    ToolTypeNames names;
    LoadDefaultToolTable(t);
    names.WriteToolFile(path("out.tl"), t, 0);
    const std::string bytes = slurp(path("out.tl"));

    const std::string title =
        "*****          TOOL DATA FORMAT                        ***** \n";
    ASSERT_EQ(bytes.substr(0, dosBytes(banner(title)).size()), dosBytes(banner(title)));
    // The version line is one character shorter than the frame.
    EXPECT_NE(bytes.find("\r\n*****      qelCAD  Ver1.00.00A                        ***** \r\n"),
              std::string::npos);

    const std::string head = dosBytes(
        "*\n[CENTR:]\n"
        "TN  1  DA  3.00  TL181.00  SL  5.10  GL 0.00  SE 800  FE  80  QQ 0.00  GD 81  ST  1  LV  1\n"
        "TN  2  DA  4.00  TL181.00  SL  6.10  GL 0.00  SE 800  FE  80  QQ 0.00  GD 81  ST  1  LV  2\n"
        "TN  3  DA  5.00  TL181.00  SL  7.10  GL 0.00  SE 800  FE  80  QQ 0.00  GD 81  ST  1  LV  3\n"
        "*\n[DRILL:]\n"
        "TN  5  DA  5.10  TL200.00  SL 50.00  GL 2.50  SE1200  FE 140  QQ 2.00  GD 73  ST  2  LV104\n");
    EXPECT_EQ(bytes.substr(dosBytes(banner(title)).size(), head.size()), head);
    // Sections follow the tool numbers: 2MILL (61 to 65) before EDGE
    // (68, 69) before REAMR (70 to 76); TAPP keeps its blank.
    const std::size_t mill = bytes.find("[2MILL:]"), edge = bytes.find("[EDGE :]"),
                      reamer = bytes.find("[REAMR:]"), tap = bytes.find("[TAPP :]");
    EXPECT_LT(mill, edge);
    EXPECT_LT(edge, reamer);
    EXPECT_LT(reamer, tap);

    // Read back, the table is the same, and writing it again gives the
    // same bytes.
    ToolTableArray back{};
    platform::RecordingResponder boxes;
    ASSERT_TRUE(ReadToolFile(path("out.tl"), back));
    for (int n = 1; n < ToolTableSize; ++n) {
        const ToolRecord& a = t[static_cast<std::size_t>(n)];
        const ToolRecord& b = back[static_cast<std::size_t>(n)];
        EXPECT_EQ(a.ST, b.ST) << n;
        EXPECT_EQ(a.DA, b.DA) << n;
        EXPECT_EQ(a.TL, b.TL) << n;
        EXPECT_EQ(a.SL, b.SL) << n;
        EXPECT_EQ(a.GL, b.GL) << n;
        EXPECT_EQ(a.SE, b.SE) << n;
        EXPECT_EQ(a.FE, b.FE) << n;
        EXPECT_EQ(a.QQ, b.QQ) << n;
        EXPECT_EQ(a.GD, b.GD) << n;
        EXPECT_EQ(a.LV, b.LV) << n;
        if (b.ST >= 1) {
            EXPECT_EQ(b.PM, 8) << n;
        }
    }
    names.WriteToolFile(path("again.tl"), back, 0);
    EXPECT_EQ(slurp(path("again.tl")), bytes);
}

TEST_F(WithVersion, WithoutLevelsEveryToolReadsBackAtLevelTwo)
{
    ToolTableArray t{};
    ToolTypeNames names;
    LoadDefaultToolTable(t);
    names.WriteToolFile(path("flat.tl"), t, 1);
    EXPECT_NE(slurp(path("flat.tl")).find("GD 81  ST  1  LV 2\r\n"), std::string::npos);
    ToolTableArray back{};
    platform::RecordingResponder boxes;
    ReadToolFile(path("flat.tl"), back);
    for (int n : {1, 5, 181, 285})
        EXPECT_EQ(back[static_cast<std::size_t>(n)].LV, 2) << n;
}

TEST_F(ToolFile, EmptyTableGivesTheBannerOnly)
{
    ToolTableArray t{};
    ToolTypeNames().WriteToolFile(path("none.tl"), t, 0);
    EXPECT_EQ(slurp(path("none.tl")),
              dosBytes(banner("*****          TOOL DATA FORMAT                        ***** \n")));
}

TEST_F(ToolFile, WideValuesAndUnnamedKindsAreWrittenInFull)
{
    ToolTableArray t{};
    t[7] = ToolRecord{150, 1234.5, 200.0, 50.0, 123.25, 12000, 99999, 100.5, 1001, 1000, 0, 8};
    ToolTypeNames names;
    names.WriteToolFile(path("wide.tl"), t, 0);
    const std::string bytes = slurp(path("wide.tl"));
    EXPECT_NE(bytes.find("*\r\n[:]\r\nTN  7  DA1234.50  TL200.00  SL 50.00  GL123.25  SE12000  "
                         "FE99999  QQ100.50  GD1001  ST150  LV1000\r\n"),
              std::string::npos);
    ToolTableArray back{};
    platform::RecordingResponder boxes;
    ReadToolFile(path("wide.tl"), back);
    EXPECT_EQ(back[7].DA, 1234.5);
    EXPECT_EQ(back[7].GL, 123.25);
    EXPECT_EQ(back[7].SE, 12000);
    EXPECT_EQ(back[7].FE, 99999);
    EXPECT_EQ(back[7].QQ, 100.5);
    EXPECT_EQ(back[7].GD, 1001);
    EXPECT_EQ(back[7].ST, 150);
    EXPECT_EQ(back[7].LV, 1000);
}

TEST(ToolKinds, NamesByKind)
{
    ToolTypeNames names;
    EXPECT_EQ(names.KindName(1), "CENTR");
    EXPECT_EQ(names.KindName(3), "* ");
    EXPECT_EQ(names.KindName(5), "TAPP ");
    EXPECT_EQ(names.KindName(23), "EDGE ");
    EXPECT_EQ(names.KindName(51), "FACEM");
    EXPECT_EQ(names.KindName(56), "ARA 1");
    EXPECT_EQ(names.KindName(65), "MID 5");
    EXPECT_EQ(names.KindName(70), "FIN 5");
    for (int unnamed : {0, 6, 24, 50, 71, 100, 101, -1, 5000})
        EXPECT_EQ(names.KindName(unnamed), "") << unnamed;
}

TEST_F(ToolFile, UnreadableFileGivesItsMessageAndChangesNothing)
{
    // A folder by the tool file's name exists but does not read as a file.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(path("folder.tl"))));
    ToolTableArray t{};
    ToolTypeNames names;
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
    ASSERT_EQ(boxes.texts().size(), 4u);
    for (std::size_t i = 0; i < broken.size(); ++i)
        EXPECT_EQ(boxes.texts()[i], "工具データに読めない数値があるため、この行は読み込みませんでした\n\n" + broken[i]);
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
