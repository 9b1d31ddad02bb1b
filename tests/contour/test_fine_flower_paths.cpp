// Tool paths of flower outlines drawn in very short figures, a tool of 3 mm
// radius (0.5 and 4 mm on coarser outlines) inside and outside: the whole
// outline offset as one range (a selection gathers at most 19,999
// figures), the connection check, the distance
// guard, and the program written at the tool centre. At 40,000 and 80,000
// figures the arcs offset inside are a few micrometres long and cross the
// chords beside them twice within 0.01 mm; on coarser outlines an arc's
// circle crosses the next line a second time a few hundredths beyond the
// arc's end. The path must still keep the tool's distance from the outline
// everywhere the tool fits, and the program goes to the machine check with
// the drawn outline.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "contour/ContourNc.h"
#include "contour/MLineOffset.h"
#include "contour/NcData.h"
#include "contour/OffsetDistanceCheck.h"
#include "flower_outline.h"
#include "nc_fixture.h"
#include "nc_keep.h"
#include "offset_fixture.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

namespace {

struct Case {
    const char* name;
    int figures;
    double distance; // < 0 inside (left of the anticlockwise outline)
    flower::Shape shape = {};
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FineFlowerPath : public ::testing::TestWithParam<Case> {};

TEST_P(FineFlowerPath, KeepsTheToolRadiusAndIsWritten)
{
    platform::setMessageResponder(
        [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
    const Case& c = GetParam();
    const std::vector<ZUKEI> outline = flower::outline(c.figures, c.shape);
    offset_test::Table t(3 * c.figures + 100);
    for (const ZUKEI& z : outline)
        t.add(z);
    const int source = t.count;
    const int type = c.distance < 0.0 ? 1 : 2;
    CMLineOffset engine(c.distance, 0.01, type);
    const int laid = offset_test::layWholeTable(engine, t, c.distance);
    EXPECT_TRUE(OffsetKeepsDistance(t.f(), engine.LaidChains()));

    const int last = gs_OffsetCondens(t.f(), t.d(), t.s(), t.m(), laid, source + 1, laid);
    ASSERT_GT(last, source);
    // The path goes all the way round, not a stub of it that keeps its
    // distance: as long as the outline within a few per cent (a turn of
    // the tool radius is 2.7 % of it).
    double drawn = 0.0, path = 0.0;
    for (int k = 1; k <= source; ++k)
        drawn += ncw_NcLength(&t.figs[static_cast<size_t>(k)]);
    for (int k = source + 1; k <= last; ++k)
        path += ncw_NcLength(&t.figs[static_cast<size_t>(k)]);
    EXPECT_NEAR(path, drawn, 0.05 * drawn);
    engine.MLineOffsetAfterFlg(t.f(), source + 1, last);
    SystemData sd = nctest::millingSettings();
    sd.NcSystemData.toolRadius = std::fabs(c.distance);
    sd.NcSystemData.compensationType = 0;
    // Six decimals: the machine check allows 0.001 mm.
    sd.NcSystemData.aCode7 = 0;
    NCDATA writer;
    FillNcWriter(writer, sd, 0.0, 0.0);
    const std::string file = nctest::workFile(std::string("fine_flower_") + c.name + ".nc");
    std::remove(file.c_str());
    ASSERT_EQ(writer.MakeNcFile(file, t.f(), source + 1, last, 0), 1);
    // Inside the outline the part is around the path; outside it is the
    // outline's own inside.
    nckeep::keep(file, {outline,
                        type == 1 ? nckeep::Material::Outside : nckeep::Material::Inside,
                        std::fabs(c.distance)});
}

const flower::Shape kValley{50.0, 0.3, 10, std::numbers::pi / 10.0};
const flower::Shape kDeep{40.0, 0.6, 7, 0.3};

INSTANTIATE_TEST_SUITE_P(
    , FineFlowerPath,
    ::testing::Values(Case{"Inside10000", 10000, -3.0}, Case{"Outside10000", 10000, 3.0},
                      Case{"Inside40000", 40000, -3.0}, Case{"Outside40000", 40000, 3.0},
                      Case{"Inside80000", 80000, -3.0}, Case{"Outside80000", 80000, 3.0}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Coarser outlines, where an arc's circle crosses the line after it a
// second time within the judges' slack beyond the arc's end: the path
// must turn onto the line where the two meet.
INSTANTIATE_TEST_SUITE_P(
    SecondCrossings, FineFlowerPath,
    ::testing::Values(Case{"TipOutsideHalf2000", 2000, 0.5},
                      Case{"ValleyOutsideHalf2000", 2000, 0.5, kValley},
                      Case{"TipInside4_5000", 5000, -4.0},
                      Case{"ValleyInside4_5000", 5000, -4.0, kValley},
                      Case{"TipInside4_20000", 20000, -4.0},
                      Case{"ValleyInside4_20000", 20000, -4.0, kValley},
                      Case{"DeepInside3_2000", 2000, -3.0, kDeep},
                      Case{"DeepOutsideHalf20000", 20000, 0.5, kDeep}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A closed outline with its last figure left out, as a selection larger
// than the gathering limit gives: an open chain whose ends lie 0.01-0.02
// apart. Where the copies at its two ends cross (inside from a petal tip,
// outside from a valley) the ends beyond go, not the whole chain between
// them as a loop: the line compensation and the contour run both keep a
// path as long as the outline within a few per cent, not a stub of it.
TEST(CutOutline, IsTrimmedRoundNotToAStub)
{
    platform::setMessageResponder(
        [](const platform::MessageRequest& r) { return platform::defaultAnswer(r.buttons); });
    flower::Shape valley;
    valley.start = std::numbers::pi / valley.petals;
    for (const auto& [shape, distance] : {std::pair{flower::Shape{}, -3.0}, std::pair{valley, 3.0}}) {
        for (const int mode : {543, 544}) {
            std::vector<ZUKEI> outline = flower::outline(20000, shape);
            outline.pop_back();
            offset_test::Table t(3 * 20000 + 100);
            for (const ZUKEI& z : outline)
                t.add(z);
            const int source = t.count;
            const int side = distance < 0.0 ? 1 : 2;
            CMLineOffset engine(distance, 0.01, mode == 543 ? 0 : side);
            engine.SetMode(mode);
            engine.SetOffsetParams(1, 1.0, 90.0, 1, 1.0, 90.0, 0);
            const int n = mode == 543 ? engine.RunOffsetByMode(t.f(), t.d(), t.s(), t.m(), source,
                                                               distance, 0, 0, 10.0, 0.01, 543)
                                      : engine.RunOffsetByMode(t.f(), t.d(), t.s(), t.m(), source,
                                                               1.0, side, 0, 3.0, 0.01, 544);
            ASSERT_GT(n, 0);
            engine.CheckConnectAfterSetup(nullptr, t.f(), t.d(), t.s(), t.m(), source + n,
                                          source + 1, source + n, 0.01);
            double drawn = 0.0, path = 0.0;
            for (const ZUKEI& z : outline)
                drawn += ncw_NcLength(&z);
            for (int k = source + 1; k <= source + n; ++k)
                if (t.figs[static_cast<size_t>(k)].type > 0 && t.figs[static_cast<size_t>(k)].ltype != 0)
                    path += ncw_NcLength(&t.figs[static_cast<size_t>(k)]);
            EXPECT_NEAR(path, drawn, 0.05 * drawn) << "mode " << mode << ", distance " << distance;
        }
    }
}

} // namespace
