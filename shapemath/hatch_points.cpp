// Crossings of a sweep line with the hatch boundary, and their order along
// the line.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "shapemath/shapemath.h"

namespace sm_hatch_detail {

namespace {

// A crossing next to an end of its line or arc (within the line
// tolerance) does not count on the figure: that end then lies on the
// sweep too, and the corner rule below settles it, so a sweep a hair off
// a corner or an edge counts as one through it.
bool nearAnEnd(const ZUKEI& f, double x, double y)
{
    double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
    gs_GetPosSpEpGeo(&f, &sx, &sy, &ex, &ey);
    return gs_Getlength(sx, sy, x, y) <= 0.001 || gs_Getlength(ex, ey, x, y) <= 0.001;
}

// A crossing on a line figure counts only strictly between its ends.
bool onLine(const ZUKEI& f, double x, double y)
{
    const float length = gs_Getlength(f.sx, f.sy, f.ex, f.ey);
    if (!(gs_Getlength(f.sx, f.sy, x, y) < length && gs_Getlength(f.ex, f.ey, x, y) < length))
        return false;
    return gs_DimLength(f.sx, f.sy, gs_GetAngle(f.sx, f.sy, f.ex, f.ey), x, y) <= 0.001 &&
           !nearAnEnd(f, x, y);
}

// An arc's crossing counts strictly inside its angles, like a line's. A
// circle has no ends, so every crossing counts: a sweep through its centre
// meets it twice at any angle.
bool onRound(const ZUKEI& f, double x, double y)
{
    if (f.type == FigureKind::Circle)
        return true;
    double sa = 0.0;
    double ea = 0.0;
    counterClockwiseAngles(f, &sa, &ea);
    return gs_ArcAngleRengeChk(sa, ea, gs_GetAngle(f.sx, f.sy, x, y)) && !nearAnEnd(f, x, y);
}

// An end of a boundary figure that lies on the sweep line, the side of
// the line its figure leaves that end to (+1 left, -1 right, 0 along it),
// and for a line along the sweep the index of its other end.
struct EndOnSweep {
    double x, y;
    int side;
    int partner = -1;
};

// Which side of the sweep line (through (x1, y1) in the direction angle)
// the point lies on, 0 within the line tolerance.
int sideOf(double x1, double y1, double angle, double x, double y)
{
    const double a = angle * std::numbers::pi / 180.0;
    const double d = (x - x1) * -std::sin(a) + (y - y1) * std::cos(a);
    return d > 0.001 ? 1 : (d < -0.001 ? -1 : 0);
}

// The ends of a line or an arc that lie on the sweep line, each with the
// side its figure runs to from there: a line towards its other end, an
// arc towards a point a little way along it.
void endsOnSweep(const ZUKEI& f, double x1, double y1, double angle, std::vector<EndOnSweep>& out)
{
    double ends[2][2];
    double inward[2][2];
    if (f.type == FigureKind::Line) {
        ends[0][0] = f.sx, ends[0][1] = f.sy, ends[1][0] = f.ex, ends[1][1] = f.ey;
        inward[0][0] = f.ex, inward[0][1] = f.ey, inward[1][0] = f.sx, inward[1][1] = f.sy;
    } else {
        double sa = 0.0;
        double ea = 0.0;
        counterClockwiseAngles(f, &sa, &ea);
        double sweep = ea - sa;
        if (sweep <= 0.0)
            sweep += 360.0;
        const double step = std::min(1.0, sweep / 2.0);
        const double r = std::fabs(f.r);
        const double at[2][2] = {{sa, sa + step}, {ea, ea - step}};
        for (int k = 0; k < 2; ++k) {
            ends[k][0] = f.sx + r * std::cos(at[k][0] * std::numbers::pi / 180.0);
            ends[k][1] = f.sy + r * std::sin(at[k][0] * std::numbers::pi / 180.0);
            inward[k][0] = f.sx + r * std::cos(at[k][1] * std::numbers::pi / 180.0);
            inward[k][1] = f.sy + r * std::sin(at[k][1] * std::numbers::pi / 180.0);
        }
    }
    const std::size_t first = out.size();
    for (int k = 0; k < 2; ++k) {
        if (sideOf(x1, y1, angle, ends[k][0], ends[k][1]) == 0)
            out.push_back({ends[k][0], ends[k][1],
                           sideOf(x1, y1, angle, inward[k][0], inward[k][1])});
    }
    // A line with both ends on the sweep runs along it.
    if (f.type == FigureKind::Line && out.size() == first + 2 && out[first].side == 0) {
        out[first].partner = static_cast<int>(first + 1);
        out[first + 1].partner = static_cast<int>(first);
    }
}

// Where the boundary meets the sweep line at figure ends: the ends that
// meet at one point, and the side each runs to from there.
struct Meeting {
    std::vector<std::size_t> ends;
    bool meets(const std::vector<EndOnSweep>& all, int sides) const
    {
        // sides: 2 two figures leaving to opposite sides, 1 one figure
        // along the line and one leaving it, 0 two figures along it.
        if (ends.size() != 2)
            return false;
        const int a = all[ends[0]].side;
        const int b = all[ends[1]].side;
        switch (sides) {
        case 2: return a * b < 0;
        case 1: return (a == 0) != (b == 0);
        default: return a == 0 && b == 0;
        }
    }
    std::size_t other(std::size_t end) const { return ends[0] == end ? ends[1] : ends[0]; }
};

// Crossings where the boundary passes from one side of the sweep line to
// the other at figure ends, which do not count on the figures themselves:
// without these a sweep through such a corner loses a crossing and pairs
// the rest wrongly (a line across a hole).
//  - A corner of two figure ends, one running to each side, is one
//    crossing.
//  - A run of edges along the line between a figure leaving to one side
//    and one leaving to the other is one crossing spanning the run, so the
//    line keeps the part of it inside the area and no more.
// A corner or a run that only touches the line, with the boundary staying
// on one side, is no crossing. Neither is counted again where a crossing
// on a figure was already found (a sweep a hair off the corner).
void cornerCrossings(const std::vector<EndOnSweep>& ends, std::vector<Crossing>& found)
{
    std::vector<Meeting> meetings;
    std::vector<std::size_t> meetingOf(ends.size());
    std::vector<bool> grouped(ends.size(), false);
    for (std::size_t a = 0; a < ends.size(); ++a) {
        if (grouped[a])
            continue;
        Meeting m{{a}};
        meetingOf[a] = meetings.size();
        for (std::size_t b = a + 1; b < ends.size(); ++b) {
            if (!grouped[b] && gs_Getlength(ends[a].x, ends[a].y, ends[b].x, ends[b].y) <= 0.001) {
                m.ends.push_back(b);
                meetingOf[b] = meetings.size();
                grouped[b] = true;
            }
        }
        meetings.push_back(std::move(m));
    }
    const auto counted = [&](double x, double y) {
        return std::any_of(found.begin(), found.end(), [&](const Crossing& c) {
            return gs_Getlength(c.x, c.y, x, y) <= 0.001;
        });
    };
    std::vector<bool> walked(meetings.size(), false);
    for (std::size_t k = 0; k < meetings.size(); ++k) {
        const Meeting& m = meetings[k];
        const EndOnSweep& e = ends[m.ends[0]];
        if (m.meets(ends, 2)) {
            if (!counted(e.x, e.y))
                found.push_back({e.x, e.y});
            continue;
        }
        if (walked[k] || !m.meets(ends, 1))
            continue;
        // Follow the edges along the line to the run's other end.
        walked[k] = true;
        std::size_t along = ends[m.ends[0]].side == 0 ? m.ends[0] : m.ends[1];
        const int fromSide = ends[m.other(along)].side;
        for (std::size_t step = 0; step < ends.size(); ++step) {
            const int next = ends[along].partner;
            if (next < 0)
                break;
            const std::size_t at = meetingOf[static_cast<std::size_t>(next)];
            const Meeting& n = meetings[at];
            if (n.meets(ends, 0)) {
                along = n.other(static_cast<std::size_t>(next));
                continue;
            }
            if (!n.meets(ends, 1))
                break;
            walked[at] = true;
            const EndOnSweep& last = ends[n.other(static_cast<std::size_t>(next))];
            if (fromSide * last.side < 0 && !counted(e.x, e.y) && !counted(last.x, last.y))
                found.push_back({e.x, e.y, last.x, last.y});
            break;
        }
    }
}

} // namespace

void counterClockwiseAngles(const ZUKEI& arc, double* sa, double* ea)
{
    *sa = arc.sa;
    *ea = arc.ea;
    if (arc.r < 0.0)
        std::swap(*sa, *ea);
    gs_ChkArcAngle(sa);
    gs_ChkArcAngle(ea);
}

void drawFigure(platform::DrawContext* dc, const ZUKEI& fig, COLORREF colour)
{
    if (dc != nullptr)
        gs_OneSelectGeo(dc, fig, colour, 0);
}

std::vector<Crossing> crossings(platform::DrawContext* dc, const ZUKEI* figs, const int* sel,
                                int count, double x1, double y1, double x2, double y2)
{
    std::vector<Crossing> found;
    std::vector<EndOnSweep> ends;
    const double angle = gs_GetAngle(x1, y1, x2, y2);
    for (int i = 1; i <= count; ++i) {
        const ZUKEI& f = figs[i];
        if (sel[i] != 1)
            continue;
        double px = 0.0;
        double py = 0.0;
        double qx = 0.0;
        double qy = 0.0;
        if (f.type == FigureKind::Line) {
            drawFigure(dc, f, f.color);
            const double lineAngle = gs_GetAngle(f.sx, f.sy, f.ex, f.ey);
            if (gs_cul_llp(x1, y1, angle, 0.0, f.sx, f.sy, lineAngle, 0.0, &px, &py) == 0 &&
                onLine(f, px, py))
                found.push_back({px, py});
            endsOnSweep(f, x1, y1, angle, ends);
        } else if (f.type == FigureKind::Arc || f.type == FigureKind::Circle) {
            drawFigure(dc, f, f.color);
            if (f.type == FigureKind::Arc)
                endsOnSweep(f, x1, y1, angle, ends);
            if (gs_cul_lcp(x1, y1, angle, 0.0, f.sx, f.sy, std::fabs(f.r), 0.0, &px, &py, &qx,
                           &qy) != 0)
                continue;
            // A tangent only touches: the line stays on one side.
            if (gs_Getlength(px, py, qx, qy) <= 0.01)
                continue;
            if (onRound(f, px, py))
                found.push_back({px, py});
            if (onRound(f, qx, qy))
                found.push_back({qx, qy});
        }
    }
    cornerCrossings(ends, found);
    return found;
}

void sortAlong(std::vector<Crossing>& points, double angle)
{
    const double folded = gs_SetAng(angle);
    const bool byY = std::fabs(folded - 90.0) < 0.001 || std::fabs(folded + 90.0) < 0.001;
    const auto key = [byY](const Crossing& c) { return byY ? c.y : c.x; };
    std::erase_if(points, [](const Crossing& c) {
        return !std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.x2) ||
               !std::isfinite(c.y2);
    });
    for (Crossing& c : points) {
        if ((byY ? c.y2 : c.x2) < key(c))
            c = Crossing(c.x2, c.y2, c.x, c.y);
    }
    std::stable_sort(points.begin(), points.end(),
                     [&](const Crossing& a, const Crossing& b) { return key(a) < key(b); });
    // Two points on the same key are one crossing for the pairing.
    const auto last = std::unique(points.begin(), points.end(), [&](const Crossing& a, const Crossing& b) {
        return key(a) == key(b);
    });
    points.erase(last, points.end());
}

} // namespace sm_hatch_detail

using namespace sm_hatch_detail;

SM_API int gs_HatchCreateZigzag(platform::DrawContext* dc, ZUKEI* figs, int* /*disp*/, int* sel,
                                int* /*mask*/, int count, ZUKEI* seed, double* points)
{
    const std::vector<Crossing> found =
        crossings(dc, figs, sel, count, seed->sx, seed->sy, seed->ex, seed->ey);
    const int n = std::min(static_cast<int>(found.size()), HatchBufferPoints);
    for (int k = 0; k < n; ++k) {
        points[2 * (k + 1)] = found[k].x;
        points[2 * (k + 1) + 1] = found[k].y;
    }
    return n;
}

SM_API int gs_HatchPointSort(double* points, int n, double angle)
{
    n = std::clamp(n, 0, HatchBufferPoints);
    std::vector<Crossing> list;
    list.reserve(n);
    for (int k = 1; k <= n; ++k)
        list.push_back({points[2 * k], points[2 * k + 1]});
    sortAlong(list, angle);
    for (std::size_t k = 0; k < list.size(); ++k) {
        points[2 * (k + 1)] = list[k].x;
        points[2 * (k + 1) + 1] = list[k].y;
    }
    return static_cast<int>(list.size());
}
