// The construction helpers: candidates from picked figures, their
// selection by the cursor, their records, and the end-point check.
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

#include "figure_values.h"
#include "platform/drawcontext.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "test_param_name.h"
#include "view/Graph.h"

namespace {

using figure::line;

ZUKEI circle(double cx, double cy, double r)
{
    ZUKEI z{};
    gs_SetDxfLine_circle(&z, cx, cy, r);
    return z;
}

class GraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        GRAPH::SetScale(1.0);
        GRAPH::SetViewportSize(400, 300);
        for (CulCandidate& c : m_CulCandidates)
            c = CulCandidate{};
    }
    static int filled()
    {
        int n = 0;
        for (int i = 1; i <= GraphCandidateCount; ++i)
            n += m_CulCandidates[i].kind != 0;
        return n;
    }
    const ZUKEI none{};
};

TEST_F(GraphTest, LineConstructions)
{
    // Perpendicular from (3, 5) to the x axis.
    ASSERT_EQ(GRAPH::ConstructFromPicks(101, none, line(0, 0, 10, 0), 3, 5, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(filled(), 1);
    EXPECT_NEAR(m_CulCandidates[1].ex, 3.0, 1e-9);
    EXPECT_NEAR(m_CulCandidates[1].ey, 0.0, 1e-9);

    // At 90 degrees with a length of 4.
    ASSERT_EQ(GRAPH::ConstructFromPicks(113, none, none, 1, 1, 9, 9, 0, 90, 4), 0);
    EXPECT_NEAR(m_CulCandidates[1].ex, 1.0, 1e-9);
    EXPECT_NEAR(m_CulCandidates[1].ey, 5.0, 1e-9);

    // Length 0 and equal points: a zero-length candidate for 113, a failure
    // for 114, which leaves the table empty.
    ASSERT_EQ(GRAPH::ConstructFromPicks(113, none, none, 2, 2, 2, 2, 0, 30, 0), 0);
    EXPECT_EQ(m_CulCandidates[1].kind, 1);
    EXPECT_DOUBLE_EQ(m_CulCandidates[1].sx, m_CulCandidates[1].ex);
    EXPECT_EQ(GRAPH::ConstructFromPicks(114, circle(0, 0, 5), none, 2, 2, 2, 2, 0, 30, 0), -1);
    EXPECT_EQ(filled(), 0);

    // Lines at 20 and 80 degrees crossing at (10, 5): line A turned onto
    // the two bisectors, 140 degrees first, then 50, both through the
    // crossing. A line at -160 degrees is the same line as one at 20.
    const auto through = [](double x, double y, double deg) {
        const double t = deg * M_PI / 180.0;
        return line(x - 8 * std::cos(t), y - 8 * std::sin(t), x + 8 * std::cos(t),
                    y + 8 * std::sin(t));
    };
    for (double a : {20.0, -160.0}) {
        SCOPED_TRACE(a);
        ASSERT_EQ(GRAPH::ConstructFromPicks(116, through(10, 5, a), through(10, 5, 80), 0, 0, 0, 0,
                                            0, 0, 0),
                  0);
        ASSERT_EQ(filled(), 2);
        const double expected[2] = {a + 120.0, a + 30.0};
        for (int i = 1; i <= 2; ++i) {
            const CulCandidate& c = m_CulCandidates[i];
            const double d = gs_GetAngle(c.sx, c.sy, c.ex, c.ey) - expected[i - 1];
            EXPECT_NEAR(std::remainder(d, 360.0), 0.0, 1e-9) << "entry " << i;
            EXPECT_NEAR(std::hypot(c.sx - 10, c.sy - 5), 8.0, 1e-9) << "entry " << i;
            EXPECT_NEAR(std::hypot(c.ex - 10, c.ey - 5), 8.0, 1e-9) << "entry " << i;
        }
    }
}

TEST_F(GraphTest, ArcConstructions)
{
    // Two points 2 apart and radius 5: four arcs through both.
    ASSERT_EQ(GRAPH::ConstructFromPicks(206, none, none, 0, 0, 2, 0, 5, 0, 0), 0);
    ASSERT_EQ(filled(), 4);
    for (int i = 1; i <= 4; ++i) {
        const CulCandidate& c = m_CulCandidates[i];
        EXPECT_EQ(c.kind, 2);
        EXPECT_NEAR(std::hypot(c.sx - c.cx, c.sy - c.cy), 5.0, 1e-9);
        EXPECT_NEAR(std::hypot(c.ex - c.cx, c.ey - c.cy), 5.0, 1e-9);
    }
    // Farther apart than two radii: a failure and an empty table.
    EXPECT_EQ(GRAPH::ConstructFromPicks(206, none, none, 0, 0, 20, 0, 5, 0, 0), -1);
    EXPECT_EQ(filled(), 0);

    // The circle through three points, P3 from (angle, length).
    ASSERT_EQ(GRAPH::ConstructFromPicks(207, none, none, 5, 0, -5, 0, 0, 0, 5), 0);
    EXPECT_EQ(filled(), 2);
    EXPECT_NEAR(m_CulCandidates[1].cx, 0.0, 1e-9);
    EXPECT_NEAR(m_CulCandidates[1].cy, 0.0, 1e-9);
    EXPECT_NEAR(m_CulCandidates[1].r, 5.0, 1e-9);

    // Other kinds compute nothing.
    EXPECT_EQ(GRAPH::ConstructFromPicks(999, none, none, 0, 0, 1, 1, 1, 0, 0), 0);
    EXPECT_EQ(filled(), 0);
}

TEST_F(GraphTest, CandidateSelection)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    platform::DrawContext dc(image);
    // A line candidate of 0.004 is drawn but never chosen.
    m_CulCandidates[1] = {1, 0, 0, 0, 0, 0.004, 0, 0};
    m_CulCandidates[2] = {1, 0, 0, 0, 50, 100, 50, 0};
    EXPECT_EQ(GRAPH::DrawCandidateMarkers(&dc, gs_Getmposx(1), gs_Getmposy(0)), 2);

    // Only arcs, the cursor outside their ranges: the last non-empty entry.
    m_CulCandidates[1] = {2, 0, 0, 10, 0, 0, 10, 10};   // first quadrant
    m_CulCandidates[2] = {2, 0, 0, -10, 0, 0, -10, 10}; // third quadrant
    m_CulCandidates[3] = {};
    EXPECT_EQ(GRAPH::DrawCandidateMarkers(&dc, gs_Getmposx(-5), gs_Getmposy(5)), 2);
    EXPECT_EQ(GRAPH::DrawCandidateMarkers(&dc, gs_Getmposx(5), gs_Getmposy(5)), 1);

    for (CulCandidate& c : m_CulCandidates)
        c = CulCandidate{};
    EXPECT_EQ(GRAPH::DrawCandidateMarkers(&dc, 0, 0), 0);
}

struct LineRecordCase {
    const char* name;
    double length;
    int made;
};

class LineRecord : public GraphTest, public ::testing::WithParamInterface<LineRecordCase> {};

TEST_P(LineRecord, RefusesLinesShorterThanAHundredth)
{
    platform::RecordingResponder boxes;
    m_CulCandidates[3] = {1, 0, 0, 1, 1, 1 + GetParam().length, 1, 0};
    ZUKEI out{};
    out.type = 7;
    EXPECT_EQ(GRAPH::MakeLineFromCandidate(&out, 3), GetParam().made);
    if (GetParam().made) {
        EXPECT_EQ(out.type, FigureKind::Line);
        EXPECT_TRUE(boxes.texts().empty());
    } else {
        EXPECT_EQ(out.type, 7);
        ASSERT_EQ(boxes.texts().size(), 1u);
        EXPECT_EQ(boxes.texts()[0], "あきまへん　 ちょっと　短すぎる線でっせ");
    }
}

INSTANTIATE_TEST_SUITE_P(Lengths, LineRecord,
                         ::testing::Values(LineRecordCase{"AHundredth", 0.01, 1},
                                           LineRecordCase{"Shorter", 0.009, 0}),
                         testparam::CaseName());

TEST_F(GraphTest, ArcRecordFromACandidate)
{
    platform::RecordingResponder boxes;
    m_CulCandidates[2] = {2, 1, 1, 1, 6, 6, 1, 5};
    ZUKEI out{};
    ASSERT_EQ(GRAPH::MakeArcFromCandidate(&out, 2), 1);
    EXPECT_EQ(out.type, FigureKind::Arc);
    EXPECT_DOUBLE_EQ(out.sx, 1.0);
    EXPECT_NEAR(out.sa, 90.0, 1e-9);
    EXPECT_NEAR(out.ea, 0.0, 1e-9);
    EXPECT_EQ(out.str, "\n");
    // Entry 0 is refused with the radius box.
    EXPECT_EQ(GRAPH::MakeArcFromCandidate(&out, 0), 0);
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_NE(boxes.texts()[0].find("SELECT NO=0"), std::string::npos);
}

TEST_F(GraphTest, EndPointCheck)
{
    QImage image(1600, 1200, QImage::Format_RGB32);
    image.fill(Qt::black);
    platform::DrawContext marks(image);
    GRAPH::InitGraphScale(&marks);  // scale 10
    double wx = 0.0, wy = 0.0;
    const ZUKEI l = line(0, 0, 10, 0);
    // Tolerance 3 / (0.3 x 10) = 1 mm.
    EXPECT_EQ(GRAPH::CheckPickedFigure(l, gs_Getmposx(9.5), gs_Getmposy(0), 3.0, &wx, &wy), 2);
    EXPECT_DOUBLE_EQ(wx, 10.0);
    int marked = 0;
    for (int dx = -4; dx <= 4; ++dx)
        for (int dy = -4; dy <= 4; ++dy)
            marked += marks.pixel(gs_Getmposx(10) + dx, gs_Getmposy(0) + dy) == 0x7D7D7Du;
    EXPECT_GT(marked, 0);  // the grey mark in the mark context
    EXPECT_EQ(GRAPH::CheckPickedFigure(l, gs_Getmposx(5), gs_Getmposy(0), 3.0, &wx, &wy), 0);
    EXPECT_EQ(GRAPH::CheckPickedFigure(circle(0, 0, 5), gs_Getmposx(5), gs_Getmposy(0), 3.0, &wx,
                                       &wy),
              0);
    // Without a mark context the check still answers.
    GRAPH::ReleaseGraphDC(&marks);
    EXPECT_EQ(GRAPH::GraphDC(), nullptr);
    EXPECT_EQ(GRAPH::CheckPickedFigure(l, gs_Getmposx(0.2), gs_Getmposy(0), 3.0, &wx, &wy), 1);
}

TEST_F(GraphTest, NormalArcsOnlyFromLinesAndArcs)
{
    platform::RecordingResponder boxes;
    const ZUKEI l = line(0, 0, 10, 0);
    ASSERT_EQ(GRAPH::ComputeOffsetEdgePoints(&l, 5, 90, 9, 1), 0);
    ASSERT_EQ(filled(), 4);
    for (int i = 1; i <= 4; ++i) {
        const CulCandidate& c = m_CulCandidates[i];
        EXPECT_NEAR(std::fabs(c.cx - 10.0), 0.0, 1e-9);  // on the normal at the end
        EXPECT_NEAR(std::fabs(c.cy), 5.0, 1e-9);
    }
    const ZUKEI c = circle(0, 0, 5);
    EXPECT_EQ(GRAPH::ComputeOffsetEdgePoints(&c, 5, 90, 0, 5), -1);
    EXPECT_EQ(filled(), 0);  // no candidates of the line are left
    ASSERT_EQ(boxes.texts().size(), 1u);
    EXPECT_EQ(boxes.texts()[0], "法線円弧  基準図形　選択エラー");
}

} // namespace
