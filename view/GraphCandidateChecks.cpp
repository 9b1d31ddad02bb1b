// Checks of the candidate table for the corner tools: how many candidates
// a construction left, and whether a fillet candidate touches the extent
// of a picked segment; and the direction-display mode of the graph state.
#include <cmath>

#include "shapemath/shapemath.h"
#include "view/Graph.h"

namespace {
namespace graphchecks {

constexpr double Tolerance = 0.01;

// The direction-display mode last recorded; no drawing reads it.
int directionDisplay = 0;

// Two directions agree when they differ by less than the tolerance, or by
// a full turn within it.
bool sameDirection(double a, double b)
{
    const double d = std::fabs(a - b);
    return d < Tolerance || std::fabs(d - 360.0) < Tolerance;
}

bool onLine(const ZUKEI& line, double px, double py)
{
    return sameDirection(gs_GetAngle(line.sx, line.sy, px, py),
                         gs_GetAngle(px, py, line.ex, line.ey));
}

double directionFromCentre(const ZUKEI& arc, double px, double py)
{
    double a = gs_GetAngle(arc.sx, arc.sy, px, py);
    if (a < 0.0)
        a += 360.0;
    return a;
}

bool onArc(const ZUKEI& arc, double px, double py, double a)
{
    const double r = std::hypot(px - arc.sx, py - arc.sy);
    return dm_ChkAngleAngle(arc.sa, arc.ea, a) != 0 && std::fabs(r - arc.r) < Tolerance;
}

} // namespace graphchecks
} // namespace

int GRAPH::CountCandidates()
{
    int n = 0;
    for (int i = 1; i <= 8; ++i)
        if (m_CulCandidates[i].kind != 0)
            ++n;
    return n;
}

int GRAPH::CheckCandidateOnFigure(ZUKEI fig, int entry, double* out1, double* out2)
{
    using namespace graphchecks;
    if (entry < 1 || entry > GraphCandidateCount || m_CulCandidates[entry].kind != 2)
        return -1;
    CulCandidate& c = m_CulCandidates[entry];
    switch (fig.type) {
    case FigureKind::Line:
        if (onLine(fig, c.sx, c.sy)) {
            *out1 = c.sx;
            *out2 = c.sy;
            return 1;
        }
        if (onLine(fig, c.ex, c.ey)) {
            *out1 = c.ex;
            *out2 = c.ey;
            return 2;
        }
        c.kind = 0;
        return 0;
    case FigureKind::Arc: {
        const double as = directionFromCentre(fig, c.sx, c.sy);
        if (onArc(fig, c.sx, c.sy, as)) {
            *out1 = *out2 = as;
            return 1;
        }
        const double ae = directionFromCentre(fig, c.ex, c.ey);
        if (onArc(fig, c.ex, c.ey, ae)) {
            *out1 = *out2 = ae;
            return 2;
        }
        c.kind = 0;
        *out1 = ae;
        return 0;
    }
    default:
        return 0;
    }
}

int GRAPH::SetDirectionDisplay(int mode)
{
    graphchecks::directionDisplay = mode;
    return 1;
}

int GRAPH::DirectionDisplayMode()
{
    return graphchecks::directionDisplay;
}
