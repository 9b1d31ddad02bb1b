// Hatch lines, their crossings and order, and the append limit of the
// generators.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "figures.h"
#include "surface.h"

namespace {

constexpr double Eps = 1e-9;

using smtest::arc;
using smtest::circle;
using smtest::line;

struct Seg {
    double x1, y1, x2, y2;
};

// The boundary figures are the selected figures of the table.
class Hatch : public smtest::SurfaceTest, public smtest::Table {
protected:
    Hatch() : SurfaceTest(10.0, 100, 500) {}

    void boundary(const ZUKEI& z) { add(z, 1); }

    // The seed through world point (x, y) at the angle, with attributes
    // that every line must copy.
    ZUKEI seedAt(double x, double y, double angle)
    {
        ZUKEI seed{};
        gs_HatchSetAttribute(&seed, gs_Getmposx(x), gs_Getmposy(y), angle, 7, 0, 1, -2.5,
                             makeRgb(0, 200, 0));
        return seed;
    }
    int hatch(ZUKEI& seed, int pattern, double angle, double pitch1, double pitch2 = 0.0)
    {
        return gs_HatchCreateMain(dc(), figs.data(), disp.data(), sel.data(), mask.data(), n,
                                  &points[0][0], &seed, pattern, angle, pitch1, pitch2);
    }
    std::vector<Seg> made(int count) const
    {
        std::vector<Seg> out;
        for (int i = n + 1; i <= n + count; ++i)
            out.push_back({figs[i].sx, figs[i].sy, figs[i].ex, figs[i].ey});
        return out;
    }
    static void expectSegments(const std::vector<Seg>& got, const std::vector<Seg>& expected)
    {
        ASSERT_EQ(got.size(), expected.size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            EXPECT_NEAR(got[k].x1, expected[k].x1, 1e-6) << "line " << k;
            EXPECT_NEAR(got[k].y1, expected[k].y1, 1e-6) << "line " << k;
            EXPECT_NEAR(got[k].x2, expected[k].x2, 1e-6) << "line " << k;
            EXPECT_NEAR(got[k].y2, expected[k].y2, 1e-6) << "line " << k;
        }
    }
    static std::vector<Seg> horizontal(std::initializer_list<double> ys, double x1 = 0,
                                       double x2 = 10)
    {
        std::vector<Seg> out;
        for (const double y : ys)
            out.push_back({x1, y, x2, y});
        return out;
    }
    static std::vector<Seg> vertical(std::initializer_list<double> xs)
    {
        std::vector<Seg> out;
        for (const double x : xs)
            out.push_back({x, 0, x, 10});
        return out;
    }
    static std::vector<Seg> join(std::vector<Seg> a, const std::vector<Seg>& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    }

    double points[101][2] = {};
};

} // namespace

TEST_F(Hatch, SeedRunsFromThePickedPointAtTheAngle)
{
    const ZUKEI seed = seedAt(5, 5, 90);
    EXPECT_EQ(seed.type, FigureKind::Line);
    EXPECT_NEAR(seed.sx, 5, Eps);
    EXPECT_NEAR(seed.sy, 5, Eps);
    EXPECT_NEAR(seed.ex, 5, 1e-9);
    EXPECT_NEAR(seed.ey, 105, 1e-9);
    EXPECT_EQ(seed.layer, 7);
    EXPECT_EQ(seed.lwidth, 1);
    EXPECT_EQ(seed.sz, -2.5);
    EXPECT_EQ(seed.color, makeRgb(0, 200, 0));
}

