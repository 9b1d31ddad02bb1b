// The class NC run around the conversion: its questions and stops, the
// missing tools, the class filter, the height table, the head and the
// tool list of the program, sub-program markers and the order by height.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "classnc_run_fixture.h"

namespace {

using platform::MbResult;

TEST_F(ClassNcRun, AStoppedRunLeavesTheOldProgramAndItsToolList)
{
    spit(ncFile(), "OLD");
    spit(path("tool.lst"), "OLD LIST");
    hole(1011, 3.0, 4.0, 0.0, 0.0);      // level 1: tool 1
    hole(1012, 5.05, 10.0, 10.0, 0.0);  // level 2: no such drill
    // Every box is confirmed, so the missing tool ends the run.
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(program(), "OLD");
    EXPECT_EQ(slurp(path("tool.lst")), "OLD LIST");
    const std::vector<std::string> asked = boxes("検出に失敗");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "検出に失敗　　（ST=2   Proc=2 　type 1012　　d=5.05  ）　\n\n　終了しますか？");
    EXPECT_EQ(boxes("処理を中止しました").size(), 1u);
}

TEST_F(ClassNcRun, AMissingToolAnsweredToGoOnWritesNothingOfItsElements)
{
    words[4] = 2;  // tool-search failures into the program
    hole(1012, 5.05, 10.0, 10.0, 0.0);  // level 2: missing
    hole(1012, 5.05, 12.0, 20.0, 0.0);  // the same missing drill, new depth
    hole(1012, 5.1, 10.0, 0.0, 0.0);    // level 104
    for (int i = 0; i < 4; ++i)  // template, heights, highest Z, write
        boxesShown.answer(MbResult::Ok);
    boxesShown.answer(MbResult::Cancel);  // go on without the tool
    ASSERT_EQ(run(), 1);
    const std::string expected =
        "( SET USER BASE H=0.00)\n"
        " M09\n M05\n\n"
        "\n(/////////////////////////////////////////////////)\n( TOOL NOT FOUND  TYPE 1012DIA=5.05 )\n"
        "(/////////////////////////////////////////////////)\n\n(---  TOOL LEVEL 2  ---)\n\n"
        " M09\n M05\n\n"
        "N2\nG91G28Z0T5\n M06\nG90 G00 G54 X0.0 Y0.0\nG43Z100.0 H 5 S1200\n M03\nM8\n"
        "(TOOL LEVEL  NO104)\n"
        "G73Z-12.5 R4.0 Q2.0 P30 F140 L0\n(DRILL D5.1 H0.00)\n"
        "X0.0 Y0.0\n"
        " M09\n M05\n\n"
        "M30\n";
    EXPECT_EQ(program(), dosBytes(expected));
    EXPECT_EQ(boxes("検出に失敗").size(), 1u);
    ASSERT_EQ(maker.MissingTools().size(), 1u);
    EXPECT_NE(maker.MissingTools()[0].find("DIA=5.05"), std::string::npos);
}

TEST_F(ClassNcRun, AHoleOfAnyDepthEndsTheRun)
{
    // The drill goes through the plate and no further; the depth as drawn
    // only feeds the time estimate.
    hole(1012, 5.1, 1e17, 0.0, 0.0);
    EXPECT_EQ(run(), 1);
    EXPECT_NE(program().find("G73Z"), std::string::npos) << program();
    EXPECT_NE(program().find("M30"), std::string::npos);
}

TEST_F(ClassNcRun, NothingIsWrittenWithoutMachinedHeightsOrWhenDeclined)
{
    hole(1012, 5.1, 10.0, 0.0, 0.0, -500.0);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(boxes("高さ検索中").size(), 1u);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ncFile())));
    EXPECT_FALSE(QFile::exists("tool.lst"));

    figures[1].ez = 0.0;
    for (int i = 0; i < 3; ++i)  // template, heights, highest Z
        boxesShown.answer(MbResult::Ok);
    boxesShown.answer(MbResult::Cancel);  // "ＮＣデータ作成"
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ncFile())));
}

TEST_F(ClassNcRun, AMissingTemplateFileEndsTheRun)
{
    hole(1012, 5.1, 10.0, 0.0, 0.0);
    const int result = maker.MakeClassNcData(nullptr, figures.data(), 1, 1, 0, 0, 0, tools, path("no.mc"),
                                             ncFile(), plate, base, words, values);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(boxes("error !!"), std::vector<std::string>{"error !!\n\nfile not found   machine file  : " +
                                                          path("no.mc")});
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ncFile())));
}

