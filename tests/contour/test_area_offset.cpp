// The area offset: passes of one closed contour with their loops trimmed
// and their self-crossings marked; refusals of anything but one chain; the
// command from the frame with its count and distance, undone by Esc.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "contour/AreaOffset.h"
#include "core/CommandIds.h"
#include "core/CommandModes.h"
#include "offset_fixture.h"
#include "platform/messagebox.h"
#include "view_fixture.h"

namespace {

using offset_test::Table;

const char* const TwoChains =
    "ERROR !!ライン数  2 を取得\n\n現在の処理では　１個のラインのみの処理です\n\n処理をキャンセルします";

// The live figures appended behind `from`.
std::vector<ZUKEI> appended(const Table& t, int from, int added)
{
    std::vector<ZUKEI> out;
    for (int i = from + 1; i <= from + added; ++i)
        if (t.figs[i].type > 0)
            out.push_back(t.figs[i]);
    return out;
}

int pass(Table& t, double distance)
{
    COffsetAREA area(nullptr, t.f(), t.d(), t.s(), t.m(), t.count, distance, 0.01);
    return area.AreaOffsetPass();
}

// The figures run as one closed chain, end to start.
void expectClosedChain(const std::vector<ZUKEI>& v)
{
    ASSERT_FALSE(v.empty());
    for (std::size_t i = 0; i < v.size(); ++i) {
        const ZUKEI& a = v[i];
        const ZUKEI& b = v[(i + 1) % v.size()];
        EXPECT_EQ(gs_ChkChainLine(a, b, nullptr, nullptr, 0.01), ChainCode::EndStart) << i;
    }
}

void expectLine(const ZUKEI& z, double sx, double sy, double ex, double ey)
{
    EXPECT_EQ(z.type, 101);
    EXPECT_NEAR(z.sx, sx, 1e-9);
    EXPECT_NEAR(z.sy, sy, 1e-9);
    EXPECT_NEAR(z.ex, ex, 1e-9);
    EXPECT_NEAR(z.ey, ey, 1e-9);
}

// A rectangle with a rectangular hole: both contours together are two
// chains and are refused; each alone is laid, the outline inward (to the
// left of the anticlockwise contour) and the hole outward.
TEST(AreaOffset, RectangleWithAHole)
{
    platform::RecordingResponder boxes;
    Table t;
    t.rectangle(0, 0, 100, 60);
    t.rectangle(30, 20, 40, 20);
    EXPECT_EQ(pass(t, -5), 0);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{TwoChains});

    for (int i = 5; i <= 8; ++i)
        t.sel[i] = 0;
    const int outer = pass(t, -5);
    const std::vector<ZUKEI> inset = appended(t, 8, outer);
    ASSERT_EQ(inset.size(), 4u);
    expectLine(inset[0], 5, 5, 95, 5);
    expectLine(inset[1], 95, 5, 95, 55);
    expectLine(inset[2], 95, 55, 5, 55);
    expectLine(inset[3], 5, 55, 5, 5);
    for (const ZUKEI& z : inset) {
        EXPECT_EQ(z.ltype, 1);
        EXPECT_EQ(z.lwidth, 1);
    }
    t.count += outer;

    for (int i = 1; i <= t.count; ++i)
        t.sel[i] = i >= 5 && i <= 8 ? 1 : 0;
    const int before = t.count;
    const int hole = pass(t, 3);
    const std::vector<ZUKEI> around = appended(t, before, hole);
    // Four sides and four corner arcs of radius 3 round the hole.
    ASSERT_EQ(around.size(), 8u);
    expectClosedChain(around);
    int arcs = 0;
    for (const ZUKEI& z : around)
        if (z.type == 122) {
            ++arcs;
            EXPECT_NEAR(std::fabs(z.r), 3.0, 1e-9);
        }
    EXPECT_EQ(arcs, 4);
    expectLine(around[0], 30, 17, 70, 17);
    EXPECT_EQ(boxes.texts().size(), 1u);
}

