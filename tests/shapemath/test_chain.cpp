// Connection tests, the chain walk, orienting and joining chains.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "figures.h"

namespace {

using smtest::arc;
using smtest::circle;
using smtest::line;
using smtest::Table;

// Fills the coordinates as line() does, so a text or spline record can lie exactly where a line
// would and differ in its type alone.
ZUKEI ofKind(int type, double x, double y, double ex, double ey)
{
    ZUKEI z = line(x, y, ex, ey);
    z.type = type;
    return z;
}

// Returns the connection code alone, with null for the two middle pointers. The code is 0 when no
// ends meet, which referenceJoin relies on.
int code(const ZUKEI& a, const ZUKEI& b, double tol = 0.01)
{
    return gs_ChkChainLine(a, b, nullptr, nullptr, tol);
}

} // namespace

TEST(ChainConnect, EndCodesInTheirOrder)
{
    const ZUKEI quarter = arc(FigureKind::Arc, 0, 0, 10, 0, 90);  // (10,0) to (0,10)
    const ZUKEI text = ofKind(FigureKind::Text, 10, 0, 10, 0);
    // Where several ends meet at once, the order of the checks decides. Equal segments meet start
    // to start and end to end and give EndEnd. The circle begins and ends at (5, 0), so EndStart
    // and StartStart both fit, and EndStart wins.
    struct Case {
        ZUKEI a, b;
        // The last two cases use distances that binary holds exactly: 0.5 apart is no meeting at
        // tolerance 0.5, 0.25 apart is one.
        double tol;
        int expected;
    } cases[] = {
        {line(0, 0, 10, 0), line(10, 0, 10, 5), 0.01, ChainCode::EndStart},
        {line(10, 0, 0, 0), line(10, 0, 10, 5), 0.01, ChainCode::StartStart},
        {line(0, 0, 10, 0), line(0, 0, 10, 0), 0.01, ChainCode::EndEnd},
        {line(0, 0, 10, 0), line(5, 5, 0, 0), 0.01, ChainCode::StartEnd},
        {line(0, 0, 10, 0), text, 0.01, ChainCode::None},
        {text, line(0, 0, 10, 0), 0.01, ChainCode::None},
        {quarter, line(0, 10, -5, 10), 0.01, ChainCode::EndStart},
        {line(10, -5, 10, 0), quarter, 0.01, ChainCode::EndStart},
        // A clockwise arc still has its start at sa.
        {arc(FigureKind::Arc, 0, 0, -10, 90, 0), line(0, 10, 0, 20), 0.01, ChainCode::StartStart},
        {circle(0, 0, 5), line(5, 0, 9, 0), 0.01, ChainCode::EndStart},
        // Meeting is strictly below the tolerance.
        {line(0, 0, 10, 0), line(10.5, 0, 20, 0), 0.5, ChainCode::None},
        {line(0, 0, 10, 0), line(10.25, 0, 20, 0), 0.5, ChainCode::EndStart},
    };
    platform::RecordingResponder boxes;
    for (const Case& c : cases)
        EXPECT_EQ(code(c.a, c.b, c.tol), c.expected) << c.a.sx << "," << c.b.sx;
    EXPECT_TRUE(boxes.shown().empty());
}

TEST(ChainConnect, ZeroRadiusArcFirstWarnsAndStillAnswers)
{
    platform::RecordingResponder boxes;
    // Both ends of the arc fall on its centre (5, 0). One text is expected after two calls, so the
    // arc warns as the first figure and stays silent as the second.
    const ZUKEI dot = arc(FigureKind::Arc, 5, 0, 0, 0, 90);
    EXPECT_EQ(code(dot, line(5, 0, 9, 0)), ChainCode::EndStart);
    EXPECT_EQ(code(line(1, 0, 5, 0), dot), ChainCode::EndStart);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"gs_ChkChainLine  RAD=0 "});
}