TEST_F(Hatch, PatternsOfTheSquare)
{
    const auto family1 = horizontal({5, 4, 3, 2, 1, 6, 7, 8, 9});
    const auto upFamily = vertical({5, 6, 7, 8, 9, 4, 3, 2, 1});
    struct Case {
        int pattern;
        double angle;
        double pitch2;
        std::vector<Seg> lines;
        int ltype;
    } cases[] = {
        {0, 0, 0, family1, 0},
        {5, 0, 0, join(family1, upFamily), 0},
        {7, 0, 0, join(family1, upFamily), LineType::Dashed},
        {8, 0, 0.5,
         join(family1, horizontal({4.5, 3.5, 2.5, 1.5, 0.5, 5.5, 6.5, 7.5, 8.5, 9.5})), 0},
        // At 90 the first family is vertical: a positive shift moves to
        // the right of the direction, here to +x.
        {5, 90, 0, join(vertical({5, 6, 7, 8, 9, 4, 3, 2, 1}),
                        horizontal({5, 6, 7, 8, 9, 4, 3, 2, 1})),
         0},
        // At 180 the second family runs at 270 and is still sorted along
        // its own direction.
        {5, 180, 0, join(horizontal({5, 6, 7, 8, 9, 4, 3, 2, 1}), vertical({5, 4, 3, 2, 1, 6, 7, 8, 9})),
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pattern " << c.pattern << " angle " << c.angle);
        resize(64);
        square(10);
        // Slots behind the count left selected and masked by earlier work.
        for (int i = n + 1; i < 64; ++i)
            sel[i] = mask[i] = 1;
        ZUKEI seed = seedAt(5, 5, c.angle);
        const int added = hatch(seed, c.pattern, c.angle, 1.0, c.pitch2);
        expectSegments(made(added), c.lines);
        for (int i = n + 1; i <= n + added; ++i) {
            EXPECT_EQ(figs[i].type, FigureKind::Line);
            EXPECT_EQ(figs[i].ltype, c.ltype);
            EXPECT_EQ(figs[i].layer, 7);
            EXPECT_EQ(figs[i].sz, -2.5);
            EXPECT_EQ(figs[i].color, makeRgb(0, 200, 0));
            EXPECT_EQ(disp[i], 1);
            EXPECT_EQ(sel[i], 0);
            EXPECT_EQ(mask[i], 0);
        }
        EXPECT_EQ(sel[n + added + 1], 1);
    }
}

TEST_F(Hatch, RectangleWithAHoleIsHatchedAroundTheHole)
{
    // The square 0..10 with a hole, hatched at pitch 1 from a seed through
    // the hole's centre: sweeps through the hole give two lines, one each
    // side of it, the others run from wall to wall.
    const double h4 = std::sqrt(2.5 * 2.5 - 1.0);  // half-chord of the round hole 1 off its centre
    struct Case {
        const char* name;
        bool roundHole;
        double angle;
        std::vector<Seg> lines;
    } cases[] = {
        {"square hole 3.5..6.5 at 0", false, 0,
         {{0, 5, 3.5, 5}, {6.5, 5, 10, 5}, {0, 4, 3.5, 4}, {6.5, 4, 10, 4}, {0, 3, 10, 3},
          {0, 2, 10, 2}, {0, 1, 10, 1}, {0, 6, 3.5, 6}, {6.5, 6, 10, 6}, {0, 7, 10, 7},
          {0, 8, 10, 8}, {0, 9, 10, 9}}},
        {"round hole r 2.5 at 90", true, 90,
         {{5, 0, 5, 2.5}, {5, 7.5, 5, 10}, {6, 0, 6, 5 - h4}, {6, 5 + h4, 6, 10},
          {7, 0, 7, 3.5}, {7, 6.5, 7, 10}, {8, 0, 8, 10}, {9, 0, 9, 10},
          {4, 0, 4, 5 - h4}, {4, 5 + h4, 4, 10}, {3, 0, 3, 3.5}, {3, 6.5, 3, 10},
          {2, 0, 2, 10}, {1, 0, 1, 10}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resize(64);
        square(10);
        if (c.roundHole) {
            boundary(circle(5, 5, 2.5));
        } else {
            // Drawn clockwise, against the outline.
            boundary(line(3.5, 3.5, 3.5, 6.5));
            boundary(line(3.5, 6.5, 6.5, 6.5));
            boundary(line(6.5, 6.5, 6.5, 3.5));
            boundary(line(6.5, 3.5, 3.5, 3.5));
        }
        ZUKEI seed = seedAt(5, 5, c.angle);
        const int added = hatch(seed, 0, c.angle, 1.0);
        expectSegments(made(added), c.lines);
    }
}

TEST_F(Hatch, SweepsThroughCornersOfTheOutlineCountTheCornerOnce)
{
    // A square hole in an outline whose corners lie on the sweeps: where
    // the outline passes through the sweep at a corner, the corner is one
    // crossing, so the lines still run from the outline to the hole and
    // never across the hole. Corners that only touch a sweep, and sides
    // along it, give no crossing.
    struct Case {
        const char* name;
        std::vector<ZUKEI> outline;
        std::vector<Seg> lines;
    } cases[] = {
        {"left side split at y 5",
         {line(0, 0, 10, 0), line(10, 0, 10, 10), line(10, 10, 0, 10), line(0, 10, 0, 5),
          line(0, 5, 0, 0)},
         {{0, 5, 3.5, 5}, {6.5, 5, 10, 5}, {0, 4, 3.5, 4}, {6.5, 4, 10, 4}, {0, 3, 10, 3},
          {0, 2, 10, 2}, {0, 1, 10, 1}, {0, 6, 3.5, 6}, {6.5, 6, 10, 6}, {0, 7, 10, 7},
          {0, 8, 10, 8}, {0, 9, 10, 9}}},
        // Corners (0, 5) and (10, 5) of a hexagon; its top and bottom
        // corners touch the sweeps y = 0 and y = 10 only.
        {"hexagon",
         {line(5, 0, 10, 5), line(10, 5, 5, 10), line(5, 10, 0, 5), line(0, 5, 5, 0)},
         {{0, 5, 3.5, 5}, {6.5, 5, 10, 5}, {1, 4, 3.5, 4}, {6.5, 4, 9, 4}, {2, 3, 8, 3},
          {3, 2, 7, 2}, {4, 1, 6, 1}, {1, 6, 3.5, 6}, {6.5, 6, 9, 6}, {2, 7, 8, 7},
          {3, 8, 7, 8}, {4, 9, 6, 9}}},
        // The same corners where an arc meets a line.
        {"arc and lines",
         {line(0, 0, 10, 0), line(10, 0, 10, 5), arc(FigureKind::Arc, 5, 5, 5, 0, 180),
          line(0, 5, 0, 0)},
         {{0, 5, 3.5, 5}, {6.5, 5, 10, 5}, {0, 4, 3.5, 4}, {6.5, 4, 10, 4}, {0, 3, 10, 3},
          {0, 2, 10, 2}, {0, 1, 10, 1}, {5 - std::sqrt(24.0), 6, 3.5, 6},
          {6.5, 6, 5 + std::sqrt(24.0), 6}, {5 - std::sqrt(21.0), 7, 5 + std::sqrt(21.0), 7},
          {1, 8, 9, 8}, {5 - std::sqrt(9.0), 9, 5 + std::sqrt(9.0), 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resize(64);
        for (const ZUKEI& z : c.outline)
            boundary(z);
        boundary(line(3.5, 3.5, 3.5, 6.5));
        boundary(line(3.5, 6.5, 6.5, 6.5));
        boundary(line(6.5, 6.5, 6.5, 3.5));
        boundary(line(6.5, 3.5, 3.5, 3.5));
        ZUKEI seed = seedAt(5, 5, 0);
        const int added = hatch(seed, 0, 0, 1.0);
        expectSegments(made(added), c.lines);
    }
}

namespace {

using smtest::polygon;

// Outlines whose sweeps run along an inner edge or touch an island, from
// a seed at y 9.381: the line keeps the part of the sweep inside the area.
struct EdgeCase {
    const char* name;
    std::vector<ZUKEI> boundary;
    double pitch;
    std::vector<Seg> lines;
};

// 100 x 30 with 40 x 30 more over its left end (or its right end); the
// sweep y = 30 runs along the edge between the two arms.
const std::vector<ZUKEI> LeftArmL =
    polygon({{0, 0}, {100, 0}, {100, 30}, {40, 30}, {40, 60}, {0, 60}});
const std::vector<ZUKEI> RightArmL =
    polygon({{0, 0}, {100, 0}, {100, 60}, {60, 60}, {60, 30}, {0, 30}});

std::vector<ZUKEI> rectangleWithIsland()
{
    std::vector<ZUKEI> out = polygon({{0, 0}, {100, 0}, {100, 60}, {0, 60}});
    out.push_back(circle(50, 30, 10));
    return out;
}

const double SeedX = 19.387;
const double SeedY = 9.381;

} // namespace

TEST_F(Hatch, SweepAlongAnEdgeOrTangentToAnIslandKeepsItsLine)
{
    const double y3 = SeedY + 2 * 20.619;
    const EdgeCase cases[] = {
        {"arm over the left end", LeftArmL, 20.619,
         {{0, SeedY, 100, SeedY}, {0, 30, 40, 30}, {0, y3, 40, y3}}},
        // Within the line tolerance of the edge is along it.
        {"a hair below the edge", LeftArmL, 20.619 - 1e-9,
         {{0, SeedY, 100, SeedY}, {0, 30, 40, 30}, {0, y3, 40, y3}}},
        {"arm over the right end", RightArmL, 20.619,
         {{0, SeedY, 100, SeedY}, {60, 30, 100, 30}, {60, y3, 100, y3}}},
        // The sweep y = 40 touches the circle's top.
        {"tangent to an island", rectangleWithIsland(), 30.619,
         {{0, SeedY, 100, SeedY}, {0, 40, 100, 40}}},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        resize(64);
        for (const ZUKEI& z : c.boundary)
            boundary(z);
        ZUKEI seed = seedAt(SeedX, SeedY, 0);
        gs_SetDxfLine_line(&seed, SeedX, SeedY, SeedX + 100, SeedY);
        const int added = hatch(seed, 0, 0, c.pitch);
        expectSegments(made(added), c.lines);
    }
}

TEST_F(Hatch, CircleIsCrossedTwiceAndTouchedOnce)
{
    boundary(circle(20, 20, 5));
    ZUKEI seed = seedAt(20, 20, 0);
    const int added = hatch(seed, 0, 0, 1.0);
    // y = 20, 19 .. 16, 21 .. 24; the tangents at 15 and 25 make no line.
    ASSERT_EQ(added, 9);
    const double ys[9] = {20, 19, 18, 17, 16, 21, 22, 23, 24};
    for (int k = 0; k < 9; ++k) {
        const ZUKEI& z = figs[n + 1 + k];
        const double half = std::sqrt(25.0 - (ys[k] - 20) * (ys[k] - 20));
        EXPECT_NEAR(z.sy, ys[k], 1e-6);
        EXPECT_NEAR(z.sx, 20 - half, 1e-6);
        EXPECT_NEAR(z.ex, 20 + half, 1e-6);
    }
}

TEST_F(Hatch, ArcCrossingsCountInsideItsAngles)
{
    // A half disc over y = 0, its arc drawn either way round; the arc's
    // ends on y = 0 do not count, so the sweep along the diameter is
    // empty, and the tangent at y = 5 makes no line.
    for (const double r : {5.0, -5.0}) {
        resize(64);
        boundary(arc(FigureKind::Arc, 0, 0, r, r > 0 ? 0 : 180, r > 0 ? 180 : 360));
        boundary(line(-5, 0, 5, 0));
        ZUKEI seed = seedAt(0, 2, 0);
        const int added = hatch(seed, 0, 0, 1.0);
        std::vector<Seg> expected;
        for (const double y : {2.0, 1.0, 3.0, 4.0}) {
            const double half = std::sqrt(25.0 - y * y);
            expected.push_back({-half, y, half, y});
        }
        expectSegments(made(added), expected);
    }
}

TEST_F(Hatch, OddCrossingsPairOnlyCompletePairs)
{
    for (const double x : {0.0, 5.0, 10.0})
        boundary(line(x, 0, x, 10));
    ZUKEI seed = seedAt(5, 5, 0);
    const int added = hatch(seed, 0, 0, 1.0);
    expectSegments(made(added), horizontal({5, 4, 3, 2, 1, 6, 7, 8, 9}, 0, 5));
}

TEST_F(Hatch, ManyCrossingsAreAllUsed)
{
    // 120 vertical walls: each sweep crosses them all.
    resize(800);
    for (int k = 0; k < 120; ++k)
        boundary(line(k, 0, k, 10));
    ZUKEI seed = seedAt(0.5, 5, 0);
    points[100][0] = 77;
    EXPECT_EQ(gs_HatchCreateZigzag(nullptr, figs.data(), disp.data(), sel.data(), mask.data(), n,
                                   &seed, &points[0][0]),
              HatchBufferPoints);
    EXPECT_EQ(points[1][0], 0.0);
    EXPECT_EQ(points[99][0], 98.0);
    EXPECT_EQ(points[100][0], 77.0);

    const int added = hatch(seed, 0, 0, 1.0);
    EXPECT_EQ(added, 9 * 60);
    EXPECT_EQ(figs[n + 60].sx, 118.0);
    EXPECT_EQ(figs[n + 60].ex, 119.0);
}

TEST(HatchSort, OrderAlongTheDirection)
{
    struct Case {
        double angle;
        std::vector<std::pair<double, double>> in;
        std::vector<std::pair<double, double>> out;
    } cases[] = {
        {0, {{3, 1}, {1, 2}, {2, 0}}, {{1, 2}, {2, 0}, {3, 1}}},
        {90.0005, {{0, 3}, {1, 1}, {2, 2}}, {{1, 1}, {2, 2}, {0, 3}}},
        {90.002, {{0, 3}, {2, 1}, {1, 2}}, {{0, 3}, {1, 2}, {2, 1}}},
        // 270 folds to -90: sorted by y.
        {270, {{4, 9}, {4, 1}, {4, 5}}, {{4, 1}, {4, 5}, {4, 9}}},
        // A point on the same key as another is kept once and no
        // placeholder takes its slot.
        {0, {{5, 0}, {1, 0}, {5, 3}, {8, 0}}, {{1, 0}, {5, 0}, {8, 0}}},
    };
    for (const Case& c : cases) {
        double points[100][2] = {};
        for (std::size_t k = 0; k < c.in.size(); ++k) {
            points[k + 1][0] = c.in[k].first;
            points[k + 1][1] = c.in[k].second;
        }
        const int kept = gs_HatchPointSort(&points[0][0], static_cast<int>(c.in.size()), c.angle);
        ASSERT_EQ(kept, static_cast<int>(c.out.size())) << c.angle;
        for (int k = 0; k < kept; ++k) {
            EXPECT_EQ(points[k + 1][0], c.out[k].first) << c.angle << " at " << k;
            EXPECT_EQ(points[k + 1][1], c.out[k].second) << c.angle << " at " << k;
        }
    }
}

TEST_F(Hatch, GeneratorsStopAtTheTableLimit)
{
    resize(FigureTable::Capacity);
    square(10);
    // The table is filled up to three below its limit.
    n = FigureTable::AppendLimit - 2;
    struct Case {
        const char* name;
        bool zigzag;
    } cases[] = {{"hatch", false}, {"zigzag", true}};
    for (const Case& c : cases) {
        platform::RecordingResponder boxes;
        ZUKEI seed = seedAt(5, 5, 0);
        double x = 0;
        double y = 0;
        const int added =
            c.zigzag ? gs_ZigLineCreateMain(nullptr, figs.data(), disp.data(), sel.data(),
                                            mask.data(), n, &points[0][0], &seed, 0, 0, 1.0, 0, &x,
                                            &y)
                     : hatch(seed, 5, 0, 1.0);
        EXPECT_EQ(added, 3) << c.name;
        EXPECT_EQ(figs[n + 3].type, FigureKind::Line) << c.name;
        EXPECT_EQ(figs[n + 4].type, 0) << c.name;
        EXPECT_EQ(boxes.texts(), std::vector<std::string>{FigureTable::FullMessage}) << c.name;
        for (int i = n + 1; i <= n + 3; ++i)
            figs[i] = ZUKEI{};
    }
}
