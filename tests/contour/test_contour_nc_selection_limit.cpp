// The contour NC command on a closed outline of more figures than a
// selection gathers (19,999): it says so once and goes on with the figures
// gathered, an open chain whose ends all but meet. Its path must still go
// round the part and keep the tool's distance from the whole outline, not
// shrink to the few copies at its two ends (whose start the leads then
// found cut away: the tool did not fit there).
#include <QDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <string>
#include <vector>

#include "contour/ContourNc.h"
#include "contour_dialog_test.h"
#include "flower_outline.h"
#include "nc_fixture.h"
#include "nc_keep.h"
#include "platform/messagebox.h"
#include "rs274_moves.h"

namespace {

struct LimitCase {
    const char* name;
    int side;        // 1 inside (left of the walk), 2 outside
    bool valley;     // the walk starts in a valley, else at a petal tip
    bool circle = false; // a circle of radius 40 in chords instead
    int figures = 20000;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

// The width and height of what the program's moves span as the control
// runs it: the ends of its moves in the plane, from a machine standing
// far from the work.
struct Span {
    double width = 0.0, height = 0.0;
};

Span spanOf(const std::vector<rs274::Move>& moves)
{
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
    for (const rs274::Move& m : moves) {
        if (m.kind != rs274::Move::Kind::Arc && m.from.x == m.to.x && m.from.y == m.to.y)
            continue;
        x1 = std::min(x1, m.to.x);
        x2 = std::max(x2, m.to.x);
        y1 = std::min(y1, m.to.y);
        y2 = std::max(y2, m.to.y);
    }
    return x2 < x1 ? Span{} : Span{x2 - x1, y2 - y1};
}

class SelectionLimitPath : public ContourDialogTest<LimitCase> {};

TEST_P(SelectionLimitPath, GoesRoundThePartAndKeepsTheToolRadius)
{
    const LimitCase& c = GetParam();
    SystemData& sd = settings();
    sd.NcSystemData.aCode9 = QDir::currentPath().toStdString() + "/";
    flower::Shape shape;
    if (c.valley)
        shape.start = std::numbers::pi / shape.petals;
    const std::vector<ZUKEI> outline =
        c.circle ? flower::chordCircle(c.figures, 40.0) : flower::outline(c.figures, shape);
    drawSelected(outline);
    nctest::fineOutlinePass(sd.NcSystemData);
    // Six decimals: figures this fine are shorter than the last of three.
    sd.NcSystemData.aCode7 = 0;
    std::vector<std::string> asked;
    const std::string file =
        goFromDialog(c.side, std::string("limit_") + c.name, [&](const platform::MessageRequest& r) {
            asked.push_back(r.text);
            return platform::defaultAnswer(r.buttons);
        });
    ASSERT_FALSE(file.empty());

    // Once, though the selection is gathered to be put in order and again
    // by the offset; not at all while it fits.
    EXPECT_EQ(std::count(asked.begin(), asked.end(),
                         "Although the number of selections exceeded maximum(20000), it "
                         "continues as it is."),
              c.figures > 19999 ? 1 : 0);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), "Profile NC data Creation end.");
    const std::string program = nctest::fileBytes(file);
    ASSERT_FALSE(program.empty());
    // Round the part: no more than the tool's diameter (and the lead)
    // narrower than the outline either way.
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
    for (const ZUKEI& z : outline) {
        // Every other figure of the flower is a chord: their ends lie on
        // the outline, an arc's centre need not.
        if (z.type != FigureKind::Line)
            continue;
        x1 = std::min({x1, z.sx, z.ex});
        x2 = std::max({x2, z.sx, z.ex});
        y1 = std::min({y1, z.sy, z.ey});
        y2 = std::max({y2, z.sy, z.ey});
    }
    // Measured against the whole outline, the figure left out included;
    // the writer joins short moves within 0.001 mm of the points it
    // leaves out.
    nckeep::keep(file, {outline, c.side == 1 ? nckeep::Material::Outside : nckeep::Material::Inside,
                        2.999});
    if (!rs274::available())
        GTEST_SKIP() << rs274::Missing;
    const rs274::Run run = rs274::runAsControl(program, {}, {{-1000.0, -1000.0, 0.0}, {}});
    ASSERT_TRUE(run.taken) << run.error;
    const Span span = spanOf(run.moves);
    EXPECT_GT(span.width, x2 - x1 - 8.0);
    EXPECT_GT(span.height, y2 - y1 - 8.0);
}

INSTANTIATE_TEST_SUITE_P(
    , SelectionLimitPath,
    ::testing::Values(LimitCase{"InsideFromATip", 1, false}, LimitCase{"OutsideFromAValley", 2, true},
                      LimitCase{"InsideFromAValley", 1, true}, LimitCase{"OutsideFromATip", 2, false},
                      LimitCase{"CircleInside", 1, false, true}, LimitCase{"CircleOutside", 2, false, true},
                      LimitCase{"CircleInsideAllGathered", 1, false, true, 19999}),
    [](const ::testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

} // namespace