TEST(ChainSearch, WalkStopsAfterMaskedFigureAndAtSplineStart)
{
    Table t;
    t.add(line(0, 0, 1, 0));
    t.add(line(1, 0, 2, 0));
    t.add(line(2, 0, 3, 0));
    t.add(line(3, 0, 4, 0));
    // Figure 4 meets figure 3, but the mask on 3 ends the walk. The masked figure itself is still
    // taken, so the chain is 1 to 3.
    t.mask[3] = 1;
    int first = 0;
    int last = 0;
    EXPECT_EQ(gs_SrchSelectLinef2(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), t.n,
                                  2, &first, &last, 0.01),
              1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);
    EXPECT_EQ(t.selected(), (std::vector<int>{1, 2, 3}));

    // The three figures run on without a gap, yet the first spline record ends the walk from
    // either side and belongs to both results: 1 to 2 when started at 1, 2 to 3 when started at 3.
    Table s;
    s.add(line(0, 0, 1, 0));
    s.add(ofKind(FigureKind::SplineFirst, 1, 0, 1, 0));
    s.add(ofKind(FigureKind::SplinePoint, 1, 0, 2, 0));
    gs_SrchSelectLinef2(s.figs.data(), s.disp.data(), s.sel.data(), s.mask.data(), s.n, 1, &first,
                        &last, 0.01);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 2);
    gs_SrchSelectLinef2(s.figs.data(), s.disp.data(), s.sel.data(), s.mask.data(), s.n, 3, &first,
                        &last, 0.01);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(last, 3);
}

TEST(ChainSearch, DisplayedOnlyWalkAndBadStarts)
{
    Table t;
    for (int i = 0; i < 5; ++i)
        t.add(line(i, 0, i + 1, 0));
    // A hidden figure ends the chain before itself, unlike a masked one in gs_SrchSelectLinef2,
    // which is still taken.
    t.disp[4] = 0;
    int first = -1;
    int last = -1;
    EXPECT_EQ(gs_SrchSelectLinef(t.figs.data(), t.disp.data(), t.sel.data(), t.n, 2, &first, &last),
              1);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 3);

    // A hidden start figure is marked, but the walk does not begin.
    std::fill(t.sel.begin(), t.sel.end(), 0);
    gs_SrchSelectLinef(t.figs.data(), t.disp.data(), t.sel.data(), t.n, 4, &first, &last);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(t.selected(), std::vector<int>{4});

    // Earlier walks left their marks in sel, so it is cleared before asking that nothing gets
    // selected. With five figures, 6 is the first index past the end.
    std::fill(t.sel.begin(), t.sel.end(), 0);
    for (const int start : {0, -1, 6}) {
        EXPECT_EQ(gs_SrchSelectLinef2(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(),
                                      t.n, start, &first, &last, 0.01),
                  0);
        EXPECT_EQ(gs_SrchSelectLinef(t.figs.data(), t.disp.data(), t.sel.data(), t.n, start,
                                     &first, &last),
                  0);
    }
    EXPECT_TRUE(t.selected().empty());
}

