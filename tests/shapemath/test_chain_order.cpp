// Reordering the figure table by chains, the start figure of a closed
// chain, and the tool circles along a figure.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <numbers>
#include <numeric>
#include <utility>
#include <vector>

#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "figures.h"
#include "surface.h"

namespace {

using smtest::arc;
using smtest::circle;
using smtest::line;

// Adds chains and selection to the shared table. In a table from withChains the id equals the
// index at first, so ids() shows where each figure went.
struct Table : smtest::Table {
    using smtest::Table::Table;

    // n figures with ids 1..n; the given ranges are chains of connected
    // segments, every other figure stands alone.
    static Table withChains(int n, const std::vector<std::pair<int, int>>& chains)
    {
        Table t;
        for (int i = 1; i <= n; ++i) {
            // A lone figure is 1 long and starts at 1000 + 10 * i, so a gap of 9 follows it. Chain
            // members start 1 apart from 100 * first: in {10, 13}, figure 11 runs from 1001 to
            // 1002. A chain beginning at 11 would start at 1100, where a lone figure 10 starts
            // too.
            double x = 1000.0 + 10.0 * i;
            for (const auto& [first, last] : chains) {
                if (i >= first && i <= last)
                    x = 100.0 * first + (i - first);
            }
            t.add(line(x, 0, x + 1, 0, i));
        }
        return t;
    }
    void select(int first, int last)
    {
        for (int i = first; i <= last; ++i)
            sel[i] = 1;
    }
};

std::vector<int> range(int first, int last)
{
    std::vector<int> out(last - first + 1);
    std::iota(out.begin(), out.end(), first);
    return out;
}

std::vector<int> concat(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> out;
    for (const auto& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

} // namespace

TEST(PathOrder, PickedChainGoesBehindTheEarlierPicks)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> chains;
        std::pair<int, int> selectedRun;  // {0, 0}: nothing selected yet
        int pick;
        std::vector<int> ids;
        // Indices after the call, not ids. In the second case the chain 3..5 leaves its place, so
        // the run 10..13 moves down to 7..10 and the chain follows at 11..13.
        std::vector<int> selected;
    } cases[] = {
        {"chain after the run", {{10, 13}, {20, 22}}, {10, 13}, 21,
         concat({range(1, 13), range(20, 22), range(14, 19), range(23, 25)}), range(10, 16)},
        {"chain before the run", {{3, 5}, {10, 13}}, {10, 13}, 4,
         concat({range(1, 2), range(6, 13), range(3, 5), range(14, 25)}), range(7, 13)},
        {"chain reaching past the run's end", {{10, 15}}, {10, 13}, 15, range(1, 25),
         range(10, 15)},
        {"first pick", {{20, 22}}, {0, 0}, 21, range(1, 25), range(20, 22)},
    };
    for (const Case& c : cases) {
        Table t = Table::withChains(25, c.chains);
        if (c.selectedRun.first != 0)
            t.select(c.selectedRun.first, c.selectedRun.second);
        EXPECT_EQ(gs_PathMoSelSort(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), t.n,
                                   c.pick),
                  1)
            << c.name;
        EXPECT_EQ(t.ids(), c.ids) << c.name;
        EXPECT_EQ(t.selected(), c.selected) << c.name;
    }

    Table t = Table::withChains(25, {});
    // Both picks lie just outside 1..25; they return 0 and select nothing.
    for (const int pick : {0, 26})
        EXPECT_EQ(gs_PathMoSelSort(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), t.n,
                                   pick),
                  0);
    EXPECT_TRUE(t.selected().empty());
}

TEST(PathOrder, BlockMovesBehindTotalWithItsFlags)
{
    Table t = Table::withChains(7, {});
    t.sel[2] = 1;
    t.mask[3] = 1;
    // The block 2..3 goes behind slot 6. Figures 4 to 6 close up to 2..4, figure 7 stays, and the
    // marks of figures 2 and 3 arrive with them at 5 and 6.
    EXPECT_EQ(gs_DxfLineBlockSort(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), t.n, 2,
                                  3, 0, 6),
              1);
    EXPECT_EQ(t.ids(), (std::vector<int>{1, 4, 5, 6, 2, 3, 7}));
    EXPECT_EQ(t.sel[5], 1);
    EXPECT_EQ(t.mask[6], 1);
    EXPECT_EQ(t.selected(), std::vector<int>{5});
}

namespace {

// Selected contours of four lines each, at the given heights, one after
// the other; the ids tell the height.
Table contours(const std::vector<double>& heights)
{
    Table t(16 + 4 * static_cast<int>(heights.size()));
    for (std::size_t c = 0; c < heights.size(); ++c) {
        // Contours stand 100 apart and are 10 wide, so no two connect.
        const double x = 100.0 * c;
        const double sq[5][2] = {{x, 0}, {x + 10, 0}, {x + 10, 10}, {x, 10}, {x, 0}};
        for (int k = 0; k < 4; ++k) {
            // The id is the height cut to a whole number, so two fractional heights could share
            // one.
            ZUKEI z = line(sq[k][0], sq[k][1], sq[k + 1][0], sq[k + 1][1],
                           static_cast<int>(heights[c]));
            z.sz = heights[c];
            t.add(z);
            t.sel[t.n] = 1;
        }
    }
    return t;
}

} // namespace

