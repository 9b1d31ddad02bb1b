// The milling of single class elements: set-ups and header comments,
// approach, Z passes, bottom finishing, rings and retract, written by hand
// from the rules of each feature.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

#include "classnc/ClassElement.h"
#include "classnc/MachineTemplate.h"
#include "classnc/MillFeature.h"
#include "classnc/NcFile.h"
#include "classnc/ToolTypeNames.h"
#include "class_nc_keep.h"
#include "classnc_fixture.h"
#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "rs274_moves.h"

namespace {

// The fields of a milling element that the tests vary.
struct Mill {
    int code = MillCode::Counterbore;
    double D = 0.0, depth = 6.0, x = 50.0, y = 20.0, MD = 10.0, zPick = 3.0, PK = 4.0;
    int AR = 2;
    double AN = 0.0, LE = 50.0;
    int UP = 0, TY = 0, SRW = 0, FN = 0, TP = 0;
    double taperRate = 0.0, LV = 0.0;
    int FE = 100;
    double SX = 100.0, SY = 50.0;
    int cutAreaUp = 0;
    double height = 0.0;

    ZUKEI figure() const
    {
        ClassElement e(height, 101, 51, code, D, depth, x, y, 0, MD, zPick, PK, AR, 0.0, 0.0, 0, cutAreaUp, 0, 0.0,
                       AN, 0.0, LE, UP, TY, SRW, FN, TP, taperRate, LV, FE, SX, SY, 0.0, 0.0, "TEST");
        ZUKEI z{};
        e.MakeAttrText(&z);
        return z;
    }
};

class MillFeatureOutput : public ClassNcFiles {
protected:
    void SetUp() override
    {
        ClassNcFiles::SetUp();
        t.SetBaseOffset(0.0);
        t.SetTopHeight(0.0);
        t.SetHeightLevel(0.0);
        t.SetReferenceHeight(0.0);
    }
    // Whatever a test writes: every arc ends on its circle as rs274 runs it.
    void TearDown() override
    {
        EXPECT_EQ(arcFaults, std::vector<std::string>{});
        if (!rs274::available())
            GTEST_SKIP() << rs274::Missing;
    }

    // The element's milling as text, with "\n" line ends.
    // head: template lines written first, as a program writes them
    // before the element.
    // part: the drawn part the control's tool path is judged against.
    std::string write(const Mill& m, bool contour = false, const std::vector<std::string>& head = {},
                      const nckeep::Check& part = {})
    {
        const std::string file = path("mill.nc");
        {
            platform::TextFile out(file, platform::TextFile::Mode::Write);
            NcFile f(out);
            for (std::string line : head) {
                t.ExpandTemplateLine(line);
                f.writeText(line);
            }
            ClassElement record;
            result = MillFeatureMaker(contour).MakeMillFeature(nullptr, f, record, t, list, m.figure());
            f.flush();
            out.close();
        }
        const std::string text = unixText(file);
        // The element's milling as the run writes it between a tool change
        // and the end of the program.
        KeepClassProgramText(text + "M30\n", 1.0, part);
        if (rs274::available()) {
            const rs274::ArcsJudged judged = rs274::judgeArcs(text + "M30\n", {true, 1.0}, ArcJudgingMachine());
            arcs += judged.arcs;
            arcFaults.insert(arcFaults.end(), judged.faults.begin(), judged.faults.end());
        }
        return text;
    }

