// Milling elements as a control cuts them: each program runs through
// LinuxCNC's rs274, and its tool-centre path is held to the drawn element:
// never past the wall, the wall and the floor reached (tests/classnc/mill_cut_judge.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "classnc/ClassElement.h"
#include "classnc/MachineTemplate.h"
#include "classnc/MillFeature.h"
#include "classnc/NcFile.h"
#include "classnc/ToolTypeNames.h"
#include "class_nc_keep.h"
#include "classnc_fixture.h"
#include "mill_cut_judge.h"
#include "platform/messagebox.h"
#include "platform/textfile.h"

namespace {

// A milling element 5 deep in passes of 2.5 at (50, 20), vertical
// descent, down cut, no stock left on the wall.
struct Element {
    int code = MillCode::Counterbore;
    double D = 0.0, SX = 0.0, SY = 0.0, LE = 0.0, MD = 10.0, AN = 0.0, PK = 3.0;
    int AR = 2, FN = 0;
    double x = 50.0, y = 20.0, depth = 5.0, zPick = 2.5;

    ZUKEI figure() const
    {
        ClassElement e(0.0, 101, 51, code, D, depth, x, y, 0, MD, zPick, PK, AR, 0.0, 0.0, 0, 0, 0, 0.0, AN, 0.0,
                       LE, 0, 0, 0, FN, 0, 0.0, 0.0, 100, SX, SY, 0.0, 0.0, "TEST");
        ZUKEI z{};
        e.MakeAttrText(&z);
        return z;
    }

    // The element as drawn.
    millcut::Region region() const
    {
        using millcut::Pt;
        const Pt c{x, y};
        const double w = std::min(SX, SY) / 2.0, half = std::abs(SY - SX) / 2.0;
        auto along = [](Pt from, double degrees, double d) {
            const double a = degrees * M_PI / 180.0;
            return Pt{from.x + d * std::cos(a), from.y + d * std::sin(a)};
        };
        switch (code) {
        case MillCode::Counterbore:
            return millcut::slot(c, c, D / 2.0);
        case MillCode::KeySlot: {
            // Beside the element point, its axis along the turned local Y.
            const Pt m = along(c, AN + 180.0, w);
            return millcut::slot(along(m, AN + 90.0, half), along(m, AN - 90.0, half), w);
        }
        case MillCode::LongHole:
            return millcut::slot(along(c, AN, half), along(c, AN + 180.0, half), w);
        case MillCode::USlot:
            return millcut::slot(c, along(c, AN, LE), D / 2.0, true);
        default:  // pocket
            return millcut::rectangle(c, w, std::max(SX, SY) / 2.0, AN + (SX > SY ? 90.0 : 0.0));
        }
    }
};

class MillWalls : public ClassNcFiles {
protected:
    void SetUp() override
    {
        ClassNcFiles::SetUp();
        t.SetBaseOffset(0.0);
        t.SetTopHeight(0.0);
        t.SetHeightLevel(0.0);
        t.SetReferenceHeight(0.0);
    }

    // The element's milling as it stands between a tool change and the
    // end of the program, with "\n" line ends.
    std::string write(const Element& e)
    {
        const std::string file = path("mill.nc");
        {
            platform::TextFile out(file, platform::TextFile::Mode::Write);
            NcFile f(out);
            ClassElement record;
            result = MillFeatureMaker(false).MakeMillFeature(nullptr, f, record, t, list, e.figure());
            f.flush();
            out.close();
        }
        const std::string text = unixText(file) + "M30\n";
        KeepClassProgramText(text, 1.0);
        return text;
    }

