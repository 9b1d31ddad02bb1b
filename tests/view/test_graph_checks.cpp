// The corner tools' checks of the candidate table: the candidate count and
// whether a fillet candidate touches the picked segment.
#include <gtest/gtest.h>

#include <cmath>

#include "shapemath/shapemath.h"
#include "view/Graph.h"

namespace {

class GraphChecks : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (CulCandidate& c : m_CulCandidates)
            c = CulCandidate{};
    }
    static void setArc(int i, double cx, double cy, double r, double sx, double sy, double ex,
                       double ey)
    {
        m_CulCandidates[i] = CulCandidate{2, cx, cy, sx, sy, ex, ey, r};
    }
};

TEST_F(GraphChecks, CountCandidatesCountsEntriesOneToEightOnly)
{
    EXPECT_EQ(GRAPH::CountCandidates(), 0);
    for (int i : {1, 3, 8, 9, 10})
        m_CulCandidates[i].kind = 1;
    m_CulCandidates[0].kind = 2;
    EXPECT_EQ(GRAPH::CountCandidates(), 3);
}

TEST_F(GraphChecks, ArcCandidateOnALine)
{
    ZUKEI line{};
    gs_SetDxfLine_line(&line, 0, 0, 100, 0);
    double o1 = -1.0, o2 = -1.0;

    // Start point on the segment.
    setArc(1, 20, 10, 10, 20, 0, 10, 10);
    EXPECT_EQ(GRAPH::CheckCandidateOnFigure(line, 1, &o1, &o2), 1);
    EXPECT_DOUBLE_EQ(o1, 20.0);
    EXPECT_DOUBLE_EQ(o2, 0.0);

    // Only the end point on it.
    setArc(2, 20, 10, 10, 10, 10, 20, 0);
    EXPECT_EQ(GRAPH::CheckCandidateOnFigure(line, 2, &o1, &o2), 2);
    EXPECT_DOUBLE_EQ(o1, 20.0);

    // Touching the line beyond its end: emptied.
    setArc(3, 110, 10, 10, 110, 0, 100, 10);
    EXPECT_EQ(GRAPH::CheckCandidateOnFigure(line, 3, &o1, &o2), 0);
    EXPECT_EQ(m_CulCandidates[3].kind, 0);

    // Not an arc candidate.
    m_CulCandidates[4].kind = 1;
    EXPECT_EQ(GRAPH::CheckCandidateOnFigure(line, 4, &o1, &o2), -1);
    EXPECT_EQ(GRAPH::CheckCandidateOnFigure(line, 5, &o1, &o2), -1);
}

TEST_F(GraphChecks, ArcCandidateOnAnArcGivesTheDirectionFromItsCentre)
{
    ZUKEI arc{};
    gs_SetDxfLine_arc(&arc, 0, 0, 50, 0, 90);
    double o1 = 0.0, o2 = 0.0;
    // A fillet that starts on the arc at 45 degrees.
    const double s = 50.0 / std::sqrt(2.0);
    setArc(1, s + 3, s + 3, 4, s, s, s + 6, s);
    EXPECT_EQ(GRAPH::CheckCandidateOnFigure(arc, 1, &o1, &o2), 1);
    EXPECT_NEAR(o1, 45.0, 1e-9);
    EXPECT_DOUBLE_EQ(o1, o2);

    // Both ends off the arc's range (below the x axis): emptied, out1 the
    // end's direction.
    setArc(2, 50, -10, 5, 50, -20, 40, -10);
    EXPECT_EQ(GRAPH::CheckCandidateOnFigure(arc, 2, &o1, &o2), 0);
    EXPECT_EQ(m_CulCandidates[2].kind, 0);
    EXPECT_NEAR(o1, 360.0 - std::atan2(10.0, 40.0) * 180.0 / M_PI, 1e-9);

    // A circle figure is no segment: nothing decided, the entry stays.
    ZUKEI circle{};
    gs_SetDxfLine_circle(&circle, 0, 0, 50);
    setArc(3, 0, 0, 1, 1, 0, 0, 1);
    EXPECT_EQ(GRAPH::CheckCandidateOnFigure(circle, 3, &o1, &o2), 0);
    EXPECT_EQ(m_CulCandidates[3].kind, 2);
}

TEST_F(GraphChecks, DirectionDisplayModeIsRecorded)
{
    EXPECT_EQ(GRAPH::SetDirectionDisplay(2), 1);
    EXPECT_EQ(GRAPH::DirectionDisplayMode(), 2);
    GRAPH::SetDirectionDisplay(0);
    EXPECT_EQ(GRAPH::DirectionDisplayMode(), 0);
}

} // namespace
