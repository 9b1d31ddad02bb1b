// Zigzag lines and their joining into one path along the boundary.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "figures.h"
#include "surface.h"

namespace {

// The boundary and the zigzag lines are red, so a test sees the joining
// pieces take the boundary's colour.
constexpr COLORREF Red = makeRgb(255, 0, 0);

ZUKEI redLine(double x1, double y1, double x2, double y2)
{
    ZUKEI z = smtest::line(x1, y1, x2, y2);
    z.color = Red;
    return z;
}

// The boundary figures are the selected figures of the table.
class Zigzag : public smtest::SurfaceTest, public smtest::Table {
protected:
    Zigzag() : SurfaceTest(10.0, 300, 600), Table(400) {}

    void boundary(const ZUKEI& z) { add(z, 1); }
    void square(double size) { Table::square(size, Red); }

    // Makes the zigzag lines behind the boundary and joins them, as the
    // zigzag command does; returns the number of pieces.
    int zigzag(double x, double y, double angle, double pitch)
    {
        ZUKEI seed{};
        gs_HatchSetAttribute(&seed, gs_Getmposx(x), gs_Getmposy(y), angle, 3, 0, 4, 0,
                             makeRgb(0, 0, 255));
        // Through the point itself, not its pixel.
        seed.ex += x - seed.sx;
        seed.ey += y - seed.sy;
        seed.sx = x;
        seed.sy = y;
        double outX = 0;
        double outY = 0;
        lines = gs_ZigLineCreateMain(dc(), figs.data(), disp.data(), sel.data(), mask.data(), n,
                                     &work[0][0], &seed, 0, angle, pitch, 0, &outX, &outY);
        lastX = outX;
        lastY = outY;
        const int old = n;
        n += lines;
        const int pieces = gs_ZigLineConectMain(dc(), figs.data(), disp.data(), sel.data(),
                                                mask.data(), n, old + 1, n, pitch, 0);
        first = old + 1;
        return pieces;
    }
    // Walks the path line, pieces, line, ...: each figure must run on from
    // the end of the one before. Returns how many pieces it went through.
    int walkPath(int pieces) const
    {
        const ZUKEI* prev = &figs[first];
        int next = n + 1;
        for (int i = first + 1; i <= n; ++i) {
            while (next <= n + pieces &&
                   gs_ChkChainLine(*prev, figs[next], nullptr, nullptr, 0.001) == 21 &&
                   gs_ChkChainLine(*prev, figs[i], nullptr, nullptr, 0.001) != 21) {
                prev = &figs[next];
                ++next;
            }
            EXPECT_EQ(gs_ChkChainLine(*prev, figs[i], nullptr, nullptr, 0.001), 21)
                << "zigzag line " << i << " is not reached";
            prev = &figs[i];
        }
        return next - (n + 1);
    }
    int first = 0;
    int lines = 0;
    double lastX = 0;
    double lastY = 0;
    double work[100][2] = {};
};

} // namespace

TEST_F(Zigzag, SquareBecomesOnePathOfNineLinesAndEightPieces)
{
    square(10);
    platform::RecordingResponder boxes;
    const int pieces = zigzag(5, 5, 0, 1.0);
    ASSERT_EQ(lines, 9);
    EXPECT_EQ(pieces, 8);
    EXPECT_TRUE(boxes.shown().empty());
    for (int k = 0; k < 9; ++k) {
        const ZUKEI& z = figs[first + k];
        const bool rightward = k % 2 == 0;
        EXPECT_EQ(z.sy, k + 1.0);
        EXPECT_EQ(z.sx, rightward ? 0.0 : 10.0);
        EXPECT_EQ(z.ex, rightward ? 10.0 : 0.0);
        EXPECT_EQ(z.lwidth, 0);
        EXPECT_EQ(z.layer, 3);
        EXPECT_EQ(disp[first + k], 1);
        EXPECT_EQ(sel[first + k], 0);
    }
    // The last sweep was the third empty one in a row from the top side.
    EXPECT_NEAR(lastX, 5, 1e-9);
    EXPECT_NEAR(lastY, 12, 1e-9);
    EXPECT_EQ(walkPath(pieces), 8);
    for (int i = n + 1; i <= n + pieces; ++i) {
        // Pieces of the square's sides, one pitch long, in their colour.
        EXPECT_NEAR(gs_Getlength(figs[i].sx, figs[i].sy, figs[i].ex, figs[i].ey), 1.0, 1e-6);
        EXPECT_TRUE(figs[i].sx == 0 || figs[i].sx == 10);
        EXPECT_EQ(figs[i].color, makeRgb(255, 0, 0));
        EXPECT_EQ(sel[i], 0);
    }
}

