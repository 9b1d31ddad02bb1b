#pragma once
// Small helpers of the offset engine and the optimisation on the figure
// table: end points, the chain test and the bounds of one figure.
#include <cmath>

#include "core/figure_record.h"
#include "shapemath/shapemath.h"

namespace offset_table {

struct Point {
    double x = 0.0;
    double y = 0.0;
};

inline bool isLine(const ZUKEI& f) { return f.type == FigureKind::Line; }
inline bool isArc(const ZUKEI& f) { return f.type == FigureKind::Arc; }
inline bool isRound(const ZUKEI& f)
{
    return f.type == FigureKind::Arc || f.type == FigureKind::Circle;
}

inline Point startOf(const ZUKEI& f)
{
    Point s, e;
    gs_GetPosSpEpGeo(&f, &s.x, &s.y, &e.x, &e.y);
    return s;
}

inline Point endOf(const ZUKEI& f)
{
    Point s, e;
    gs_GetPosSpEpGeo(&f, &s.x, &s.y, &e.x, &e.y);
    return e;
}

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

// Axis-aligned bounds that hold the figure; an arc counts as its circle.
struct Bounds {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};
inline Bounds boundsOf(const ZUKEI& f)
{
    if (isRound(f)) {
        const double r = std::fabs(f.r);
        return {f.sx - r, f.sy - r, f.sx + r, f.sy + r};
    }
    return {std::fmin(f.sx, f.ex), std::fmin(f.sy, f.ey), std::fmax(f.sx, f.ex),
            std::fmax(f.sy, f.ey)};
}

} // namespace offset_table
