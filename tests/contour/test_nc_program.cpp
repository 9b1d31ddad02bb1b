// The milling program beyond the golden layouts: chains and levels,
// compensation mends, the failures that keep the previous program, and
// the milling list.
#include <gtest/gtest.h>

#include <algorithm>

#include "classnc/ToolTypeNames.h"
#include "filekit/filekit.h"
#include "nc_fixture.h"
#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "test_comma_locale.h"
#include "test_full_disk.h"

using nctest::Path;

namespace {

class NcProgram : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::remove("millist.log");
        file = nctest::workFile("prog.nc");
        std::remove(file.c_str());
    }

    int write(Path& p, SystemData& sd, int first = 1, int last = -1, int pickBits = 0)
    {
        NCDATA w;
        FillNcWriter(w, sd, 0.0, 0.0);
        return w.MakeNcFile(file, p.table(), first, last < 0 ? p.last() : last, pickBits);
    }

    std::vector<std::string> lines() { return readTextLines(file); }

    static std::string dump(const std::vector<std::string>& lines)
    {
        std::string all;
        for (const auto& l : lines)
            all += l + "\n";
        return all;
    }

    static long count(const std::vector<std::string>& lines, const std::string& s)
    {
        return std::count(lines.begin(), lines.end(), s);
    }

    void keepPrevious()
    {
        platform::TextFile old(file, platform::TextFile::Mode::Write);
        old.writeLine("OLD");
        old.close();
    }

    std::string file;
    platform::RecordingResponder boxes;
};

TEST_F(NcProgram, CompensatedChainOfOneFigureIsCancelledAfterIt)
{
    Path p;
    p.line(0, 0, 10, 0).line(20, 0, 30, 0);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.compensationType = 1;
    ASSERT_EQ(write(p, sd), 1);
    const auto l = lines();
    const auto first = std::find(l.begin(), l.end(), "G41D01G01 X10.0F50");
    ASSERT_NE(first, l.end());
    EXPECT_EQ(*(first + 1), "G40");
    EXPECT_EQ(count(l, "G40"), 2);
}

TEST_F(NcProgram, ChainByChainWritesEveryLevelOfAChainBeforeTheNext)
{
    Path p;
    p.line(0, 0, 10, 0).line(10, 0, 10, 10).line(50, 0, 60, 0);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.zCount = 2;
    sd.NcSystemData.zPitch = 2.0;
    ASSERT_EQ(write(p, sd, 1, -1, 1 << 5), 1);
    std::vector<std::string> starts;
    const auto l = lines();
    for (std::size_t i = 0; i + 5 < l.size(); ++i)
        if (l[i].rfind("N", 0) == 0)
            starts.push_back(l[i] + l[i + 2] + l[i + 4]);
    EXPECT_EQ(starts, (std::vector<std::string>{"N1 X0.0 Y0.0G01 Z-3.0F200", "N2 X0.0 Y0.0G01 Z-5.0F200",
                                                 "N3 X50.0 Y0.0G01 Z-3.0F200", "N4 X50.0G01 Z-5.0F200"}));
}

TEST_F(NcProgram, NoRiseStillRisesAtEveryChainLevelByLevel)
{
    Path p;
    p.line(0, 0, 10, 0).line(50, 0, 60, 0);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.retractMode = 3;
    ASSERT_EQ(write(p, sd), 1);
    EXPECT_EQ(count(lines(), "G00 Z150.0"), 3);
}

TEST_F(NcProgram, NoRiseChainByChainFeedsToDeeperLevels)
{
    Path p;
    p.line(0, 0, 10, 0).line(10, 0, 10, 10);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.retractMode = 3;
    sd.NcSystemData.zCount = 2;
    ASSERT_EQ(write(p, sd, 1, -1, 1 << 5), 1);
    const auto l = lines();
    const auto n2 = std::find(l.begin(), l.end(), "N2");
    ASSERT_NE(n2, l.end());
    // Fed back to the start at the level just cut: no rise.
    EXPECT_EQ(*(n2 + 1), " X0.0 Y0.0") << dump(l);
    EXPECT_EQ(*(n2 + 2), " Z-5.0F200");
    EXPECT_EQ(count(l, "G00 Z150.0"), 2);
}