TEST_F(Zigzag, SweepsThroughCornersFillTheWholeArea)
{
    // A diamond whose side corners lie on the sweep y = 5: that sweep
    // gives a line from corner to corner, the area is filled on both sides
    // of it, and the path runs on through the corners without pieces of
    // no length.
    const double corners[5][2] = {{5, 0}, {10, 5}, {5, 10}, {0, 5}, {5, 0}};
    for (int k = 0; k < 4; ++k)
        boundary(redLine(corners[k][0], corners[k][1], corners[k + 1][0], corners[k + 1][1]));
    platform::RecordingResponder boxes;
    const int pieces = zigzag(5, 5, 0, 1.0);
    ASSERT_EQ(lines, 9);
    for (int k = 0; k < 9; ++k) {
        const ZUKEI& z = figs[first + k];
        const double y = k + 1.0;
        const double half = 5 - std::fabs(y - 5);
        EXPECT_NEAR(z.sy, y, 1e-9);
        EXPECT_NEAR(std::fabs(z.ex - z.sx), 2 * half, 1e-9) << "line at y " << y;
    }
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(pieces, 8);
    EXPECT_EQ(walkPath(pieces), 8);
    for (int i = n + 1; i <= n + pieces; ++i)
        EXPECT_GT(gs_Getlength(figs[i].sx, figs[i].sy, figs[i].ex, figs[i].ey), 1.0) << i;
}