    // The cut judged against the drawn element. With bottom finishing the
    // pass before the last stops short of the floor by the last-pass leave,
    // and the finishing pass keeps its allowance off the wall where the
    // radial is wider than that allowance.
    void expectCutWhole(const Element& e)
    {
        if (!rs274::available())
            GTEST_SKIP() << "rs274 (linuxcnc-uspace) is not installed";
        const std::string program = write(e);
        ASSERT_EQ(result, 1) << program;
        const double R = e.MD / 2.0;
        const double width = e.code == MillCode::Counterbore || e.code == MillCode::USlot ? e.D : std::min(e.SX, e.SY);
        const double radial = (width - e.MD) / 2.0;
        const double leave = e.FN == 1 ? t.GetLastPassLeave() : 0.0;
        const double band = e.FN == 1 && radial > t.GetFinishAllowance() + 0.01 ? t.GetFinishAllowance() : 0.0;
        const millcut::Judgement j = millcut::judge(program, e.region(), R, e.depth, e.depth - leave, band);
        ASSERT_TRUE(j.ran) << j.error;
        EXPECT_NEAR(j.deepest, -e.depth, 1e-4) << program;
        EXPECT_LE(j.pastWall, 0.002) << program;
        EXPECT_EQ(j.wallUncut, 0) << j.firstUncut << "\n" << program;
        EXPECT_EQ(j.floorUncut, 0) << j.firstUncut << "\n" << program;
    }

