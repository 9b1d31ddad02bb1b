#pragma once
// The geometry the contour NC writer asks for several times per figure:
// arc end points, lengths and how neighbours meet. Each function gives the
// very bits the shape-math function of the same purpose gives (the same
// operations in the same order), without its copies of whole records, and
// the arc ends are worked out once per arc instead of at every question.
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "core/figure_record.h"
#include "shapemath/sm_records.h"

namespace ncgeometry {

// The points at the start and end angle of an arc or circle.
struct ArcEnds {
    double sx = 0.0, sy = 0.0, ex = 0.0, ey = 0.0;
};

// The ends of the last few arcs asked for, known by the bits of their
// centre, radius and angles (so -0 and 0 are different arcs, as they are
// for the words printed from them).
class ArcEndsMemo {
public:
    const ArcEnds& ends(double cx, double cy, double r, double sa, double ea);

private:
    struct Entry {
        std::array<std::uint64_t, 5> key{};
        ArcEnds ends;
        bool used = false;
    };
    std::array<Entry, 4> m_Entries{};
    std::size_t m_Newest = 0;
};

// The distance in single precision, as gs_Getlength.
inline float length(double x1, double y1, double x2, double y2)
{
    const float dx = static_cast<float>(x2 - x1);
    const float dy = static_cast<float>(y2 - y1);
    const float sum = dx * dx + dy * dy;
    return std::sqrt(sum);
}

// The length of an arc of radius r (negative: clockwise) from sa to ea in
// degrees, as gs_getArcLength.
inline double arcLength(double r, double sa, double ea)
{
    if (r < 0.0) {
        r = -r;
        std::swap(sa, ea);
    }
    double sweep = 0.0;
    if (std::fabs(ea - sa - 360.0) <= 0.001) {
        sweep = ea - sa; // a full circle
    } else {
        if (sa > 180.0)
            sa -= 360.0;
        if (ea > 180.0)
            ea -= 360.0;
        if (sa > ea)
            ea += 360.0;
        sweep = ea - sa;
    }
    return 2.0 * std::numbers::pi * r * sweep / 360.0;
}

// The cutting length of a line, arc or circle (0 for other kinds), as
// ncw_NcLength.
inline double figureLength(const ZUKEI& figure)
{
    switch (figure.type) {
    case FigureKind::Line: return length(figure.sx, figure.sy, figure.ex, figure.ey);
    case FigureKind::Arc: return arcLength(figure.r, figure.sa, figure.ea);
    case FigureKind::Circle: return std::fabs(figure.r) * 2.0 * std::numbers::pi;
    default: return 0.0;
    }
}

// How a meets b: a ChainCode, as gs_ChkChainLine (which also shows its
// message for an arc a of radius 0).
int chainCode(const ZUKEI& a, const ZUKEI& b, double tolerance, ArcEndsMemo& arcs);

// The geometry part of a record, as gs_setCulPSwapFromDxf.
inline CULGEO geometryOf(const ZUKEI& f)
{
    return CULGEO{f.type, f.sx, f.sy, f.sz, f.ex, f.ey, f.ez, f.r, f.sa, f.ea};
}

} // namespace ncgeometry