TEST(ChainOrient, PairsAreTurnedToRunOn)
{
    Table t;
    t.add(line(0, 0, 10, 0));
    t.add(line(10, 5, 10, 0));
    t.add(line(10, 5, 0, 5));
    t.figs[2].flag1 = 5;
    // Figures 1 and 2 meet end to end, so 2 is turned to run from (10, 0) to (10, 5). It then
    // meets 3 end to start, and the second pair needs no change.
    EXPECT_EQ(gs_DirectLine2(t.figs.data(), nullptr, nullptr, nullptr, 0, 1, 3, 0.01), 1);
    EXPECT_EQ(t.figs[2].sy, 0.0);
    EXPECT_EQ(t.figs[2].ey, 5.0);
    EXPECT_EQ(t.figs[2].flag1, 5u);
    EXPECT_EQ(code(t.figs[2], t.figs[3]), ChainCode::EndStart);

    // 11 turns the first of the pair, 12 both, 22 the second; an arc turns
    // by its angles and the sign of its radius; 21 and 0 change nothing.
    struct Case {
        ZUKEI a, b;
        // The value gs_DirectLine2 returns for the pair. The second case turns both figures and
        // still returns 1, so it does not count the figures turned.
        int reversed;
    } cases[] = {
        {line(10, 0, 0, 0), line(10, 0, 10, 5), 1},
        {line(10, 0, 20, 0), line(10, 5, 10, 0), 1},
        {line(0, 5, 10, 5), arc(FigureKind::Arc, 10, 10, -5, 90, 270), 1},
        {line(0, 0, 10, 0), line(10, 0, 10, 5), 0},
    };
    for (const Case& c : cases) {
        Table u;
        u.add(c.a);
        u.add(c.b);
        EXPECT_EQ(gs_DirectLine2(u.figs.data(), nullptr, nullptr, nullptr, 0, 1, 2, 0.01),
                  c.reversed);
        EXPECT_EQ(code(u.figs[1], u.figs[2]), ChainCode::EndStart);
    }
    Table arcPair;
    arcPair.add(line(0, 5, 10, 5));
    arcPair.add(arc(FigureKind::Arc, 10, 10, -5, 90, 270));
    gs_DirectLine2(arcPair.figs.data(), nullptr, nullptr, nullptr, 0, 1, 2, 0.01);
    // The same curve run the other way: clockwise from 90 to 270 becomes counter-clockwise from
    // 270 to 90, and its start lands on (10, 5), where the line ends.
    EXPECT_EQ(arcPair.figs[2].r, 5.0);
    EXPECT_EQ(arcPair.figs[2].sa, 270.0);
    EXPECT_EQ(arcPair.figs[2].ea, 90.0);
}

TEST(ChainJoin, ShuffledRectangleBecomesOneClosedOrientedChain)
{
    // A rectangle with one rounded corner, drawn in a shuffled order and
    // with mixed directions, between figures that are not selected.
    Table t;
    t.add(line(100, 100, 120, 100, 90));
    t.add(line(0, 30, 0, 0, 4), 1);
    t.add(line(40, 30, 40, 0, 2), 1);
    t.add(line(100, 200, 120, 200, 91));
    t.add(arc(FigureKind::Arc, 35, 30, -5, 90, 0, 6), 1);  // from (35,35) to (40,30)
    t.add(line(0, 0, 40, 0, 1), 1);
    t.add(line(35, 35, 0, 35, 3), 1);
    t.add(line(0, 35, 0, 30, 5), 1);

    EXPECT_EQ(gs_JoinLine(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), t.n, 0.01), 6);
    // Turning a figure to suit the one behind it can undo its fit with the one before, so passes
    // repeat until one turns nothing. The bound of 11 keeps the test from hanging.
    for (int pass = 0; pass < 11; ++pass) {
        if (gs_DirectLine(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), t.n, 0.01) ==
            0)
            break;
    }
    // The six contour figures stand in one block at 2..7, each running on
    // from the one before, the last back to the first.
    EXPECT_EQ(t.figs[1].layer, 90);
    // Figure 91 stood at 4, among the selected ones, and ends up behind them once they are
    // gathered.
    EXPECT_EQ(t.figs[8].layer, 91);
    for (int i = 2; i <= 7; ++i) {
        const int next = i == 7 ? 2 : i + 1;
        EXPECT_EQ(code(t.figs[i], t.figs[next]), ChainCode::EndStart) << i;
        EXPECT_EQ(t.sel[i], 1);
    }
}

namespace {

// The join as it reads, figure against figure, to check the fast one.
void referenceJoin(std::vector<ZUKEI>& figs, std::vector<int>& flags, int st, int ed, double tol)
{
    const auto isLineOrArc = [](int t) { return t == FigureKind::Line || t == FigureKind::Arc; };
    const auto swapAt = [&](int a, int b) {
        std::swap(figs[a], figs[b]);
        std::swap(flags[a], flags[b]);
    };
    // First pass: a line or arc that meets nothing from i to ed but itself is exchanged into slot
    // k. The count begins at j = i and a figure meets itself, so 1 means alone. Figures before i
    // are not looked at, and k then becomes i + 1.
    int k = st;
    for (int i = st; i < ed; ++i) {
        if (!isLineOrArc(figs[i].type))
            continue;
        int meeting = 0;
        for (int j = i; j <= ed; ++j)
            meeting += code(figs[i], figs[j], tol) != 0 ? 1 : 0;
        if (meeting == 1) {
            swapAt(i, k);
            k = i + 1;
        }
    }
    // Second pass: the nearest figure behind i that meets it is exchanged into slot i + 1. With i
    // at 3 and the match at 7, slots 4 and 7 change places. The table is compared slot by slot, so
    // the order of these exchanges matters.
    for (int i = st; i < ed; ++i) {
        if (!isLineOrArc(figs[i].type))
            continue;
        for (int j = i + 1; j <= ed; ++j) {
            if (code(figs[i], figs[j], tol) != 0) {
                swapAt(i + 1, j);
                break;
            }
        }
    }
}

} // namespace