    MachineTemplate t;
    ToolTypeNames list;
    platform::RecordingResponder boxes;
    int result = 0;
};

struct WallCase {
    const char* name;
    Element element;
};

void PrintTo(const WallCase& c, std::ostream* out) { *out << c.name; }

class CutWhole : public MillWalls, public ::testing::WithParamInterface<WallCase> {};

TEST_P(CutWhole, NeverPastTheWallWithWallAndFloorReached) { expectCutWhole(GetParam().element); }

// Key slots 20 long whose radial (half the width less half the mill) lies
// at or below the finishing allowance of 0.2, with bottom finishing,
// beside those without it and those with a radial of 0.25 and 0.5.
INSTANTIATE_TEST_SUITE_P(
    SmallRadials, CutWhole,
    ::testing::Values(
        WallCase{"KeySlot8_1Finished", {.code = MillCode::KeySlot, .SX = 8.1, .SY = 20.0, .MD = 8.0, .FN = 1}},
        WallCase{"KeySlot8_3Finished", {.code = MillCode::KeySlot, .SX = 8.3, .SY = 20.0, .MD = 8.0, .FN = 1}},
        WallCase{"KeySlot8_4Finished", {.code = MillCode::KeySlot, .SX = 8.4, .SY = 20.0, .MD = 8.0, .FN = 1}},
        WallCase{"KeySlot10_2At37Finished",
                 {.code = MillCode::KeySlot, .SX = 10.2, .SY = 25.0, .MD = 10.0, .AN = 37.0, .FN = 1}},
        WallCase{"KeySlot6_1At90Finished",
                 {.code = MillCode::KeySlot, .SX = 6.1, .SY = 20.0, .MD = 6.0, .AN = 90.0, .FN = 1}},
        WallCase{"KeySlot8_1", {.code = MillCode::KeySlot, .SX = 8.1, .SY = 20.0, .MD = 8.0}},
        WallCase{"KeySlot8_5Finished", {.code = MillCode::KeySlot, .SX = 8.5, .SY = 20.0, .MD = 8.0, .FN = 1}},
        WallCase{"KeySlot9Finished", {.code = MillCode::KeySlot, .SX = 9.0, .SY = 20.0, .MD = 8.0, .FN = 1}},
        // Counterbores by a 10 mm mill (and one by a 6 mm mill) a few
        // hundredths to a few tenths wider than the mill.
        WallCase{"Counterbore10_4Finished", {.D = 10.4, .FN = 1}},
        WallCase{"Counterbore10_3Finished", {.D = 10.3, .FN = 1}},
        WallCase{"Counterbore10_05", {.D = 10.05}},
        WallCase{"Counterbore10_1", {.D = 10.1}},
        WallCase{"Counterbore10_19", {.D = 10.19}},
        WallCase{"Counterbore6_14", {.D = 6.14, .MD = 6.0}},
        WallCase{"Counterbore10", {.D = 10.0}},
        WallCase{"Counterbore10_5", {.D = 10.5}},
        WallCase{"Counterbore11", {.D = 11.0}},
        WallCase{"Counterbore11Finished", {.D = 11.0, .FN = 1}}),
    [](const ::testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

// Large elements by a 10 mm mill with 2 rings at a pitch of 3: the rings
// alone stop far short of the middle; beside them elements whose rings
// reach it.
INSTANTIATE_TEST_SUITE_P(
    RingCounts, CutWhole,
    ::testing::Values(
        WallCase{"Counterbore40", {.D = 40.0}},
        WallCase{"Pocket40x60", {.code = MillCode::Pocket, .SX = 40.0, .SY = 60.0}},
        WallCase{"Pocket60x40At20", {.code = MillCode::Pocket, .SX = 60.0, .SY = 40.0, .AN = 20.0}},
        WallCase{"LongHole40x80", {.code = MillCode::LongHole, .SX = 40.0, .SY = 80.0}},
        WallCase{"KeySlot40x80", {.code = MillCode::KeySlot, .SX = 40.0, .SY = 80.0, .AN = 30.0}},
        WallCase{"USlot40", {.code = MillCode::USlot, .D = 40.0, .LE = 30.0}},
        WallCase{"Counterbore40SixRings", {.D = 40.0, .AR = 6}},
        WallCase{"Counterbore20", {.D = 20.0}},
        WallCase{"Pocket20x40", {.code = MillCode::Pocket, .SX = 20.0, .SY = 40.0, .PK = 4.0, .AR = 3}}),
    [](const ::testing::TestParamInfo<WallCase>& info) { return std::string(info.param.name); });

// Rings are added up to the count the element's ring column can hold:
// a middle that needs more is refused, naming the count; beside it the
// same counterbore at a pitch that a hundred rings clear.
TEST_F(MillWalls, AMiddleNoRingCountClearsIsRefused)
{
    const std::string program = write({.D = 2100.0, .PK = 0.01});
    EXPECT_EQ(result, -1);
    EXPECT_NE(program.find("(中央を削り残さないリング数が 103501 になります（ピック量 PK0.01）)"), std::string::npos)
        << program.substr(0, 400);
    EXPECT_EQ(program.find("G41"), std::string::npos) << program.substr(0, 400);
}

TEST_F(MillWalls, AMiddleAFewHundredRingsClearIsCut) { expectCutWhole({.D = 2100.0, .PK = 9.0, .AR = 120}); }

// A counterbore smaller than its mill, by a tenth or by less, is refused:
// the mill would plunge into its wall. One of the mill's own size is cut
// by the plunge.
struct TooSmall {
    const char* name;
    double D, MD;
    bool refused;
};

void PrintTo(const TooSmall& c, std::ostream* out) { *out << c.name; }

class CounterboreBelowTheMill : public MillWalls, public ::testing::WithParamInterface<TooSmall> {};

TEST_P(CounterboreBelowTheMill, IsRefusedOrCutByThePlunge)
{
    const Element e{.D = GetParam().D, .MD = GetParam().MD};
    if (!GetParam().refused) {
        expectCutWhole(e);
        return;
    }
    const std::string program = write(e);
    EXPECT_EQ(result, -1) << program;
    const std::vector<std::string> shown = boxes.texts();
    EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                            [](const std::string& s) { return s.find("使用工具径が大きい　ザグリ径") != std::string::npos; }),
              1);
    EXPECT_EQ(program.find("G41"), std::string::npos) << program;
}

INSTANTIATE_TEST_SUITE_P(Sizes, CounterboreBelowTheMill,
                         ::testing::Values(TooSmall{"D9_9By10", 9.9, 10.0, true}, TooSmall{"D7_9By8", 7.9, 8.0, true},
                                           TooSmall{"D9_92By10", 9.92, 10.0, true},
                                           TooSmall{"D9_999By10", 9.999, 10.0, true},
                                           TooSmall{"D10By10", 10.0, 10.0, false},
                                           TooSmall{"D8By8", 8.0, 8.0, false}),
                         [](const ::testing::TestParamInfo<TooSmall>& info) { return std::string(info.param.name); });

} // namespace
