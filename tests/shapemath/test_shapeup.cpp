// Shape-up of chains of short segments into lines and arcs.
#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "figures.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

constexpr double kDeg = std::numbers::pi / 180.0;

struct Table : smtest::Table {
    explicit Table(int capacity = 512) : smtest::Table(capacity) {}

    // Selected segments through the points, from index first on.
    void polyline(const Points& p, int first = 1, int layer = 4, double height = -1.5)
    {
        n = first - 1;
        for (std::size_t k = 0; k + 1 < p.size(); ++k) {
            ZUKEI z =
                smtest::line(p[k].first, p[k].second, p[k + 1].first, p[k + 1].second, layer);
            z.sz = height;
            z.ltype = LineType::Dashed;
            z.flag1 = 8;
            add(z, 1);
        }
        st = first;
    }
    // Runs the shape-up over the polyline with the program's defaults
    // (or the tolerance given); returns the kinds appended.
    std::vector<int> shapeUp(double tolerance = 0.01)
    {
        QImage image(1600, 1200, QImage::Format_RGB32);
        platform::DrawContext dc(image);
        count = gs_ShapeUpMain(&dc, figs.data(), disp.data(), sel.data(), n, st, n, tolerance, 5.0,
                               20.0, 2.0);
        std::vector<int> kinds;
        for (int i = n + 1; i <= count; ++i)
            kinds.push_back(figs[i].type);
        return kinds;
    }

    int st = 1;
    int count = 0;
};

void sample(Points& p, double x1, double y1, double x2, double y2, int steps)
{
    for (int k = 0; k < steps; ++k)
        p.push_back({x1 + (x2 - x1) * k / steps, y1 + (y2 - y1) * k / steps});
}

void sampleArc(Points& p, double cx, double cy, double r, double a1, double a2, int steps)
{
    for (int k = 0; k < steps; ++k) {
        const double a = (a1 + (a2 - a1) * k / steps) * kDeg;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
}

// 20 segments along y = 0, a quarter arc about (20, 10) in 16 steps, then
// 20 segments up x = 30 to (30, 30).
Points lineArcLine()
{
    Points p;
    sample(p, 0, 0, 20, 0, 20);
    sampleArc(p, 20, 10, 10, -90, 0, 16);
    sample(p, 30, 10, 30, 30, 20);
    p.push_back({30, 30});
    return p;
}

Points onCircle(double r, std::initializer_list<double> degrees)
{
    Points p;
    for (const double a : degrees)
        p.push_back({r * std::cos(a * kDeg), r * std::sin(a * kDeg)});
    return p;
}

} // namespace

TEST(ShapeUp, LineArcLineOutlineGivesBackThreeFigures)
{
    Table t;
    t.polyline(lineArcLine());
    ASSERT_EQ(t.n, 56);

    platform::RecordingResponder boxes;
    const std::vector<int> kinds = t.shapeUp();
    EXPECT_EQ(boxes.texts(), std::vector<std::string>{"Shape Up Start st=1  ed=56"});
    ASSERT_EQ(kinds, (std::vector<int>{FigureKind::Line, FigureKind::Arc, FigureKind::Line}));
    EXPECT_EQ(t.count, 59);

    const ZUKEI& first = t.figs[57];
    EXPECT_NEAR(first.sx, 0, 1e-9);
    EXPECT_NEAR(first.ex, 20, 1e-9);
    EXPECT_NEAR(first.ey, 0, 1e-9);
    const ZUKEI& arc = t.figs[58];
    EXPECT_NEAR(arc.sx, 20, 1e-6);
    EXPECT_NEAR(arc.sy, 10, 1e-6);
    EXPECT_NEAR(arc.r, 10, 1e-6);
    EXPECT_NEAR(arc.sa, -90, 1e-6);
    EXPECT_NEAR(arc.ea, 0, 1e-6);
    // The last straight run reaches the end of the last segment.
    const ZUKEI& last = t.figs[59];
    EXPECT_NEAR(last.sx, 30, 1e-9);
    EXPECT_NEAR(last.sy, 10, 1e-9);
    EXPECT_NEAR(last.ex, 30, 1e-9);
    EXPECT_NEAR(last.ey, 30, 1e-9);

    for (int i = 57; i <= 59; ++i) {
        const ZUKEI& z = t.figs[i];
        EXPECT_EQ(z.ltype, LineType::Continuous);
        EXPECT_EQ(z.lwidth, 2);
        EXPECT_EQ(z.color, makeRgb(255, 255, 255));
        EXPECT_EQ(z.flag1, 0u);
        EXPECT_EQ(z.layer, 4);
        EXPECT_EQ(z.sz, -1.5);
        EXPECT_EQ(t.disp[i], 1);
        EXPECT_EQ(t.sel[i], 0);
    }
    // The converted segments stay.
    EXPECT_EQ(t.figs[30].type, FigureKind::Line);
    EXPECT_EQ(t.sel[30], 1);
}