TEST(ChainJoin, MatchesTheFigureByFigureJoin)
{
    // Segments on a coarse grid, so that ends meet often, with branches,
    // repeats, texts and points a little off the grid.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> cell(0, 6);
    std::uniform_int_distribution<int> kind(0, 9);
    for (const double tol : {0.01, 0.3}) {
        for (int trial = 0; trial < 20; ++trial) {
            Table t(80);
            for (int i = 1; i <= 60; ++i) {
                const double jitter = (i % 7 == 0) ? 0.2 : 0.0;
                // The compiler may draw the cell arguments in any order, so tables can differ
                // between builds; that does no harm, because both joins get the same table. A
                // start 0.2 off the grid meets its grid point at tolerance 0.3 but not at 0.01.
                ZUKEI z = line(cell(rng), cell(rng) + jitter, cell(rng), cell(rng), i);
                const int k = kind(rng);
                if (k == 0)
                    z = arc(FigureKind::Arc, cell(rng), cell(rng), 1 + cell(rng) % 2, 0, 90, i);
                else if (k == 1)
                    z.type = FigureKind::Text;
                else if (k == 2)
                    z.type = FigureKind::SplinePoint;
                t.add(z);
            }
            std::vector<ZUKEI> expected = t.figs;
            std::vector<int> expectedFlags(t.figs.size());
            for (int i = 1; i <= t.n; ++i) {
                t.disp[i] = i;  // follows its figure
                expectedFlags[i] = i;
            }
            // Slots 1, 2, 59 and 60 lie outside the range, and the comparison over the whole table
            // shows that they stay put.
            referenceJoin(expected, expectedFlags, 3, 58, tol);
            gs_JoinLine2(t.figs.data(), t.disp.data(), t.sel.data(), t.mask.data(), 0, 3, 58, tol);
            for (int i = 1; i <= t.n; ++i) {
                ASSERT_EQ(t.figs[i].layer, expected[i].layer) << "tol " << tol << " trial " << trial
                                                              << " at " << i;
                ASSERT_EQ(t.disp[i], expectedFlags[i]);
            }
        }
    }
}

TEST(ChainPoints, CommonEndOfTwoSegments)
{
    struct Case {
        // Each segment is x1, y1, x2, y2. The codes 1 to 4 stand for start-start, start-end,
        // end-start and end-end.
        double a[4], b[4];
        int expected;
        double x, y;
    } cases[] = {
        {{0, 0, 10, 0}, {0, 0, 5, 5}, 1, 0, 0},
        {{0, 0, 10, 0}, {5, 5, 0, 0}, 2, 0, 0},
        {{0, 0, 10, 0}, {10, 0, 5, 5}, 3, 10, 0},
        {{0, 0, 10, 0}, {5, 5, 10, 0}, 4, 10, 0},
        // The same segment twice: the last pair that meets wins.
        {{0, 0, 10, 0}, {0, 0, 10, 0}, 4, 10, 0},
        {{0, 0, 10, 0}, {20, 0, 30, 0}, 0, -1, -1},
    };
    for (const Case& c : cases) {
        // No case has its common point at -1, so the last one shows that both values are left as
        // they were when nothing meets.
        double x = -1;
        double y = -1;
        EXPECT_EQ(gs_GetSamePointType(c.a[0], c.a[1], c.a[2], c.a[3], c.b[0], c.b[1], c.b[2], c.b[3],
                                      &x, &y),
                  c.expected);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}