TEST(PathOrder, HeightSortPutsTheHighestFirst)
{
    Table t = contours({0, -5, 10});
    EXPECT_EQ(gs_PathHightSort(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), t.n), 1);
    EXPECT_EQ(t.ids(), (std::vector<int>{10, 10, 10, 10, 0, 0, 0, 0, -5, -5, -5, -5}));

    // A circle at -3 right before a contour at -1 is a block of its own.
    Table u = contours({-1});
    ZUKEI low = circle(0, 0, 2, -3);
    low.sz = -3;
    // add() appends, so putting the circle first takes inserts at slot 1, the first one in use.
    // Records and the three flag lists must shift together and n must grow, or flags would belong
    // to other figures.
    u.figs.insert(u.figs.begin() + 1, low);
    u.sel.insert(u.sel.begin() + 1, 1);
    u.disp.insert(u.disp.begin() + 1, 1);
    u.mask.insert(u.mask.begin() + 1, 0);
    ++u.n;
    gs_PathHightSort(u.figs.data(), u.disp.data(), u.sel.data(), u.mask.data(), u.n);
    EXPECT_EQ(u.ids(), (std::vector<int>{-1, -1, -1, -1, -3}));
}

TEST(PathOrder, HeightSortOrdersAnyNumberOfBlocks)
{
    // 1,500 single-figure blocks in rising height, unselected figures
    // between some of them.
    Table t(3200);
    // Neighbouring lines are parallel and one unit apart, so none connect, and the sort has to
    // reverse their whole order. The unselected lines carry id -1, which no sorted line has.
    for (int i = 0; i < 1500; ++i) {
        ZUKEI z = line(i, 0, i, 1, i);
        z.sz = i;
        t.add(z);
        t.sel[t.n] = 1;
        if (i % 100 == 0)
            t.add(line(i, 5, i, 6, -1));
    }
    gs_PathHightSort(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), t.n);
    // Starts above the heights used, so the first comparison passes. Strictly falling heights and
    // the final count of 1500 together rule out a lost or doubled figure.
    double previous = 1e9;
    int selected = 0;
    for (int i = 1; i <= t.n; ++i) {
        if (t.sel[i] == 0) {
            EXPECT_EQ(t.figs[i].layer, -1);
            continue;
        }
        ++selected;
        EXPECT_LT(t.figs[i].sz, previous) << i;
        previous = t.figs[i].sz;
    }
    EXPECT_EQ(selected, 1500);
}

TEST(PathOrder, HeightSortWithNothingSelected)
{
    platform::RecordingResponder boxes;
    Table t = Table::withChains(5, {});
    // A table without a selection and a count of 0 both raise the message, and both return 1 as a
    // real sort does, so the return value does not tell them apart.
    EXPECT_EQ(gs_PathHightSort(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), t.n), 1);
    EXPECT_EQ(gs_PathHightSort(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), 0), 1);
    EXPECT_EQ(boxes.texts(), (std::vector<std::string>{"Non Selection", "Non Selection"}));
    EXPECT_EQ(t.ids(), range(1, 5));
}

TEST(ChainStart, ClosedChainRotatesOpenChainIsRefused)
{
    // A rectangle at 5..8 between lone figures.
    Table t = Table::withChains(10, {});
    const double sq[5][2] = {{0, 0}, {10, 0}, {10, 5}, {0, 5}, {0, 0}};
    for (int k = 0; k < 4; ++k)
        t.figs[5 + k] = line(sq[k][0], sq[k][1], sq[k + 1][0], sq[k + 1][1], 5 + k);
    // Shows that flags rotate with their figures: figure 7 becomes the first of the chain at slot
    // 5, with 8, 5 and 6 behind it.
    t.mask[7] = 1;
    platform::RecordingResponder boxes;
    EXPECT_EQ(gs_LineStartPointChenge(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(),
                                      t.n, 7, 123, 456),
              1);
    EXPECT_EQ(t.ids(), concat({range(1, 4), {7, 8, 5, 6}, range(9, 10)}));
    EXPECT_EQ(t.mask[5], 1);
    EXPECT_TRUE(boxes.shown().empty());

    Table open = Table::withChains(10, {{4, 6}});
    EXPECT_EQ(gs_LineStartPointChenge(open.figs.data(), open.disp.data(), open.sel.data(),
                                      open.mask.data(), open.n, 5, 0, 0),
              0);
    EXPECT_EQ(open.ids(), range(1, 10));
    // Checked before the call with index 0, so it covers the open chain's refusal; the closed
    // chain raised no box.
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"An Open Line cannot be changed.  101"});
    EXPECT_EQ(gs_LineStartPointChenge(open.figs.data(), open.disp.data(), open.sel.data(),
                                      open.mask.data(), open.n, 0, 0, 0),
              0);
}