TEST_F(ClassNcRun, PartsGiveHeightsButNoBlocksAndTheClassFilterChoosesElements)
{
    hole(1131, 10.0, 10.0, 0.0, 0.0, 30.0);  // a bolt: not machined
    hole(1012, 5.1, 10.0, 0.0, 0.0, 10.0);
    hole(1012, 5.1, 10.0, 5.0, 0.0, 5.0);
    figures[3].layer = 202;
    ASSERT_EQ(run(), 1);
    EXPECT_EQ(boxes("高い順にお並び"),
              std::vector<std::string>{"高い順にお並び\n\n 1  h=30.000 \n 2  h=10.000 \n 3  h=5.000 \n"});
    std::string p = program();
    EXPECT_EQ(p.find("1131"), std::string::npos);
    EXPECT_NE(p.find("G43Z130.0"), std::string::npos);  // the bolt is the highest element
    EXPECT_NE(p.find("X5.0"), std::string::npos);

    boxesShown.clear();
    ASSERT_EQ(run(20, 202), 1);
    EXPECT_EQ(boxes("高い順にお並び"), std::vector<std::string>{"高い順にお並び\n\n 1  h=5.000 \n"});
    p = program();
    EXPECT_NE(p.find("X5.0 Y0.0"), std::string::npos);
    EXPECT_EQ(p.find("\nX0.0 Y0.0\r\n"), std::string::npos);
}

TEST_F(ClassNcRun, CommentHeadAndToolListInTheProgram)
{
    words[2] = 8;  // the tool list and total time at the end
    maker.SetComment("PLATE (A);SIDE)B");
    hole(1012, 5.1, 10.0, 0.0, 0.0);
    ASSERT_EQ(run(), 1);
    const std::string p = program();
    EXPECT_EQ(p.rfind(dosBytes("(PLATE [A])\n(SIDE]B)\n( SET USER BASE H=0.00)\n"), 0), 0u);
    const std::string tail = dosBytes("M30\n\n(----------------)\n(    TOOL LIST   )\n(----------------)\n"
                                      "(N1    TNO 5    DRILL D 5.10   SL 50.00  S1200   F 140         STM 0.00 )\n"
                                      "( TOTAL TIME : 0.20)\n");
    ASSERT_GE(p.size(), tail.size());
    EXPECT_EQ(p.substr(p.size() - tail.size()), tail);
}

TEST_F(ClassNcRun, SubProgramMarkersAroundEachToolAndDepth)
{
    words[5] = 1;  // markers
    hole(1012, 5.1, 10.0, 0.0, 0.0);
    hole(1012, 5.1, 15.0, 10.0, 0.0);
    hole(1012, 8.6, 10.0, 20.0, 0.0);
    ASSERT_EQ(run(), 1);
    const std::string p = program();
    std::vector<std::string> markers;
    for (std::size_t at = p.find("==="); at != std::string::npos; at = p.find("===", at + 1))
        markers.push_back(p.substr(at, p.find('\r', at) - at));
    EXPECT_EQ(markers, (std::vector<std::string>{"===SUB OPEN:O0001.nc", "===SUB CLOSE:", "===SUB OPEN:O0002.nc",
                                                 "===SUB CLOSE:", "===SUB OPEN:O0003.nc", "===SUB CLOSE:"}));
    // The first marker follows the first cycle block.
    EXPECT_LT(p.find("(DRILL D5.1"), p.find("===SUB OPEN:O0001"));
    EXPECT_TRUE(boxes("開始されてない").empty());
}

TEST_F(ClassNcRun, HeightOrderTakesEveryToolOfAHeightFirst)
{
    words[2] = 4;  // by height first
    hole(1012, 8.6, 10.0, 0.0, 0.0, 0.0);
    hole(1012, 5.1, 10.0, 10.0, 0.0, 0.0);
    hole(1012, 5.1, 10.0, 20.0, 0.0, -5.0);
    ASSERT_EQ(run(), 1);
    const std::string p = program();
    const std::size_t t5 = p.find("T5\r\n"), t9 = p.find("T9\r\n"), t5again = p.find("T5\r\n", t5 + 1);
    ASSERT_NE(t5again, std::string::npos);
    EXPECT_LT(t5, t9);
    EXPECT_LT(t9, t5again);  // the lower height changes back to the 5.1 drill
    EXPECT_NE(p.find("H-5.00"), std::string::npos);
}

TEST_F(ClassNcRun, AFullTableStopsTheRunBeforeAnythingIsWritten)
{
    words[1] = 1;  // centre drills
    hole(1012, 5.1, 10.0, 0.0, 0.0);
    hole(1012, 8.6, 10.0, 20.0, 0.0);
    EXPECT_EQ(run(1), 0);  // room for one of the two
    EXPECT_EQ(boxes("図形テーブル").size(), 1u);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ncFile())));
}

TEST_F(ClassNcRun, TwoRunsWriteTheSameProgram)
{
    words[1] = 1 | 2;
    hole(1012, 5.1, 10.0, 0.0, 0.0);
    ASSERT_EQ(run(), 1);
    const std::string first = program();
    ASSERT_EQ(run(), 1);
    EXPECT_EQ(program(), first);
}

} // namespace