TEST(ShapeUp, CornersLongSegmentsAndHalfChords)
{
    const double s5 = std::sin(5 * kDeg);
    const double c5 = std::cos(5 * kDeg);
    struct Case {
        const char* name;
        Points points;
        std::vector<int> kinds;
    } cases[] = {
        // A 90 degree turn is a corner: each segment stays a line.
        {"corner", {{0, 0}, {1, 0}, {1, 1}}, {FigureKind::Line, FigureKind::Line}},
        // A segment longer than the length limit stays a line by itself.
        {"long segment", {{0, 0}, {10, 0}, {11, 0.3}}, {FigureKind::Line, FigureKind::Line}},
        // Half-chords 1 : 2 still make an arc; 1 : 2.5 make none for the
        // run, and the rest stays a line.
        {"ratio 1:2", onCircle(10, {0, 10, 30}), {FigureKind::Arc}},
        {"ratio 1:2.5", onCircle(10, {0, 8, 28}), {FigureKind::Line}},
        // Directions 175 and -175 turn by 10 degrees only.
        {"turn across 180", {{0, 0}, {-c5, s5}, {-2 * c5, 0}}, {FigureKind::Arc}},
    };
    for (const Case& c : cases) {
        Table t;
        t.polyline(c.points);
        EXPECT_EQ(t.shapeUp(), c.kinds) << c.name;
    }
}

TEST(ShapeUp, ArcsCoverAtMostHalfOfTheSelection)
{
    Points p;
    sampleArc(p, 0, 0, 10, 0, 180, 90);
    p.push_back({-10, 0});
    Table t;
    t.polyline(p);
    const std::vector<int> kinds = t.shapeUp(0.001);
    ASSERT_EQ(kinds, (std::vector<int>{FigureKind::Arc, FigureKind::Arc}));
    const double bounds[2][2] = {{0, 90}, {90, 180}};
    for (int k = 0; k < 2; ++k) {
        const ZUKEI& arc = t.figs[t.n + 1 + k];
        EXPECT_NEAR(arc.r, 10, 1e-6);
        // Angles are compared as directions: 180 and -180 are the same.
        EXPECT_NEAR(std::remainder(arc.sa - bounds[k][0], 360.0), 0, 1e-6);
        EXPECT_NEAR(std::remainder(arc.ea - bounds[k][1], 360.0), 0, 1e-6);
    }
}

TEST(ShapeUp, StopsAtTheTableLimit)
{
    Table t(FigureTable::Capacity);
    // The outline ends at the count, one below the table's limit.
    t.polyline(lineArcLine(), FigureTable::AppendLimit - 56);
    ASSERT_EQ(t.n, FigureTable::AppendLimit - 1);
    platform::RecordingResponder boxes;
    EXPECT_EQ(t.shapeUp(), (std::vector<int>{FigureKind::Line, FigureKind::Arc}));
    EXPECT_EQ(t.count, FigureTable::AppendLimit + 1);
    ASSERT_EQ(boxes.texts().size(), 2u);
    EXPECT_EQ(boxes.texts()[1], FigureTable::FullMessage);
}
