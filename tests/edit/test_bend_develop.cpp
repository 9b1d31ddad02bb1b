// Bend development of a sheet chain and folding back, clicked in the view.
#include <cmath>
#include <numbers>

#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "figure_edit_fixture.h"

namespace {

constexpr double Ox = 40, Oy = 40;
// Large enough that a click on one of two collinear lines is not within
// the pick reach of the other.
constexpr double S = 4;
constexpr double Height = -2.0;

class BendTest : public FigureEditTest {
protected:
    // line - arc - line (the base) - arc - line: up, then a quarter turn
    // to the right.
    int chain()
    {
        const int first = addLine(Ox, Oy, Ox + 10 * S, Oy);
        addArc(Ox + 10 * S, Oy + 5 * S, 5 * S, 270, 360);
        addLine(Ox + 15 * S, Oy + 5 * S, Ox + 15 * S, Oy + 15 * S);
        addArc(Ox + 20 * S, Oy + 15 * S, -5 * S, 180, 90);
        addLine(Ox + 20 * S, Oy + 20 * S, Ox + 30 * S, Oy + 20 * S);
        for (int i = first; i <= first + 4; ++i) {
            fig(i).sz = Height;
            fig(i).ez = Height;
            doc->m_SelectFlags[i] = 1;
        }
        return first;
    }
    void clickAt(double x, double y) { leftClick(at(x, y)); }
};

TEST_F(BendTest, TheSecondArcDevelopsToItsLengthAndTheLastLineRunsStraightOn)
{
    const int a = chain();
    std::vector<ZUKEI> before(doc->m_Figures.begin() + a, doc->m_Figures.begin() + a + 5);
    send(cmd::BendDevelop);
    ASSERT_EQ(qelCADCommandFlg, mode::BendDevelop);
    // On the second arc, at 135 degrees about its centre.
    clickAt(Ox + (20 - 5 * std::cos(std::numbers::pi / 4)) * S, Oy + (15 + 5 * std::sin(std::numbers::pi / 4)) * S);

    const double length = 5 * S * std::numbers::pi / 2;
    const ZUKEI& dev = fig(a + 3);
    ASSERT_EQ(dev.type, FigureKind::Line);
    EXPECT_NE(dev.flag1 & 0x02u, 0u);
    EXPECT_POINT(dev.sx, dev.sy, Ox + 15 * S, Oy + 15 * S);
    EXPECT_POINT(dev.ex, dev.ey, Ox + 15 * S, Oy + 15 * S + length);
    EXPECT_POINT(dev.sz, dev.ez, Ox + 20 * S, Oy + 15 * S);  // the arc's centre
    const ZUKEI& last = fig(a + 4);
    EXPECT_POINT(last.sx, last.sy, Ox + 15 * S, Oy + 15 * S + length);
    EXPECT_POINT(last.ex, last.ey, Ox + 15 * S, Oy + 25 * S + length);
    EXPECT_DOUBLE_EQ(last.sz, Height);
    EXPECT_DOUBLE_EQ(last.ez, Height);
    // The fixed side stays.
    EXPECT_POINT(fig(a).sx, fig(a).sy, Ox, Oy);
    EXPECT_POINT(fig(a + 2).ex, fig(a + 2).ey, Ox + 15 * S, Oy + 15 * S);

    // Clicking the developed line folds the bend back.
    clickAt(Ox + 15 * S, Oy + 15 * S + length / 2);
    const ZUKEI& arc = fig(a + 3);
    ASSERT_EQ(arc.type, FigureKind::Arc);
    EXPECT_EQ(arc.flag1 & 0x02u, 0u);
    EXPECT_NEAR(arc.sx, Ox + 20 * S, 1e-6);
    EXPECT_NEAR(arc.sy, Oy + 15 * S, 1e-6);
    EXPECT_DOUBLE_EQ(std::fabs(arc.r), 5 * S);
    EXPECT_DOUBLE_EQ(arc.sz, Height);  // the heights of the chain, not the centre
    EXPECT_DOUBLE_EQ(arc.ez, Height);
    // The same two end points as before (the chain may run either way).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0, u1 = 0, v1 = 0, u2 = 0, v2 = 0;
    gs_getGeoEdgePoint2(arc, &x1, &y1, &x2, &y2);
    gs_getGeoEdgePoint2(before[3], &u1, &v1, &u2, &v2);
    const bool same = std::hypot(x1 - u1, y1 - v1) < 1e-6 && std::hypot(x2 - u2, y2 - v2) < 1e-6;
    const bool swapped = std::hypot(x1 - u2, y1 - v2) < 1e-6 && std::hypot(x2 - u1, y2 - v1) < 1e-6;
    EXPECT_TRUE(same || swapped);
    const ZUKEI& back = fig(a + 4);
    EXPECT_POINT(back.sx, back.sy, before[4].sx, before[4].sy);
    EXPECT_POINT(back.ex, back.ey, before[4].ex, before[4].ey);
}

TEST_F(BendTest, AChainOfThreeFiguresIsNotDeveloped)
{
    const int a = addLine(Ox, Oy, Ox + 10, Oy);
    const int arc = addArc(Ox + 10, Oy + 5, 5, 270, 360);
    const int c = addLine(Ox + 15, Oy + 5, Ox + 15, Oy + 15);
    select({a, arc, c});
    send(cmd::BendDevelop);
    clickAt(Ox + 10 + 5 * std::cos(std::numbers::pi / 4 * 7), Oy + 5 + 5 * std::sin(std::numbers::pi / 4 * 7));
    EXPECT_EQ(fig(arc).type, FigureKind::Arc);
}

TEST_F(BendTest, AnUnselectedArcIsNotDeveloped)
{
    const int a = chain();
    doc->m_SelectFlags[a + 3] = 0;
    send(cmd::BendDevelop);
    clickAt(Ox + (20 - 5 * std::cos(std::numbers::pi / 4)) * S, Oy + (15 + 5 * std::sin(std::numbers::pi / 4)) * S);
    EXPECT_EQ(fig(a + 3).type, FigureKind::Arc);
    EXPECT_POINT(fig(a + 4).ex, fig(a + 4).ey, Ox + 30 * S, Oy + 20 * S);
}

} // namespace