    MachineTemplate t;
    ToolTypeNames list;
    platform::RecordingResponder boxes;
    int result = 0;
    int arcs = 0;
    std::vector<std::string> arcFaults;
};

// Each fixture element cuts two Z passes of 3 (vertical descent, down
// cut) at (50, 20) unless the test says otherwise.
Mill counterbore()
{
    Mill m;
    m.D = 30.0;  // radial 10: rings at 6 and 10
    return m;
}

Mill pocket()
{
    Mill m;
    m.code = MillCode::Pocket;
    m.SX = 20.0;
    m.SY = 60.0;
    m.AR = 3;  // reduced to 2: rings at 1 and 5
    return m;
}

Mill keySlot()
{
    Mill m;
    m.code = MillCode::KeySlot;
    m.SX = 10.0;
    m.SY = 30.0;
    m.MD = 6.0;
    m.PK = 1.5;
    m.depth = 4.0;
    m.zPick = 2.0;
    return m;
}

Mill uSlot()
{
    Mill m;
    m.code = MillCode::USlot;
    m.D = 12.0;
    m.MD = 8.0;
    m.LE = 20.0;
    m.PK = 1.0;
    m.depth = 5.0;
    m.zPick = 2.5;
    m.UP = 1;  // up cut: G42 and G02
    return m;
}

Mill longHole()
{
    Mill m;
    m.code = MillCode::LongHole;
    m.SX = 12.0;
    m.SY = 40.0;
    m.MD = 8.0;
    m.PK = 1.0;
    m.depth = 4.0;
    m.zPick = 2.0;
    return m;
}

// The approach from the safe height to 0.3 above the height level.
const char* const Approach = "G00Z100.0\nX50.0 Y20.0\nZ4.0\n";

TEST_F(MillFeatureOutput, CounterboreTwoPasses)
{
    EXPECT_EQ(write(counterbore()),
              std::string("\n(ZAGRI D30.00 MD10.00 LV0.00)\n(AR2 PK4.00 TY0 CZ2 UP0 FN0 TP0 SRW0 FE100)\n") +
                  Approach +
                  "\nG1 Z0.3F200\n"
                  "(--  fini flg Off  --)\n"
                  "Z-3.0F50\n"
                  // inner ring of radius 6, back to the centre
                  "N1004Y26.0F100\nG3 J-6.0\nG1 Y20.0F500\n\n"
                  // outer ring of radius 10 on quarter arcs of radius 5
                  "N1003G41D11X55.0Y25.0F100\nG3 X50.0Y30.0I-5.0J0.0\nJ-10.0\nX45.0Y25.0I0.0J-5.0\n"
                  "G40G1 X50.0Y20.0F500\n\n"
                  "N0001(FIN)Z-6.0F50\n"
                  "N1002Y26.0F100\nG3 J-6.0\nG1 Y20.0F500\n\n"
                  "N1001G41D11X55.0Y25.0F100\nG3 X50.0Y30.0I-5.0J0.0\nJ-10.0\nX45.0Y25.0I0.0J-5.0\n"
                  "G40G1 X50.0Y20.0F500\n\n"
                  "G00Z100.0\n");
    EXPECT_EQ(result, 1);
}

TEST_F(MillFeatureOutput, PocketTwoPasses)
{
    const std::string rings = "Y0.0F100\n"
                              "N%1G01G41D11X51.0Y20.0\nG1 Y41.0\nX49.0\nY-1.0\nX51.0\n"
                              "N%2G01X55.0Y20.0\nY45.0\nX45.0\nY-5.0\nX55.0\n"
                              "Y20.0\nG40X50.0F200\n";
    auto numbered = [&](const char* a, const char* b) {
        std::string r = rings;
        r.replace(r.find("%1"), 2, a);
        r.replace(r.find("%2"), 2, b);
        return r;
    };
    EXPECT_EQ(write(pocket()),
              std::string("\n(POKET SX20.00 SY60.00  AN0.00 MD10.00 LV0.00)\n"
                          "(AR3 PK4.00 TY0 CZ2 UP0 FN0 TP0 SRW0 FE100)\n") +
                  Approach + "\nG1 Z0.3F200\n(--  fini flg Off  --)\nZ-3.0F50\n" + numbered("1004", "1003") +
                  "N0001(FIN)Z-6.0F50\n" + numbered("1002", "1001") + "G00Z100.0\n");
}

TEST_F(MillFeatureOutput, KeySlotTwoPassesBesideTheElementPoint)
{
    // Centred at x 45, 5 to the left of the element point; rings 0.5 and 2.
    const std::string rings = "G1 Y10.0\nG3 X45.5I0.5J0.0\nG1 Y30.0\nG3 X44.5I-0.5J0.0\n"
                              "N%2G01G41D11X43.0Y20.0\nG1 Y10.0\nG3 X47.0I2.0J0.0\nG1 Y30.0\nG3 X43.0I-2.0J0.0\n"
                              "G1 Y20.0\nG40X45.0F200\n";
    auto numbered = [&](const char* a, const char* b) {
        std::string r = std::string("N") + a + "G01G41D11X44.5F100\n" + rings;
        r.replace(r.find("%2"), 2, b);
        return r;
    };
    EXPECT_EQ(write(keySlot()),
              std::string("\n(KEY SX10.00 SY30.00  AN0.00 MD6.00 LV0.00)\n"
                          "(AR2 PK1.50 TY0 CZ2 UP0 FN0 TP0 SRW0 FE100)\n") +
                  Approach + "X45.0\nG1 Z0.3F200\n(--  fini flg Off  --)\nZ-2.0F50\n" +
                  numbered("1004", "1003") + "N0001(FIN)Z-4.0F50\n" + numbered("1002", "1001") +
                  "G00Z100.0\n");
}

TEST_F(MillFeatureOutput, USlotTwoPassesUpCut)
{
    // Legs of 20 toward +X, half circles of radius 1 and 2 run clockwise.
    auto rings = [](const char* a, const char* b) {
        return std::string("X70.0F100\n") + "N" + a + "G01G42D11Y19.0\nG1 X50.0\nG2 Y21.0I0.0J1.0\nG1 X70.0\n" +
               "N" + b + "G01G42D11Y18.0\nG1 X50.0\nG2 Y22.0I0.0J2.0\nG1 X70.0\n" + "G40Y20.0F200\nX50.0\n";
    };
    EXPECT_EQ(write(uSlot()),
              std::string("\n(U Mill LE20.00  AN0.00 MD8.00 LV0.00)\n"
                          "(AR2 PK1.00 TY0 CZ2 UP1 FN0 TP0 SRW0 FE100)\n") +
                  Approach + "\nG1 Z0.3F200\n(--  fini flg Off  --)\nZ-2.5F50\n" + rings("1004", "1003") +
                  "N0001(FIN)Z-5.0F50\n" + rings("1002", "1001") + "G00Z100.0\n");
}

TEST_F(MillFeatureOutput, LongHoleTwoPassesAlongX)
{
    // The angle 0 becomes 90: straight sides from x 36 to 64, ends about
    // (36, 20) and (64, 20).
    auto rings = [](const char* a, const char* b) {
        return std::string("N") + a + "G01G41D11Y21.0F100\nG1 X36.0\nG3 Y19.0I0.0J-1.0\nG1 X64.0\nG3 Y21.0I0.0J1.0\n" +
               "N" + b + "G01G41D11X50.0Y22.0\nG1 X36.0\nG3 Y18.0I0.0J-2.0\nG1 X64.0\nG3 Y22.0I0.0J2.0\n" +
               "G1 X50.0\nG40Y20.0F200\n";
    };
    EXPECT_EQ(write(longHole()),
              std::string("\n(PiasArc SX12.00 SY40.00  AN90.00 MD8.00 LV0.00)\n"
                          "(AR2 PK1.00 TY0 CZ2 UP0 FN0 TP0 SRW0 FE100)\n") +
                  Approach + "\nG1 Z0.3F200\n(--  fini flg Off  --)\nZ-2.0F50\n" + rings("1004", "1003") +
                  "N0001(FIN)Z-4.0F50\n" + rings("1002", "1001") + "G00Z100.0\n");
}

struct ArcCase {
    const char* name;
    Mill (*make)();
    double AN;
    int UP;
    int SRW;
    bool contour;
    bool incremental = false;
};

class MillArcs : public MillFeatureOutput, public ::testing::WithParamInterface<ArcCase> {};

TEST_P(MillArcs, EveryArcEndsOnItsCircle)
{
    Mill m = GetParam().make();
    m.x = 12.345;
    m.y = -7.5;
    m.AN = GetParam().AN;
    m.UP = GetParam().UP;
    m.SRW = GetParam().SRW;
    m.AR = 3;
    m.PK = 0.7;
    // The words as the built-in template prints them, three decimals: the
    // check is on what the control reads. An incremental program starts
    // from a written position.
    t.SetXPos(0.0);
    t.SetYPos(0.0);
    std::vector<std::string> head;
    if (GetParam().incremental)
        head = {"G90 G00 X%4.3<XPOS> Y%4.3<YPOS>", "G91"};
    write(m, GetParam().contour, head);
    if (rs274::available()) {
        EXPECT_GT(arcs, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Features, MillArcs,
    ::testing::Values(ArcCase{"CounterboreDown", counterbore, 0.0, 0, 0, false},
                      ArcCase{"CounterboreUpContour", counterbore, 0.0, 1, 0, true},
                      ArcCase{"CounterboreScrewUp", counterbore, 0.0, 0, 1, false},
                      ArcCase{"KeySlotTurned", keySlot, 33.0, 0, 0, false},
                      ArcCase{"KeySlotUpScrewUp", keySlot, -120.0, 1, 1, false},
                      ArcCase{"USlotTurned", uSlot, 47.5, 0, 0, false},
                      ArcCase{"USlotUpContour", uSlot, 200.0, 1, 0, true},
                      ArcCase{"LongHoleTurned", longHole, 15.0, 0, 0, false},
                      ArcCase{"LongHoleUp", longHole, 300.0, 1, 0, false},
                      ArcCase{"LongHoleScrewUp", longHole, 90.0, 0, 1, false},
                      ArcCase{"KeySlotIncremental", keySlot, 33.0, 0, 0, false, true},
                      ArcCase{"CounterboreIncremental", counterbore, 0.0, 1, 0, true, true},
                      ArcCase{"LongHoleIncremental", longHole, 15.0, 1, 0, false, true}),
    [](const ::testing::TestParamInfo<ArcCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// A milling code without a path of its own (V slot): approach, one plunge
// per pass, retract.
Mill plainFeature()
{
    Mill m;
    m.code = 2056;
    return m;
}

TEST_F(MillFeatureOutput, FinishingPassStopsShortThenPlungesToTheDepth)
{
    Mill m = plainFeature();
    m.depth = 10.0;
    m.zPick = 3.0;
    m.FN = 1;  // 4 passes and the finishing pass
    EXPECT_EQ(write(m), std::string(Approach) + "\nG1 Z0.3F200\nZ-3.0F50\nZ-6.0\nZ-9.0\n"
                                                "(--  fini flg On  --)\nZ-9.9\nN0001(FIN)Z-10.0\nG00Z100.0\n");
}

TEST_F(MillFeatureOutput, ElementOfDepthZeroGetsOnePass)
{
    Mill m = plainFeature();
    m.depth = 0.0;
    EXPECT_EQ(write(m), std::string(Approach) + "\nG1 Z0.3F200\nN0001(FIN)Z0.0F50\nG00Z100.0\n");
}

TEST_F(MillFeatureOutput, StepDescentBacksOffAfterEveryStep)
{
    Mill m = plainFeature();
    m.TY = 1;
    m.depth = 2.0;
    m.zPick = 2.0;
    // Steps of 0.8 from 0.2 above the level, each followed by 0.2 back.
    EXPECT_EQ(write(m), std::string(Approach) + "\nG1 Z0.3F200\nZ0.2F33\nZ0.4F200\nZ-0.6F33\nZ-0.4F200\n"
                                                "Z-1.4F33\nZ-1.2F200\nZ-2.0F50\nG00Z100.0\n");
}

TEST_F(MillFeatureOutput, ZigzagDescentAlongThePocketAxis)
{
    Mill m = pocket();
    m.TY = 2;
    m.depth = 3.0;
    m.AR = 1;
    // Strokes of 20 each way, 20 sin 3 degrees = 1.047 down per stroke.
    const std::string out = write(m);
    EXPECT_NE(out.find("(AR1 PK4.00 TY12 CZ1"), std::string::npos);
    EXPECT_NE(out.find("N0001(FIN)\nY0.0Z-0.847F111\nY40.0Z-1.893\nY0.0Z-2.94\nY40.0Z-3.0\n"), std::string::npos)
        << out;
}

TEST_F(MillFeatureOutput, ZigzagWithoutStrokeLengthStillReachesTheDepth)
{
    Mill m = longHole();
    m.SX = m.SY = 12.0;  // a round hole: no straight side to zigzag along
    m.TY = 2;
    m.depth = 3.0;
    m.zPick = 3.0;
    const std::string out = write(m);
    EXPECT_EQ(result, 1);
    EXPECT_NE(out.find("N0001(FIN)\nZ-3.0F100\n"), std::string::npos) << out;
}

TEST_F(MillFeatureOutput, ToolTooLargeForThePocketIsWrittenAsComments)
{
    Mill m = pocket();
    m.SX = 10.6;  // radial 0.3
    EXPECT_EQ(write(m), "(設定エラー !! )\n"
                        "(使用工具径が大きい　poket加工   size x =10.600000   size y= 60.000000  工具径　=　10.00)\n"
                        "\n(POKET SX10.60 SY60.00  AN0.00 MD10.00 LV0.00)\n"
                        "(AR3 PK4.00 TY0 CZ2 UP0 FN0 TP0 SRW0 FE100)\n");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"設定エラー !! \n\n使用工具径が大きい　poket加工   size x "
                                                      "=10.600000   size y= 60.000000  工具径　=　10.00"});
}

TEST_F(MillFeatureOutput, ZeroMillDiameterStopsTheElement)
{
    Mill m = keySlot();
    m.MD = 0.0;
    EXPECT_EQ(write(m), "(設定エラー !! )\n(使用工具径が０です　工具径　=　0.00)\n");
    EXPECT_EQ(result, -1);
    EXPECT_EQ(boxes.texts().size(), 1u);
}

struct StockCase {
    const char* name;
    double LV;
    int result;
};

class MillStock : public MillFeatureOutput, public ::testing::WithParamInterface<StockCase> {};

TEST_P(MillStock, StockLeftOnTheWallWithinTen)
{
    Mill m = uSlot();
    m.D = 40.0;
    m.LV = GetParam().LV;
    const std::string out = write(m);
    EXPECT_EQ(result, GetParam().result);
    EXPECT_EQ(out.find("(　削り残し量") != std::string::npos, GetParam().result == -1) << out;
    EXPECT_EQ(out.find("G00Z100.0") != std::string::npos, GetParam().result == 1);
}

INSTANTIATE_TEST_SUITE_P(Limits, MillStock,
                         ::testing::Values(StockCase{"Ten", 10.0, 1}, StockCase{"MinusTen", -10.0, 1},
                                           StockCase{"AboveTen", 10.01, -1}, StockCase{"BelowMinusTen", -10.01, -1}),
                         [](const ::testing::TestParamInfo<StockCase>& info) { return std::string(info.param.name); });

TEST_F(MillFeatureOutput, FluteShorterThanTheDepthRefusesTheElement)
{
    list.SetCurrentSL(5.0);
    Mill m = keySlot();
    m.depth = 6.0;
    const std::string out = write(m);
    EXPECT_EQ(result, -1);
    EXPECT_EQ(out, "(設定エラー !! )\n(使用工具径の刃長が短い　加工深さ　= 6.00  工具刃長　=　5.00)\n");
}

// The cut at the bottom as the control runs the program of the element's
// milling (as the run writes it between a tool change and the end of the
// program): its cutting moves at the lowest level.
std::vector<rs274::Segment> bottomCut(const std::string& program)
{
    std::string error;
    const std::vector<rs274::Segment> cut = rs274::lowestCut(program + "M30\n", 1.0, error);
    EXPECT_FALSE(cut.empty()) << error;
    return cut;
}

double distanceToPath(const std::vector<rs274::Segment>& path, double px, double py)
{
    double best = 1e9;
    for (const rs274::Segment& s : path) {
        const double ax = s.a.x, ay = s.a.y, bx = s.b.x, by = s.b.y;
        const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
        const double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(ax + t * dx - px, ay + t * dy - py));
    }
    return best;
}

struct NotchCase {
    const char* name;
    double SX, SY, MD, PK;
    int AR;
};

class HeelGuideNotch : public MillFeatureOutput, public ::testing::WithParamInterface<NotchCase> {};

// The notch, SX deep from the element point along +X and SY wide, open at
// x + SX: in the bottom pass the tool reaches every point of it that a
// round tool can reach, and never the walls.
TEST_P(HeelGuideNotch, IsClearedWholeAndTheWallsStand)
{
    const NotchCase& c = GetParam();
    Mill m;
    m.code = MillCode::HeelGuide;
    m.SX = c.SX;
    m.SY = c.SY;
    m.MD = c.MD;
    m.PK = c.PK;
    m.AR = c.AR;
    m.depth = 3.0;  // one pass
    if (!rs274::available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    const std::vector<rs274::Segment> path = bottomCut(write(m));
    ASSERT_GT(path.size(), 2u);
    const double R = c.MD / 2.0, x0 = m.x, y0 = m.y, wall = c.SY / 2.0 - R;
    for (const rs274::Segment& s : path)
        for (const rs274::Point& p : {s.a, s.b}) {
            EXPECT_GE(p.x, x0 + R - 0.001);
            EXPECT_LE(std::abs(p.y - y0), wall + 0.001);
        }
    int uncut = 0;
    for (double px = x0; px <= x0 + c.SX; px += 0.25) {
        for (double py = y0 - c.SY / 2.0; py <= y0 + c.SY / 2.0; py += 0.25) {
            // The corners a round tool cannot reach stay.
            const double ox = std::max(0.0, x0 + R - px);
            const double oy = std::max(0.0, std::abs(py - y0) - wall);
            if (std::hypot(ox, oy) > R)
                continue;
            if (distanceToPath(path, px, py) > R + 0.001)
                ++uncut;
        }
    }
    EXPECT_EQ(uncut, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, HeelGuideNotch,
                         ::testing::Values(NotchCase{"WiderThanDeep", 20.0, 30.0, 10.0, 4.0, 3},
                                           NotchCase{"WideWithSmallPitch", 16.0, 40.0, 8.0, 3.0, 4},
                                           NotchCase{"DeeperThanWide", 30.0, 20.0, 10.0, 4.0, 3},
                                           // 0.15 wider than the mill: a radial step of 0.075
                                           NotchCase{"JustWiderThanTheMill", 20.0, 10.15, 10.0, 4.0, 3}),
                         [](const ::testing::TestParamInfo<NotchCase>& info) { return std::string(info.param.name); });

TEST_F(MillFeatureOutput, PunchStopperHalfCircleAndFlatSide)
{
    Mill m;
    m.code = MillCode::PunchStopper;
    m.D = 16.0;
    m.MD = 8.0;  // radial 4
    m.LE = 3.0;
    m.AR = 1;
    m.depth = 3.0;
    const std::string out = write(m);
    EXPECT_NE(out.find("(PUNCH STOPPR D16.00  AN0.00 LE3.00 MD8.00 LV0.00)\n"), std::string::npos);
    // Radius 7 on the -X side, the flat side at x 54 from y 13 to 27.
    EXPECT_NE(out.find("N1001G01G41D11Y27.0F100\nG3 Y13.0I0.0J-7.0\nG1 X54.0\nY27.0\nX50.0\nG40Y20.0F200\n"),
              std::string::npos)
        << out;
}

TEST_F(MillFeatureOutput, RaisedRegionLiftsTheLevelsForTheElementOnly)
{
    Mill m = plainFeature();
    m.cutAreaUp = 1;
    m.height = 2.0;  // levels at 2 + 6 while it is cut
    const std::string out = write(m);
    EXPECT_NE(out.find("Z12.0\n\nG1 Z8.3F200\n"), std::string::npos) << out;
    EXPECT_DOUBLE_EQ(t.GetHeightLevel(), 0.0);
    EXPECT_DOUBLE_EQ(t.GetReferenceHeight(), 4.0);

    // A refused element gives the levels back as well.
    Mill refused = pocket();
    refused.SX = 10.6;  // the mill is too large
    refused.cutAreaUp = 1;
    refused.height = 2.0;
    write(refused);
    EXPECT_EQ(result, -1);
    EXPECT_DOUBLE_EQ(t.GetHeightLevel(), 0.0);
    EXPECT_DOUBLE_EQ(t.GetReferenceHeight(), 4.0);
}

// The half circles of the slots as the control takes them: each about
// one of the two end centres, as near as words of a thousandth can put it
// (start and offsets rounded, and the end kept on the circle).
struct SlotCase {
    const char* name;
    Mill (*make)();
    double AN;
    int UP;
};

class SlotEnds : public MillFeatureOutput, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotEnds, HalfCirclesAreCutAboutTheEndCentres)
{
    Mill m = GetParam().make();
    m.x = 12.345;
    m.y = -7.5;
    m.AN = GetParam().AN;
    m.UP = GetParam().UP;
    const bool key = m.code == MillCode::KeySlot;
    // The slot's axis and its centre: the long hole's runs across the
    // angle, the key slot's lies SX/2 to the left of the element point.
    const double axis = (m.AN + (key ? 0.0 : 90.0)) * M_PI / 180.0;
    const double turn = m.AN * M_PI / 180.0;
    const double mx = m.x - (key ? m.SX / 2.0 * std::cos(turn) : 0.0);
    const double my = m.y - (key ? m.SX / 2.0 * std::sin(turn) : 0.0);
    const double half = (m.SY - m.SX) / 2.0;
    const double ends[2][2] = {{mx - half * std::sin(axis), my + half * std::cos(axis)},
                               {mx + half * std::sin(axis), my - half * std::cos(axis)}};
    const std::string program = write(m) + "M30\n";
    if (!rs274::available())
        GTEST_SKIP() << rs274::Missing;
    const rs274::Run run = rs274::runAsControl(program, {true, 1.0}, ArcJudgingMachine());
    ASSERT_TRUE(run.taken) << run.error;
    ASSERT_GT(arcs, 0) << program;
    for (const rs274::Move& a : run.moves) {
        if (a.kind != rs274::Move::Kind::Arc)
            continue;
        const std::string where = "the arc from (" + std::to_string(a.from.x) + ", " + std::to_string(a.from.y) +
                                  ") about (" + std::to_string(a.cx) + ", " + std::to_string(a.cy) + ")";
        const int end = std::hypot(a.cx - ends[0][0], a.cy - ends[0][1]) <
                                std::hypot(a.cx - ends[1][0], a.cy - ends[1][1])
                            ? 0
                            : 1;
        const double off = std::hypot(a.cx - ends[end][0], a.cy - ends[end][1]);
        EXPECT_LE(off, 0.002) << where;
        // Every step off the end centre moves the cut: of the offsets in
        // thousandths that keep the printed end within 0.001 of the circle,
        // the one nearest the exact centre.
        double best = 1e9;
        const double i0 = ends[end][0] - a.from.x, j0 = ends[end][1] - a.from.y;
        for (int di = -6; di <= 6; ++di) {
            for (int dj = -6; dj <= 6; ++dj) {
                const double i = std::round(i0 * 1000.0 + di) / 1000.0, j = std::round(j0 * 1000.0 + dj) / 1000.0;
                const double miss =
                    std::abs(std::hypot(a.to.x - a.from.x - i, a.to.y - a.from.y - j) - std::hypot(i, j));
                if (miss <= 0.001 - 1e-9)
                    best = std::min(best, std::hypot(i - i0, j - j0));
            }
        }
        EXPECT_LE(off, best + 1e-9) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Slots, SlotEnds,
                         ::testing::Values(SlotCase{"LongHole", longHole, 15.0, 0},
                                           SlotCase{"LongHoleUp", longHole, 0.0, 1},
                                           SlotCase{"LongHoleTurned", longHole, 71.3, 0},
                                           SlotCase{"KeySlot", keySlot, 33.0, 0},
                                           SlotCase{"KeySlotUp", keySlot, 0.0, 1},
                                           SlotCase{"KeySlotTurned", keySlot, 117.7, 0},
                                           SlotCase{"KeySlotSteep", keySlot, 251.9, 1}),
                         [](const ::testing::TestParamInfo<SlotCase>& info) { return std::string(info.param.name); });

} // namespace

namespace {

// The slot as drawn: two straight sides and two half circles about
// (cx, cy ± half), radius w.
nckeep::Check slotPart(double cx, double cy, double half, double w, double clearance)
{
    nckeep::Check part;
    part.material = nckeep::Material::Outside;
    part.clearance = clearance;
    auto line = [&](double sx, double sy, double ex, double ey) {
        ZUKEI z{};
        z.type = FigureKind::Line;
        z.sx = sx;
        z.sy = sy;
        z.ex = ex;
        z.ey = ey;
        part.outline.push_back(z);
    };
    auto arc = [&](double y, double sa) {
        ZUKEI z{};
        z.type = FigureKind::Arc;
        z.sx = cx;
        z.sy = y;
        z.r = w;
        z.sa = sa;
        z.ea = sa + 180.0;
        part.outline.push_back(z);
    };
    line(cx + w, cy - half, cx + w, cy + half);
    arc(cy + half, 0.0);
    line(cx - w, cy + half, cx - w, cy - half);
    arc(cy - half, 180.0);
    return part;
}

struct KeyWidth {
    const char* name;
    double SX;
    bool milled;
};

class KeySlotByAnEightMill : public MillFeatureOutput, public ::testing::WithParamInterface<KeyWidth> {};

// A key slot 20 long by an 8 mm mill: wider than the mill by 0.1 (a radial
// step of 0.05, the least the key slot takes) or more, it is cleared whole
// in the bottom pass and its walls stand, also on the control; narrower,
// it is refused.
TEST_P(KeySlotByAnEightMill, IsClearedWholeOrRefused)
{
    Mill m = keySlot();
    m.SX = GetParam().SX;
    m.SY = 20.0;
    m.MD = 8.0;
    const double R = 4.0, w = m.SX / 2.0, half = (m.SY - m.SX) / 2.0;
    const double cx = m.x - w, cy = m.y;  // the slot lies SX/2 left of the element point
    const std::string out = write(m, false, {}, slotPart(cx, cy, half, w, R));
    if (!GetParam().milled) {
        EXPECT_EQ(result, -1);
        EXPECT_NE(out.find("(使用工具径が大きい　Key加工"), std::string::npos) << out;
        return;
    }
    EXPECT_EQ(result, 1) << out;
    if (!rs274::available())
        GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
    const std::vector<rs274::Segment> path = bottomCut(out);
    ASSERT_GT(path.size(), 2u) << out;
    // From the axis of the slot: how far a point lies.
    auto fromAxis = [&](double px, double py) { return std::hypot(px - cx, std::max(0.0, std::abs(py - cy) - half)); };
    for (const rs274::Segment& s : path)
        for (const rs274::Point& p : {s.a, s.b})
            EXPECT_LE(fromAxis(p.x, p.y), w - R + 0.001) << p.x << " " << p.y << "\n" << out;
    int uncut = 0;
    for (double py = cy - half - w; py <= cy + half + w; py += 0.1)
        for (double px = cx - w; px <= cx + w; px += 0.05)
            if (fromAxis(px, py) <= w && distanceToPath(path, px, py) > R + 0.001)
                ++uncut;
    EXPECT_EQ(uncut, 0) << out;
}

INSTANTIATE_TEST_SUITE_P(Widths, KeySlotByAnEightMill,
                         ::testing::Values(KeyWidth{"W8_05", 8.05, false}, KeyWidth{"W8_1", 8.1, true},
                                           KeyWidth{"W8_15", 8.15, true}, KeyWidth{"W8_2", 8.2, true},
                                           KeyWidth{"W8_3", 8.3, true}),
                         [](const ::testing::TestParamInfo<KeyWidth>& info) { return std::string(info.param.name); });

} // namespace
