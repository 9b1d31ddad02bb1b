// Corner figures of the rectangle: the side test, relief arcs centred on
// the corners and along the long sides, the oblong's half circles and the
// centre lines, on exact rectangles and through the real rectangle command.
#include <cmath>
#include <vector>

#include "core/CommandIds.h"
#include "edit/RectangleCorners.h"
#include "view/ViewState.h"
#include "edit_fixture.h"

namespace {

// The four sides A -> C -> B -> D -> A of a clockwise rectangle, after
// `before` figures, in a table with room for the corner figures.
struct RectangleTable {
    // Figures are numbered from 1, so slot 0 stays empty. The sides take 1 to 4 and the largest
    // kind tested adds six more, up to slot 10. The four tables share one index and must have the
    // same length.
    std::vector<ZUKEI> figures = std::vector<ZUKEI>(20);
    std::vector<int> displayed = std::vector<int>(20, 0);
    std::vector<int> selected = std::vector<int>(20, 0);
    std::vector<int> masked = std::vector<int>(20, 0);
    int n = 4;

    // Side i + 1 runs from corner i to the next one, and the modulo leads the fourth side back to
    // the first corner. Layer 3 is set on the sides so that a test can see whether the new figures
    // take it over.
    explicit RectangleTable(const double (&corners)[4][2])
    {
        for (int i = 0; i < 4; ++i) {
            const auto& p = corners[i];
            const auto& q = corners[(i + 1) % 4];
            gs_SetDxfLine_line(&figures[i + 1], p[0], p[1], q[0], q[1]);
            figures[i + 1].layer = 3;
        }
    }
    // Draws into a small offscreen image and returns the number of figures added. The tests then
    // look for them from slot n + 1 = 5 on.
    int corners(int kind, double size, double overshoot)
    {
        QImage image(64, 64, QImage::Format_RGB32);
        platform::DrawContext dc(image);
        return SetRectangleCorners(&dc, figures.data(), displayed.data(), selected.data(),
                                   masked.data(), n, size, overshoot, 0, kind);
    }
};

// Clockwise with y pointing up: up the left side, along the top, down the right side and back
// along the bottom.
const double Square[4][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};

// The point of arc z at angle a.
void arcPoint(const ZUKEI& z, double a, double* x, double* y)
{
    // The angles of an arc are in degrees, while cos and sin take radians.
    const double t = a * 3.14159265358979323846 / 180.0;
    *x = z.sx + z.r * std::cos(t);
    *y = z.sy + z.r * std::sin(t);
}

TEST(RectangleSideTest, TellsTheRightSideAndTheLineFromTheLeft)
{
    // Seen along the line from (0, 0) to (10, 0), the point (5, -3) is on the right and (5, 3) on
    // the left. A point on the line itself counts as the right side.
    EXPECT_TRUE(IsPointOnOffsetSide(0, 0, 10, 0, 5, -3));
    EXPECT_TRUE(IsPointOnOffsetSide(0, 0, 10, 0, 5, 0));
    EXPECT_FALSE(IsPointOnOffsetSide(0, 0, 10, 0, 5, 3));
}

TEST(RectangleCornersTest, CentredReliefArcsPassBeyondTheCorners)
{
    RectangleTable t(Square);
    // Six figures are four arcs in slots 5 to 8 and two centre lines in 9 and 10.
    ASSERT_EQ(t.corners(1, 5, 0.5), 6);
    // The first corner is (0, 0), between the fourth side and the first.
    const ZUKEI& arc = t.figures[5];
    EXPECT_EQ(arc.type, FigureKind::Arc);
    // The lowest bit of flag3 marks a corner arc, whose ex and ey then hold the corner it belongs
    // to.
    EXPECT_EQ(arc.flag3 & 1u, 1u);
    EXPECT_NEAR(arc.ex, 0, 1e-9);
    EXPECT_NEAR(arc.ey, 0, 1e-9);
    double x = 0, y = 0;
    arcPoint(arc, arc.sa, &x, &y);
    // The arc may start on either side of the corner: at (0, 5) when x is near 0, otherwise at x =
    // 5. Both lie the size, 5, away from the corner.
    const bool fromSide = std::fabs(x) < 1e-6 ? std::fabs(y - 5) < 1e-6 : std::fabs(x - 5) < 1e-6;
    EXPECT_TRUE(fromSide);
    // Through the point 0.5 beyond the corner on the bisector.
    const double q = -0.5 / std::sqrt(2.0);
    // q is about -0.354 in both x and y, which is 0.5 from the corner. The circle through that
    // point, (5, 0) and (0, 5) has its centre near (2.168, 2.168) and a radius near 3.567.
    EXPECT_NEAR(std::hypot(q - arc.sx, q - arc.sy), arc.r, 1e-6);
    double mid = (arc.sa + arc.ea) / 2;
    // An arc that runs through 0 degrees has its end angle below its start, and the plain mean
    // then points away from it. From 300 to 60 the mean is 180, and adding 180 gives the true
    // middle at 360.
    if (arc.ea < arc.sa)
        mid += 180;
    arcPoint(arc, mid, &x, &y);
    EXPECT_LT(x, 0.0);
    EXPECT_LT(y, 0.0);
    EXPECT_EQ(t.figures[5].layer, 3);
    EXPECT_EQ(t.displayed[5], 1);
}

TEST(RectangleCornersTest, LongSideReliefIsAHalfCircleIntoTheSide)
{
    RectangleTable t(Square);
    // With size 2 the half circle has radius 2 and its centre 2 up the first side. It runs from
    // (0, 4) through (-2, 2) to the corner (0, 0), so it bulges out of the rectangle.
    ASSERT_EQ(t.corners(2, 2, 0.5), 6);
    const ZUKEI& arc = t.figures[5];
    EXPECT_NEAR(arc.sx, 0, 1e-9);
    EXPECT_NEAR(arc.sy, 2, 1e-9);
    EXPECT_NEAR(arc.r, 2, 1e-9);
    EXPECT_NEAR(arc.sa, 90, 1e-9);
    EXPECT_NEAR(arc.ea, 270, 1e-9);
    EXPECT_EQ(arc.flag3 & 1u, 0u);
}

TEST(RectangleCornersTest, OblongEndsAreHalfCirclesOnTheShortSides)
{
    const double tall[4][2] = {{0, 0}, {0, 20}, {10, 20}, {10, 0}};
    RectangleTable t(tall);
    // Two half circles and two centre lines. The radius is half the short side of 10, and each
    // centre lies 5 in from its short side, at y = 5 and y = 15. The lower arc passes through (5,
    // 0), the upper one through (5, 20).
    ASSERT_EQ(t.corners(4, 5, 0.5), 4);
    EXPECT_NEAR(t.figures[5].sx, 5, 1e-9);
    EXPECT_NEAR(t.figures[5].sy, 5, 1e-9);
    EXPECT_NEAR(t.figures[5].r, 5, 1e-9);
    EXPECT_NEAR(t.figures[5].sa, 180, 1e-9);
    EXPECT_NEAR(t.figures[5].ea, 360, 1e-9);
    EXPECT_NEAR(t.figures[6].sx, 5, 1e-9);
    EXPECT_NEAR(t.figures[6].sy, 15, 1e-9);
    EXPECT_NEAR(t.figures[6].sa, 0, 1e-9);
    EXPECT_NEAR(t.figures[6].ea, 180, 1e-9);
}

TEST(RectangleCornersTest, CentreLinesReachBeyondTheRectangleAndCarryNoCornerMark)
{
    RectangleTable t(Square);
    ASSERT_EQ(t.corners(1, 5, 0.5), 6);
    // The centre lines follow the four arcs, the vertical one first. Both cross at the middle (5,
    // 5) and stand out 2 past each side, so they run from -2 to 12.
    const ZUKEI& first = t.figures[9];
    const ZUKEI& second = t.figures[10];
    for (const ZUKEI* z : {&first, &second}) {
        EXPECT_EQ(z->type, FigureKind::Line);
        EXPECT_EQ(z->ltype, LineType::DashDot);
        EXPECT_EQ(z->lwidth, 0);
        EXPECT_EQ(z->flag3 & 1u, 0u);
    }
    EXPECT_NEAR(first.sx, 5, 1e-9);
    EXPECT_NEAR(first.sy, -2, 1e-9);
    EXPECT_NEAR(first.ex, 5, 1e-9);
    EXPECT_NEAR(first.ey, 12, 1e-9);
    EXPECT_NEAR(second.sx, -2, 1e-9);
    EXPECT_NEAR(second.sy, 5, 1e-9);
    EXPECT_NEAR(second.ex, 12, 1e-9);
    EXPECT_NEAR(second.ey, 5, 1e-9);
}

TEST(RectangleCornersTest, PinAddsNothing)
{
    RectangleTable t(Square);
    // Kind 0 gets no centre lines either, so the count is 0 and not 2.
    EXPECT_EQ(t.corners(0, 5, 0.5), 0);
}

struct KindCase {
    const char* name;
    int menuId;
    // Counts arcs and centre lines together, without the four sides; arcs counts the arcs alone.
    int added;
    int arcs;
};

class RectangleKinds : public EditToolTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(RectangleKinds, TheRectangleCommandAddsTheCornerFiguresOfTheKind)
{
    const KindCase& c = GetParam();
    // The kind must be chosen before the rectangle is drawn. The snapshot is taken ahead of the
    // drag, so it serves both as the base for the count and as the state Esc must bring back.
    send(c.menuId);
    send(cmd::DrawRectangle);
    const Table before = snapshot();
    leftDrag(at(0, 0), at(20, 10));
    ASSERT_EQ(doc->m_FigureCount, before.count + 4 + c.added);
    int arcs = 0;
    // The sides take the first four new slots, so the corner figures start at count + 5.
    for (int i = before.count + 5; i <= doc->m_FigureCount; ++i)
        arcs += fig(i).type == FigureKind::Arc ? 1 : 0;
    EXPECT_EQ(arcs, c.arcs);
    if (c.added > 0) {
        const ZUKEI& line = last();
        EXPECT_EQ(line.type, FigureKind::Line);
        EXPECT_EQ(line.ltype, LineType::DashDot);
    }

    // One Esc takes back the sides and the corner figures together.
    key(Qt::Key_Escape);
    expectTable(before);
}

// The last argument names each case in the test report; GoogleTest accepts only letters, digits
// and underscores there. Apart from the pin, added is arcs + 2 for the centre lines.
INSTANTIATE_TEST_SUITE_P(Corners, RectangleKinds,
                         ::testing::Values(KindCase{"Pin", cmd::RectanglePin, 0, 0}, KindCase{"ArcCentre", cmd::RectangleArcCentre, 6, 4},
                                           KindCase{"ArcLongSide", cmd::RectangleArcLong, 6, 4},
                                           KindCase{"Oblong", cmd::RectangleOblong, 4, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
