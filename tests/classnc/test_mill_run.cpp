// Milling elements in a whole class NC run: the run hands each of them to
// the milling output after its tool change.
#include <gtest/gtest.h>

#include "classnc/ClassElement.h"
#include "classnc_run_fixture.h"

namespace {

TEST_F(ClassNcRun, CounterboreIsMilledAfterItsToolChange)
{
    // A counterbore of 20 by the 12.04 mill (tool 160, kind 57), 5 deep in
    // passes of 3.
    ClassElement e(0.0, 101, 57, 2051, 20.0, 5.0, 30.0, 40.0, 0, 12.04, 3.0, 2.0, 2, 0.0, 0.0, 0, 0, 0, 0.0, 0.0,
                   0.0, 50.0, 0, 0, 0, 0, 0, 0.0, 0.0, 100, 100.0, 50.0, 0.0, 0.0, "ZAGURI");
    ZUKEI z{};
    e.MakeAttrText(&z);
    figures.push_back(z);

    ASSERT_EQ(run(), 1);
    const std::string nc = program();
    const std::size_t header = nc.find(dosBytes("\n(ZAGRI D20.00 MD12.04 LV0.00)\n(AR2 PK2.00 TY0 CZ2"));
    ASSERT_NE(header, std::string::npos) << nc;
    EXPECT_NE(nc.rfind("T160", header), std::string::npos);
    // Outer ring of radius 3.98 in each pass, then the retract.
    EXPECT_NE(nc.find(dosBytes("N0001(FIN)Z-5.0F50\n")), std::string::npos);
    EXPECT_NE(nc.find(dosBytes("G41D")), std::string::npos);
    EXPECT_NE(nc.find(dosBytes("G00Z100.0\n"), header), std::string::npos);
}

// A key slot 20 long by the 8 mm mill (tool 177, kind 66) beside a drill
// hole: one the mill cannot cut stops the run, naming it, and nothing is
// written; one 0.1 wider than the mill is milled.
struct KeySlotRun {
    const char* name;
    double SX;
    int result;
};

class ClassNcKeySlotRun : public ClassNcRun, public ::testing::WithParamInterface<KeySlotRun> {};

TEST_P(ClassNcKeySlotRun, AnElementTheMillCannotCutStopsTheRun)
{
    hole(1012, 5.1, 10.0, 0.0, 0.0);
    ClassElement e(0.0, 101, 66, 2053, 0.0, 4.0, 30.0, 40.0, 0, 8.0, 2.0, 1.5, 2, 0.0, 0.0, 0, 0, 0, 0.0, 0.0,
                   0.0, 50.0, 0, 0, 0, 0, 0, 0.0, 0.0, 100, GetParam().SX, 20.0, 0.0, 0.0, "KEY");
    ZUKEI z{};
    e.MakeAttrText(&z);
    figures.push_back(z);

    ASSERT_EQ(run(), GetParam().result);
    const std::vector<std::string> refused = boxes("加工できないミーリング要素があります");
    if (GetParam().result == 0) {
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0], "加工できないミーリング要素があります\n\n  コード 2053  クラス 101  X=30.000  Y=40.000\n\n"
                              "ＮＣデータは作成しません");
        EXPECT_EQ(boxes("処理を中止しました").size(), 1u);
        EXPECT_FALSE(QFile::exists(QString::fromStdString(ncFile())));
        EXPECT_FALSE(QFile::exists("tool.lst"));
    } else {
        EXPECT_TRUE(refused.empty());
        EXPECT_NE(program().find(dosBytes("(KEY SX")), std::string::npos);
        EXPECT_NE(program().find(dosBytes("G41D")), std::string::npos) << program();
    }
}

INSTANTIATE_TEST_SUITE_P(Widths, ClassNcKeySlotRun,
                         ::testing::Values(KeySlotRun{"TooNarrow", 8.05, 0}, KeySlotRun{"JustWideEnough", 8.1, 1}),
                         [](const ::testing::TestParamInfo<KeySlotRun>& info) { return std::string(info.param.name); });

} // namespace