TEST_F(NcProgram, RelativeHeightsFollowEachFigure)
{
    Path p;
    p.line(0, 0, 10, 0);
    p.figs[1].sz = -5.0;
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.heightMode = 1;
    sd.NcSystemData.approachHeight = 200.0;  // outside 0.001..99: 3.0
    ASSERT_EQ(write(p, sd), 1);
    const auto l = lines();
    EXPECT_EQ(count(l, " Z-1.0"), 1);  // -5 + pitch 1 + 3
    EXPECT_EQ(count(l, "G01 Z-5.0F200"), 1);
}

TEST_F(NcProgram, FiguresOutsideTheRangeDoNotJoinItsChains)
{
    Path p;
    p.line(-10, 0, 0, 0).line(0, 0, 10, 0).line(10, 0, 20, 0);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.compensationType = 2;
    ASSERT_EQ(write(p, sd, 2, 2), 1);
    const auto l = lines();
    EXPECT_EQ(count(l, "N1"), 1);
    EXPECT_EQ(count(l, "G42D01G01 X10.0F50"), 1);
    EXPECT_EQ(count(l, "G40"), 1);
}

TEST_F(NcProgram, ShortFirstFigureStillGetsTheChainStart)
{
    Path p;
    p.line(0, 0, 0.01, 0).line(0.01, 0, 10, 0);
    SystemData sd = nctest::millingSettings();
    ASSERT_EQ(write(p, sd), 1);
    const auto l = lines();
    EXPECT_EQ(count(l, "N1"), 1);
    EXPECT_EQ(count(l, "G01 Z-5.0F200"), 1);
}

TEST_F(NcProgram, UserCompensationSwitchesOnAtTheLeadAndOffAfterIt)
{
    const unsigned right = 0x3;
    Path p;
    // The lead carries the side of the compensation it switches on.
    p.line(-10, 0, 0, 0, 0x2).line(0, 0, 10, 0, right).line(10, 0, 10, 10, right).line(10, 10, 20, 10);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.compensationType = 13;
    ASSERT_EQ(write(p, sd), 1);
    const auto l = lines();
    EXPECT_EQ(count(l, "G42D01G01 X0.0F50"), 1) << dump(l);
    EXPECT_EQ(count(l, "G40G01 X20.0"), 1);
}

struct Refusal {
    const char* name;
    const char* message;
};

class NcRefusal : public NcProgram, public ::testing::WithParamInterface<Refusal> {};

TEST_P(NcRefusal, KeepsThePreviousProgramAndAddsNoListRow)
{
    const std::string which = GetParam().name;
    Path p;
    SystemData sd = nctest::millingSettings();
    if (which == "TinyArc") {
        p.line(0, 0, 10, 0).arc(10, 0.001, 0.001, 270, 90);
    } else if (which == "NegativeDepthCount") {
        p.line(0, 0, 10, 0);
        sd.NcSystemData.zCount = static_cast<std::uint16_t>(-1);
    } else if (which == "ArcAtCompensatedEnd") {
        p.line(0, 0, 10, 0).arc(10, 5, 5, 270, 90);
        sd.NcSystemData.compensationType = 1;
    } else if (which == "UncompensatedBetweenCompensated") {
        p.line(0, 0, 10, 0, 3).line(10, 0, 20, 0).line(20, 0, 30, 0, 3);
        sd.NcSystemData.compensationType = 13;
    } else if (which == "CancelOnArc") {
        p.line(0, 0, 10, 0, 3).line(10, 0, 20, 0, 3).arc(20, 5, 5, 270, 0);
        sd.NcSystemData.compensationType = 13;
    }
    keepPrevious();
    NCDATA w;
    FillNcWriter(w, sd, 0, 0);
    if (which == "NegativeDepthCount")
        w.m_ZCount = -1;
    EXPECT_EQ(w.MakeNcFile(file, p.table(), 1, p.last(), 0), 0);
    EXPECT_EQ(lines(), std::vector<std::string>{"OLD"});
    EXPECT_EQ(FileExists("millist.log"), 0);
    ASSERT_FALSE(boxes.shown().empty());
    EXPECT_NE(boxes.shown().back().text.find(GetParam().message), std::string::npos)
        << boxes.shown().back().text;
}

