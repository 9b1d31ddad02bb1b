// Crossings of a sweep line with the hatch boundary, and their order along
// the line.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "shapemath/shapemath.h"

namespace sm_hatch_detail {

namespace {

// A crossing on a line figure counts only strictly between its ends; a
// sweep through a corner is settled by the corner rule below.
bool onLine(const ZUKEI& f, double x, double y)
{
    const float length = gs_Getlength(f.sx, f.sy, f.ex, f.ey);
    if (!(gs_Getlength(f.sx, f.sy, x, y) < length && gs_Getlength(f.ex, f.ey, x, y) < length))
        return false;
    return gs_DimLength(f.sx, f.sy, gs_GetAngle(f.sx, f.sy, f.ex, f.ey), x, y) <= 0.001;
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
    return gs_ArcAngleRengeChk(sa, ea, gs_GetAngle(f.sx, f.sy, x, y));
}

// An end of a boundary figure that lies on the sweep line, and the side of
// the line its figure leaves that end to (+1 left, -1 right, 0 along it).
struct EndOnSweep {
    double x, y;
    int side;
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
    for (int k = 0; k < 2; ++k) {
        if (sideOf(x1, y1, angle, ends[k][0], ends[k][1]) == 0)
            out.push_back({ends[k][0], ends[k][1],
                           sideOf(x1, y1, angle, inward[k][0], inward[k][1])});
    }
}

// Corners on the sweep line where the boundary passes from one side to
// the other: two figure ends meeting there, one running to each side.
// Crossings at figure ends do not count on the figures themselves, so
// without these a sweep through such a corner loses a crossing and pairs
// the rest wrongly (a line across a hole). A corner that only touches the
// line, or where a figure runs along it, stays without a crossing.
void cornerCrossings(const std::vector<EndOnSweep>& ends, std::vector<Crossing>& found)
{
    std::vector<bool> used(ends.size(), false);
    for (std::size_t a = 0; a < ends.size(); ++a) {
        if (used[a])
            continue;
        std::vector<std::size_t> group{a};
        for (std::size_t b = a + 1; b < ends.size(); ++b) {
            if (!used[b] && gs_Getlength(ends[a].x, ends[a].y, ends[b].x, ends[b].y) <= 0.001) {
                group.push_back(b);
                used[b] = true;
            }
        }
        if (group.size() != 2 || ends[group[0]].side * ends[group[1]].side >= 0)
            continue;
        const bool counted = std::any_of(found.begin(), found.end(), [&](const Crossing& c) {
            return gs_Getlength(c.x, c.y, ends[a].x, ends[a].y) <= 0.001;
        });
        if (!counted)
            found.push_back({ends[a].x, ends[a].y});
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
            const bool firstCounts = onRound(f, px, py);
            if (firstCounts)
                found.push_back({px, py});
            if (gs_Getlength(px, py, qx, qy) > 0.01 && onRound(f, qx, qy))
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
    std::erase_if(points, [](const Crossing& c) { return !std::isfinite(c.x) || !std::isfinite(c.y); });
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
