#pragma once
// Small helpers of the offset engine and the optimisation on the figure
// table: end points, the chain test and the bounds of one figure.
#include <cmath>

#include "figure_record/figure_record.h"
#include "shapemath/shapemath.h"

namespace offset_table {

// A corner arc rounds a gap between offset copies wider than this; an arc
// whose offset radius falls below it counts as collapsed at the corner.
constexpr double kCornerGap = 0.1;
// The driver's runs round every gap wider than this: ends closer than it
// leave the path within it of the offset.
constexpr double kJoinedGap = 0.001;

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// The cross product of two directions: positive where b turns anticlockwise
// from a.
inline double crossOf(Point a, Point b) { return a.x * b.y - a.y * b.x; }

inline bool isLine(const ZUKEI& f) { return f.type == FigureKind::Line; }
inline bool isArc(const ZUKEI& f) { return f.type == FigureKind::Arc; }
inline bool isRound(const ZUKEI& f)
{
    return f.type == FigureKind::Arc || f.type == FigureKind::Circle;
}

// A line or arc shorter than a thousandth has no direction to offset
// along; such figures come from DXF files and from roundings that leave a
// side of length 0, and the contour run passes over them.
inline bool hasNoLength(const ZUKEI& f)
{
    return (isLine(f) || isArc(f)) && ncw_NcLength(&f) < 0.001;
}

// One end of a figure as gs_GetPosSpEpGeo gives it, without working out
// the other: an arc's end is its centre's point at angle 0 turned through
// the end's angle, the same steps as there.
inline Point endPointOf(const ZUKEI& f, bool atEnd)
{
    switch (f.type) {
    case FigureKind::Line:
    case FigureKind::SplineFirst:
    case FigureKind::SplinePoint:
        return atEnd ? Point{f.ex, f.ey} : Point{f.sx, f.sy};
    case FigureKind::Arc:
    case FigureKind::Circle: {
        Point p{f.sx + std::fabs(f.r), f.sy};
        gs_cul_Rotation(&p.x, &p.y, f.sx, f.sy, atEnd ? f.ea : f.sa);
        return p;
    }
    default: return {};
    }
}

inline Point startOf(const ZUKEI& f) { return endPointOf(f, false); }
inline Point endOf(const ZUKEI& f) { return endPointOf(f, true); }

// Whether a and b meet end to end in any way within tol.
inline bool connected(const ZUKEI& a, const ZUKEI& b, double tol)
{
    return gs_ChkChainLine(a, b, nullptr, nullptr, tol) != ChainCode::None;
}

inline bool meets(Point p, Point q, double tol)
{
    return gs_Getlength(p.x, p.y, q.x, q.y) < tol;
}

inline bool hasBit(std::uint32_t word, int bit) { return gs_BitChkNo(static_cast<int>(word), bit); }
inline std::uint32_t withBit(std::uint32_t word, int bit, bool on)
{
    // Only the low eight bits are flag bits; the rest of the word stays.
    const std::uint32_t mask = 1u << (bit - 1);
    return on ? (word | mask) : (word & ~mask);
}

// The angle a in [0, 360).
inline double angle360(double a)
{
    // Within one turn either side the remainder is a, or a less one turn,
    // which is exact there: the same value fmod gives, without its cost.
    if (a >= 0.0 && a < 360.0)
        return a;
    if (a >= 360.0 && a < 720.0)
        return a - 360.0;
    if (a < 0.0 && a > -360.0)
        return a + 360.0;
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

// The angle an arc turns through in its direction of travel (anticlockwise
// for r >= 0), in [0, 360], as arc lengths are measured: an end angle one
// turn on from the start (within 0.001) is a full circle, as is a circle.
inline double sweepOf(const ZUKEI& f)
{
    if (f.type == FigureKind::Circle)
        return 360.0;
    const double raw = f.r >= 0.0 ? f.ea - f.sa : f.sa - f.ea;
    return std::fabs(raw - 360.0) <= 0.001 ? 360.0 : angle360(raw);
}

// Whether the direction a (degrees) from an arc's centre lies on the arc.
inline bool onSweep(const ZUKEI& f, double a)
{
    const double along = angle360(f.r >= 0.0 ? a - f.sa : f.sa - a);
    return along <= sweepOf(f);
}

// Axis-aligned bounds that hold the figure: a line's ends, an arc's ends
// and the points of its circle at 0, 90, 180 and 270 degrees that lie on it.
struct Bounds {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};
// The bounds of a round figure from its sweep and end points, as sweepOf,
// startOf and endOf give them: for callers that have them already.
inline Bounds boundsOf(const ZUKEI& f, double sweep, Point s, Point e)
{
    const double r = std::fabs(f.r);
    if (sweep >= 360.0 || sweep <= 0.0)
        return {f.sx - r, f.sy - r, f.sx + r, f.sy + r};
    Bounds b{std::fmin(s.x, e.x), std::fmin(s.y, e.y), std::fmax(s.x, e.x), std::fmax(s.y, e.y)};
    // onSweep, with the sweep worked out once for the four directions.
    const auto on = [&](double a) { return angle360(f.r >= 0.0 ? a - f.sa : f.sa - a) <= sweep; };
    if (on(0.0))
        b.x2 = f.sx + r;
    if (on(90.0))
        b.y2 = f.sy + r;
    if (on(180.0))
        b.x1 = f.sx - r;
    if (on(270.0))
        b.y1 = f.sy - r;
    return b;
}

inline Bounds boundsOf(const ZUKEI& f)
{
    if (!isRound(f))
        return {std::fmin(f.sx, f.ex), std::fmin(f.sy, f.ey), std::fmax(f.sx, f.ex),
                std::fmax(f.sy, f.ey)};
    const double sweep = sweepOf(f);
    if (sweep >= 360.0 || sweep <= 0.0)
        return boundsOf(f, sweep, {}, {});
    return boundsOf(f, sweep, startOf(f), endOf(f));
}

// Bounds of a round figure's whole circle, grown past the rounding of the
// end points boundsOf works out: they hold its bounds, so an arc whose
// circle lies out of reach (or inside bounds already known) need not have
// its own bounds worked out.
inline Bounds circleBoundsOf(const ZUKEI& f)
{
    const double r = std::fabs(f.r) * (1.0 + 1e-9) + 1e-9 * (std::fabs(f.sx) + std::fabs(f.sy) + 1.0);
    return {f.sx - r, f.sy - r, f.sx + r, f.sy + r};
}

} // namespace offset_table