TEST_F(Zigzag, FillRunsOverAnInnerEdgeAndPastAnIslandToTheFarSide)
{
    // From a seed at y 9.381: a sweep along the edge between the arms of
    // an L, or one tangent to a round island, is a line like any other,
    // and the lines are one path. The jump from the L's long line to the
    // arm asks.
    struct Case {
        const char* name;
        std::vector<ZUKEI> boundary;
        double pitch;
        std::vector<std::array<double, 4>> lines;
        std::size_t questions;
    } cases[] = {
        {"L", smtest::polygon({{0, 0}, {100, 0}, {100, 30}, {40, 30}, {40, 60}, {0, 60}}),
         20.619,
         {{0, 9.381, 100, 9.381}, {40, 30, 0, 30}, {0, 50.619, 40, 50.619}},
         1},
        {"island", smtest::polygon({{0, 0}, {100, 0}, {100, 60}, {0, 60}}), 30.619,
         {{0, 9.381, 100, 9.381}, {100, 40, 0, 40}},
         0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        resize(400);
        if (c.boundary.size() == 4)
            c.boundary.push_back(smtest::circle(50, 30, 10));
        for (const ZUKEI& z : c.boundary)
            boundary(z);
        platform::RecordingResponder boxes;
        const int pieces = zigzag(19.387, 9.381, 0, c.pitch);
        ASSERT_EQ(lines, static_cast<int>(c.lines.size()));
        for (int k = 0; k < lines; ++k) {
            const ZUKEI& z = figs[first + k];
            const std::array<double, 4> got{z.sx, z.sy, z.ex, z.ey};
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR(got[j], c.lines[k][j], 1e-6) << "line " << k;
        }
        EXPECT_EQ(boxes.texts(), std::vector<std::string>(
                                     c.questions, "Do you think it better to connect this?"));
        EXPECT_EQ(walkPath(pieces), pieces);
    }
}

TEST_F(Zigzag, AnEmptySweepInsideTheAreaDoesNotEndTheFill)
{
    // A diamond whose side corners close only within the chain tolerance:
    // the sweep y = 5 between them finds no crossing, and the fill goes on
    // above it.
    const double corners[5][2] = {{5, 0}, {10, 5}, {5, 10}, {0, 5}, {5, 0}};
    for (int k = 0; k < 4; ++k) {
        const double gap = k % 2 == 0 ? 0.005 : 0.0;
        boundary(redLine(corners[k][0], corners[k][1], corners[k + 1][0] + gap,
                         corners[k + 1][1]));
    }
    platform::RecordingResponder boxes;
    zigzag(5, 3, 0, 1.0);
    std::vector<double> ys;
    for (int k = 0; k < lines; ++k)
        ys.push_back(figs[first + k].sy);
    EXPECT_EQ(ys, (std::vector<double>{1, 2, 3, 4, 6, 7, 8, 9}));
}

TEST_F(Zigzag, SlantedLinesAreJoinedAroundTheCorners)
{
    square(10);
    platform::RecordingResponder boxes;
    const int pieces = zigzag(5, 4.5, 45, 1.0);
    ASSERT_GT(lines, 10);
    EXPECT_TRUE(boxes.shown().empty());
    // Some joins go round a corner in two pieces.
    EXPECT_GT(pieces, lines - 1);
    EXPECT_EQ(walkPath(pieces), pieces);
}

TEST_F(Zigzag, CircleIsJoinedByShortArcs)
{
    boundary(smtest::circle(0, 0, 5));
    const int pieces = zigzag(0, 0, 0, 1.0);
    ASSERT_EQ(lines, 9);
    EXPECT_EQ(pieces, 8);
    EXPECT_EQ(walkPath(pieces), 8);
    for (int i = n + 1; i <= n + pieces; ++i) {
        EXPECT_EQ(figs[i].type, FigureKind::Arc);
        EXPECT_LT(gs_getArcLength(figs[i].r, figs[i].sa, figs[i].ea), 3.0) << i;
    }
}

TEST_F(Zigzag, LongJumpAsksAndCancelLeavesThePairApart)
{
    struct Case {
        platform::MbResult answer;
        int pieces;
    } cases[] = {{platform::MbResult::Cancel, 0}, {platform::MbResult::Ok, 1}};
    for (const Case& c : cases) {
        n = 0;
        square(10);
        figs[5] = redLine(0, 1, 10, 1);
        figs[6] = redLine(10, 5, 0, 5);
        disp[5] = disp[6] = 1;
        n = 6;
        platform::RecordingResponder boxes;
        boxes.answer(c.answer);
        EXPECT_EQ(gs_ZigLineConectMain(dc(), figs.data(), disp.data(), sel.data(), mask.data(), n,
                                       5, 6, 1.0, 0),
                  c.pieces);
        std::vector<std::string> asked{"Do you think it better to connect this?"};
        if (c.pieces == 0)
            asked.push_back("already -- soon -- Is conclusion carried out?");
        EXPECT_EQ(boxes.texts(), asked);
        EXPECT_EQ(figs[5].lwidth, 0);
        if (c.pieces == 1) {
            EXPECT_EQ(figs[7].sx, 10.0);
            EXPECT_EQ(figs[7].sy, 1.0);
            EXPECT_EQ(figs[7].ey, 5.0);
        }
        figs[7] = ZUKEI{};
    }
}

TEST_F(Zigzag, JoiningStopsAtTheTableLimit)
{
    resize(FigureTable::Capacity);
    square(10);
    // Zigzag lines at the very end of a full table.
    const int st = FigureTable::AppendLimit - 6;
    for (int k = 0; k < 5; ++k) {
        const bool rightward = k % 2 == 0;
        figs[st + k] = redLine(rightward ? 0 : 10, k + 1, rightward ? 10 : 0, k + 1);
        disp[st + k] = 1;
    }
    const int ed = st + 4;
    platform::RecordingResponder boxes;
    EXPECT_EQ(gs_ZigLineConectMain(dc(), figs.data(), disp.data(), sel.data(), mask.data(), ed, st,
                                   ed, 1.0, 0),
              3);
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{FigureTable::FullMessage});
    EXPECT_EQ(figs[ed + 3].type, FigureKind::Line);
    EXPECT_EQ(figs[ed + 4].type, 0);
}