namespace {

TEST_F(ClassNcRun, ARefusedDepthCheckStopsTheRunAndWritesNoProgram)
{
    spit(ncFile(), "OLD");
    words[2] = 2;  // flute length check
    plate = 100.0;
    hole(1012, 5.1, 10.0, 0.0, 0.0);
    hole(1012, 5.1, 60.0, 10.0, 0.0, -10.0);  // deeper than the 50 flute of tool 5
    for (int i = 0; i < 5; ++i)  // template, heights, highest Z, write, tool found
        boxesShown.answer(MbResult::Ok);
    boxesShown.answer(MbResult::No);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(program(), "OLD");
    EXPECT_EQ(boxes("ユーザーにより有効刃長チェック").size(), 1u);
    EXPECT_EQ(boxes("  エラーフラグを発見しました").size(), 1u);
    EXPECT_EQ(boxes("強制終了").size(), 1u);
    EXPECT_EQ(boxes("処理を中止しました").size(), 1u);
    EXPECT_FALSE(QFile::exists("tool.lst"));
}

} // namespace

namespace {

// An element whose depth is below zero would be cut above its face: the
// run refuses the drawing before anything is written.
TEST_F(ClassNcRun, ANegativeDepthWritesNoProgram)
{
    hole(1012, 5.1, 10.0, 0.0, 0.0);
    hole(1012, 5.1, -2.4, 10.0, 0.0);
    hole(1012, 5.1, -3.0, 20.0, 2.0);  // the first is named
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ncFile())));
    EXPECT_FALSE(QFile::exists("tool.lst"));
    const std::vector<std::string> refused = boxes("加工深さが負");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("X=10.000"), std::string::npos) << refused[0];
    EXPECT_NE(refused[0].find("深さ=-2.400"), std::string::npos) << refused[0];
    EXPECT_TRUE(boxes("ＮＣデータ作成").empty());
}

// A template file the run cannot follow: the box names the file's line,
// and neither the program nor the tool list is written.
struct TemplateFaultCase {
    const char* name;
    std::function<void(std::vector<std::string>&)> edit;
    const char* line;  // the start of the fault's text
};

const TemplateFaultCase TemplateFaults[] = {
    // A comment right after "[INIT:]" (line 9 of the file) moves every
    // variable one slot on.
    {"CommentInInit", [](std::vector<std::string>& l) { l.insert(l.begin() + 9, "*XY"); }, "10 行目「*XY」"},
    {"VariableWithoutValue",
     [](std::vector<std::string>& l) { l[indexOf(l, "<NXTN>=20.000000")] = "<NXTN>"; }, "30 行目「<NXTN>」"},
    // One line too many right after "[FORMAT:]" (line 44) moves every
    // section off its header.
    {"LineAddedInFormat", [](std::vector<std::string>& l) { l.insert(l.begin() + 44, "G0 ABC"); },
     "55 行目「[CANCEL:]」"},
    {"UnknownConversion",
     [](std::vector<std::string>& l) { l[indexOf(l, "M03")] = "M03 %n"; }, "50 行目「M03 %n」"},
    {"StringField",
     [](std::vector<std::string>& l) { l[indexOf(l, "(TOOL LEVEL  NO%3.0<TLVL>)")] = "(TOOL %s)"; },
     "53 行目「(TOOL %s)」"},
    {"UnknownToken",
     [](std::vector<std::string>& l) { l[indexOf(l, "M%-2.0<POMP>")] = "M%-2.0<PUMP>"; },
     "51 行目「M%-2.0<PUMP>」"},
};

class TemplateFault : public ClassNcRun, public ::testing::WithParamInterface<TemplateFaultCase> {};

TEST_P(TemplateFault, IsReportedWithItsLineAndWritesNothing)
{
    useTemplate(GetParam().edit);
    hole(1012, 5.1, 10.0, 0.0, 0.0);
    EXPECT_EQ(run(), 0);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ncFile())));
    EXPECT_FALSE(QFile::exists("tool.lst"));
    const std::vector<std::string> shown = boxes("テンプレートファイルに使えない行があります");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(machineFile), std::string::npos);
    EXPECT_NE(shown[0].find(GetParam().line), std::string::npos) << shown[0];
    EXPECT_NE(shown[0].find("ＮＣデータは作成しません"), std::string::npos);
    EXPECT_TRUE(boxes("ＮＣデータ作成").empty());
}

INSTANTIATE_TEST_SUITE_P(Files, TemplateFault, ::testing::ValuesIn(TemplateFaults),
                         [](const ::testing::TestParamInfo<TemplateFaultCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(ClassNcRun, TheExportedTemplateServesAsItIs)
{
    useTemplate([](std::vector<std::string>&) {});
    hole(1012, 5.1, 10.0, 0.0, 0.0);
    ASSERT_EQ(run(), 1);
    EXPECT_TRUE(boxes("テンプレートファイルに使えない行").empty());
    EXPECT_NE(program().find("G73Z-12.5 R5.0 Q2.0 P30 F140 L0"), std::string::npos) << program();
}

} // namespace