INSTANTIATE_TEST_SUITE_P(
    Failures, NcRefusal,
    ::testing::Values(Refusal{"TinyArc", "微小円弧が存在するので"},
                      Refusal{"NegativeDepthCount", "Z　Pickに関する設定不良です"},
                      Refusal{"ArcAtCompensatedEnd", "ラインの終了で円弧要素による補正キャンセルが出来ない"},
                      Refusal{"UncompensatedBetweenCompensated", "User指定　補正キャンセル図形エラー"},
                      Refusal{"CancelOnArc", "円/円弧図形で補正キャンセルを実行しようとしています"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NcProgram, MissingFolderIsABadPath)
{
    Path p;
    p.line(0, 0, 10, 0);
    SystemData sd = nctest::millingSettings();
    NCDATA w;
    FillNcWriter(w, sd, 0, 0);
    const std::string bad = nctest::workFile("no/such/folder/x.nc");
    EXPECT_EQ(w.MakeNcFile(bad, p.table(), 1, 1, 0), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "ERROR　パス不良!!\t書込フォルダを再指定してください\n\n" + bad +
                                         "\n\nＮＣデータは作成されませんでした");
}

TEST_F(NcProgram, AFullDiskKeepsThePreviousProgramAndSaysSo)
{
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    file = disk.path("prog.nc");
    keepPrevious();
    Path p;
    p.line(0, 0, 10, 0).line(10, 0, 10, 10).line(10, 10, 0, 10).line(0, 10, 0, 0);
    SystemData sd = nctest::millingSettings();
    disk.fill();
    EXPECT_EQ(write(p, sd), 0) << disk.how();
    disk.release();
    EXPECT_EQ(lines(), std::vector<std::string>{"OLD"});
    EXPECT_EQ(FileExists("millist.log"), 0);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.shown()[0].text, "ERROR　!!\n\n" + file + "\n\nＮＣデータは作成されませんでした");
}

TEST_F(NcProgram, MillingListHasOneHeadAndOneRowPerProgram)
{
    Path p;
    p.line(0, 0, 10, 0);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.compensationType = 13;
    NCDATA w;
    FillNcWriter(w, sd, 1.5, 2.0);
    w.SetDrawingPath("");
    ASSERT_EQ(w.MakeNcFile(file, p.table(), 1, 1, 0), 1);
    NCDATA again;
    FillNcWriter(again, sd, 1.5, 2.0);
    ASSERT_EQ(again.MakeNcFile(file, p.table(), 1, 1, 0), 1);

    char date[FILEKIT_BUFFER_SIZE] = {};
    ed_GetTodayDateString(date);
    const std::string folder = QDir::currentPath().toStdString() + "/";
    const std::string row = "prog.nc\t\t 10.000\t0.000\tUSER\t-5.000\t1 \t5.00\t1 \t1.00\t輪郭";
    EXPECT_EQ(readTextLines("millist.log"),
              (std::vector<std::string>{"qelCAD  輪郭ＮＣデータ工具リスト", "",
                                        "\t開始点\tX 1.500  Y 2.000  Z 150.000\t\t\t\t\t作成者", "",
                                        "\tqe2\t", "",
                                        "\tDIR\t" + folder + "\t\t\t\tABS\t作成日\t" + date, "", "", "",
                                        "ファイル名\t\t工具径\t残量\t補正\t深さ\t輪郭\tピッチ\tZﾋﾟｯｸ\tピッチ\tMODE",
                                        row, "", row, ""}));
}

TEST_F(NcProgram, NumbersIgnoreADecimalCommaLocale)
{
    Path p;
    p.line(0, 0, 10.5, 0);
    SystemData sd = nctest::millingSettings();
    int result = 0;
    {
        CommaLocale comma;
        if (!comma.active())
            GTEST_SKIP() << "no locale with a decimal comma can be made here";
        result = write(p, sd);
    }
    ASSERT_EQ(result, 1);
    EXPECT_EQ(count(lines(), " X10.5F50"), 1);
    EXPECT_EQ(count(lines(), "(CUTTER  R = 5.000  L = 0.00)"), 1);
}

} // namespace