// Where the offset of a deep notch crosses the offset of the opposite side,
// the crossings get green marker circles, in their order along the contour.
TEST(AreaOffset, SelfCrossingsAreMarkedInContourOrder)
{
    Table t;
    t.line(0, 0, 100, 0);
    t.line(100, 0, 100, 60);
    t.line(100, 60, 55, 60);
    t.line(55, 60, 55, 34);
    t.line(55, 34, 45, 34);
    t.line(45, 34, 45, 60);
    t.line(45, 60, 0, 60);
    t.line(0, 60, 0, 0);
    const int n = pass(t, -20);
    const std::vector<ZUKEI> out = appended(t, 8, n);
    ASSERT_GE(out.size(), 3u);
    const ZUKEI& m1 = out[out.size() - 2];
    const ZUKEI& m2 = out.back();
    for (const ZUKEI* m : {&m1, &m2}) {
        EXPECT_EQ(m->type, 123);
        EXPECT_DOUBLE_EQ(m->r, 3.0);
        EXPECT_DOUBLE_EQ(m->sa, 0.0);
        EXPECT_DOUBLE_EQ(m->ea, 360.0);
        EXPECT_EQ(m->color, 0x00FF00u);
        EXPECT_EQ(m->ltype, 0);
        EXPECT_EQ(m->layer, 0);
        EXPECT_EQ(m->flag1, 0u);
    }
    EXPECT_NEAR(m1.sx, 30.7171, 1e-3);
    EXPECT_NEAR(m2.sx, 69.2829, 1e-3);
    EXPECT_NEAR(m1.sy, 20.0, 1e-9);
    // The loop of the notch's near corner is trimmed away: the bottom copy
    // runs into the right copy.
    expectLine(out[0], 20, 20, 80, 20);
    EXPECT_EQ(t.sel[t.count + n], 0);
    EXPECT_EQ(t.disp[t.count + n], 1);
}

// A corner cut off by a short edge: the short edge's copy forms a small
// loop inside the offset, which is cut away (deleted) and its neighbours
// joined at their crossing.
TEST(AreaOffset, ASmallLoopAtACornerIsCutAway)
{
    Table t;
    t.line(0, 0, 100, 0);
    t.line(100, 0, 100, 58);
    t.line(100, 58, 98, 60);
    t.line(98, 60, 0, 60);
    t.line(0, 60, 0, 0);
    const int n = pass(t, -5);
    ASSERT_EQ(n, 5);
    EXPECT_EQ(t.figs[8].type, -1);
    EXPECT_EQ(t.sel[8], 0);
    const std::vector<ZUKEI> out = appended(t, 5, n);
    ASSERT_EQ(out.size(), 4u);
    expectClosedChain(out);
    expectLine(out[1], 95, 5, 95, 55);
    expectLine(out[2], 95, 55, 5, 55);
}

TEST(AreaOffset, StoresAThousandPointsAndDropsTheRest)
{
    Table t;
    COffsetAREA area(nullptr, t.f(), t.d(), t.s(), t.m(), 0, 1.0, 0.01);
    for (int k = 1; k <= 1001; ++k)
        area.StorePoint(k, 0.0, k);
    EXPECT_EQ(area.m_PointCount, 1000);
    EXPECT_DOUBLE_EQ(area.m_Points[1000][0], 1000.0);
}

// 33283 from the frame: n passes at n·d down to d, appended in that order;
// Esc takes them all away again.
class AreaCommand : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        doc->ClearFigures();
        addLine(0, 0, 100, 0);
        addLine(100, 0, 100, 60);
        addLine(100, 60, 0, 60);
        addLine(0, 60, 0, 0);
        for (int i = 1; i <= 4; ++i)
            doc->m_SelectFlags[i] = 1;
    }
};

TEST_F(AreaCommand, CountAndDistanceGiveNestedPassesOutsideIn)
{
    settings().CommandInputs.inputText = "3";
    settings().CommandInputs.inputValue = -2.0;
    frame->SendCommand(cmd::CreateArea);
    EXPECT_EQ(qelCADCommandFlg, mode::AreaOffset);
    ASSERT_EQ(doc->m_FigureCount, 4 + 3 * 4);
    const double insets[] = {6.0, 4.0, 2.0};
    for (int p = 0; p < 3; ++p) {
        const ZUKEI& bottom = doc->m_Figures[5 + 4 * p];
        EXPECT_NEAR(bottom.sy, insets[p], 1e-9) << p;
        EXPECT_NEAR(bottom.sx, insets[p], 1e-9) << p;
    }
    EXPECT_EQ(doc->m_SelectFlags[5], 0);
    EXPECT_EQ(fx_mUndo, 1);
    key(Qt::Key_Escape);
    EXPECT_EQ(doc->m_FigureCount, 4);
    EXPECT_EQ(status(), "Cansel");
}

TEST_F(AreaCommand, AnEmptyCountMakesOnePass)
{
    settings().CommandInputs.inputText = "";
    settings().CommandInputs.inputValue = -2.0;
    frame->SendCommand(cmd::CreateArea);
    EXPECT_EQ(doc->m_FigureCount, 8);
    EXPECT_NEAR(doc->m_Figures[5].sy, 2.0, 1e-9);
}

} // namespace