namespace {

// The centres of the tool circles drawn on a black surface: every drawn
// pixel must lie on one of the expected circles, and every expected circle
// must have been drawn.
class ToolPath : public smtest::SurfaceTest {
protected:
    // Scale 20 puts a radius of 0.5 at 10 pixels. expectCircles repeats the 20, so the two must
    // change together.
    ToolPath() : SurfaceTest(20.0, 400, 600) {}

    void SetUp() override
    {
        // The base creates m_dc, so it must run before the pen is selected.
        SurfaceTest::SetUp();
        m_dc->selectPen(platform::Pen{0, 1, makeRgb(255, 255, 255)});
    }

    void expectCircles(const std::vector<std::pair<double, double>>& centres, double radius)
    {
        const double r = radius * 20.0;
        std::vector<int> hits(centres.size(), 0);
        for (int y = 0; y < m_image.height(); ++y) {
            for (int x = 0; x < m_image.width(); ++x) {
                // The mask drops the alpha byte, which QImage reports as 255 for this format;
                // without it the black background would count as drawn.
                if ((m_image.pixel(x, y) & 0xFFFFFFu) == 0)
                    continue;
                bool onOne = false;
                for (std::size_t k = 0; k < centres.size(); ++k) {
                    const double d = std::hypot(x - gs_Getmposx(centres[k].first),
                                                y - gs_Getmposy(centres[k].second));
                    // Three pixels allow for rounding. The loop goes on after a match, because a
                    // pixel near two circles counts for both.
                    if (std::fabs(d - r) <= 3.0) {
                        onOne = true;
                        ++hits[k];
                    }
                }
                // A failed ASSERT returns from this helper alone, so the first stray pixel ends
                // the search and the hit counts below go unchecked.
                ASSERT_TRUE(onOne) << "stray pixel at " << x << "," << y;
            }
        }
        for (std::size_t k = 0; k < centres.size(); ++k)
            EXPECT_GT(hits[k], 10) << "no circle at " << centres[k].first << ","
                                   << centres[k].second;
    }
};

} // namespace

TEST_F(ToolPath, LineGetsACircleEveryStepFromItsStart)
{
    const ZUKEI z = line(0, 0, 10, 0, 0);
    // The next centre after 9 would be 12, past the end at 10, and the end itself gets no circle.
    EXPECT_EQ(gs_CLPathShow(dc(), &z, 3.0, 0.5, 5), 1);
    expectCircles({{0, 0}, {3, 0}, {6, 0}, {9, 0}}, 0.5);
}

TEST_F(ToolPath, CircleGetsEqualStepsWithoutItsEnd)
{
    const ZUKEI z = circle(5, 5, 3);
    // 2 * 3.14 * 3 = 18.84: 6 circles at 60 degree steps.
    gs_CLPathShow(dc(), &z, 3.0, 0.4, 0);
    // 18.84 / 3 is 6.28, cut to 6, and the circles then divide the turn evenly, so they lie about
    // 3.14 apart along the circle, not the 3 asked for.
    std::vector<std::pair<double, double>> centres;
    for (int k = 0; k < 6; ++k)
        centres.push_back({5 + 3 * std::cos(k * std::numbers::pi / 3), 5 + 3 * std::sin(k * std::numbers::pi / 3)});
    expectCircles(centres, 0.4);
}

TEST_F(ToolPath, ClockwiseArcRunsFromItsStartAngle)
{
    const ZUKEI z = arc(FigureKind::Arc, 0, 0, -4, 90, 0);
    // A quarter of length 2 pi: 3 circles at 90, 60 and 30 degrees.
    gs_CLPathShow(dc(), &z, 2.0, 0.3, 0);
    std::vector<std::pair<double, double>> centres;
    // 6.28 / 2 gives 3 steps of 30 degrees. The negative radius sends them down from 90, the end
    // at 0 gets no circle, and the centres use the radius without its sign.
    for (const double a : {90.0, 60.0, 30.0})
        centres.push_back({4 * std::cos(a * std::numbers::pi / 180), 4 * std::sin(a * std::numbers::pi / 180)});
    expectCircles(centres, 0.3);
}

TEST_F(ToolPath, OtherKindsAndNoStepDrawNothing)
{
    ZUKEI text = line(0, 0, 10, 0, 0);
    text.type = FigureKind::Text;
    const ZUKEI z = line(0, 0, 10, 0, 0);
    gs_CLPathShow(dc(), &text, 1.0, 0.5, 0);
    gs_CLPathShow(dc(), &z, 0.0, 0.5, 0);
    // With no centres given, a single drawn pixel would be a stray one, so this asks for an
    // untouched surface.
    expectCircles({}, 0.5);
}
