#include "contour/NcArcGeometry.h"

#include <algorithm>
#include <bit>

#include "shapemath/shapemath.h"

namespace ncgeometry {

namespace {

constexpr double Degree = std::numbers::pi / 180.0;
// Where a figure of a kind without end points stands in the test of two
// neighbours: far from any drawing.
constexpr double Nowhere = 9999.9876;

// The point (x, y) turned about (cx, cy) by ang degrees, as gs_cul_Rotation.
void rotate(double* x, double* y, double cx, double cy, double ang)
{
    if (ang == 0.0)
        return;
    const double dx = *x - cx;
    const double dy = *y - cy;
    const double t = std::fabs(ang) * Degree;
    const double s = ang < 0.0 ? -1.0 : 1.0;
    *x = cx + dx * std::cos(t) - s * dy * std::sin(t);
    *y = cy + dy * std::cos(t) + s * dx * std::sin(t);
}

// As gs_ArcEdgePoint: the point |r| right of the centre, turned by each
// angle.
ArcEnds arcEnds(double cx, double cy, double r, double sa, double ea)
{
    const double ar = std::fabs(r);
    ArcEnds e;
    e.sx = cx + ar;
    e.sy = cy;
    rotate(&e.sx, &e.sy, cx, cy, sa);
    e.ex = cx + ar;
    e.ey = cy;
    rotate(&e.ex, &e.ey, cx, cy, ea);
    return e;
}

bool isRound(int type)
{
    return type == FigureKind::Arc || type == FigureKind::Circle;
}

// The ends of a figure as the test of neighbours sees them; false for a
// kind that has none.
bool figureEnds(const ZUKEI& f, ArcEndsMemo& arcs, ArcEnds& e)
{
    switch (f.type) {
    case FigureKind::Line:
    case FigureKind::SplineFirst:
    case FigureKind::SplinePoint:
        e = ArcEnds{f.sx, f.sy, f.ex, f.ey};
        return true;
    case FigureKind::Arc:
    case FigureKind::Circle:
        e = arcs.ends(f.sx, f.sy, f.r, f.sa, f.ea);
        return true;
    default:
        e = ArcEnds{Nowhere, Nowhere, Nowhere, Nowhere};
        return false;
    }
}

bool meets(double x1, double y1, double x2, double y2, double tolerance)
{
    return length(x1, y1, x2, y2) < tolerance;
}

} // namespace

const ArcEnds& ArcEndsMemo::ends(double cx, double cy, double r, double sa, double ea)
{
    const std::uint64_t key[5] = {std::bit_cast<std::uint64_t>(cx), std::bit_cast<std::uint64_t>(cy),
                                  std::bit_cast<std::uint64_t>(r), std::bit_cast<std::uint64_t>(sa),
                                  std::bit_cast<std::uint64_t>(ea)};
    // The newest first: an arc is asked for again soon after.
    std::size_t at = m_Newest;
    for (std::size_t n = 0; n < m_Entries.size(); ++n) {
        const Entry& entry = m_Entries[at];
        const std::uint64_t differs = (entry.key[0] ^ key[0]) | (entry.key[1] ^ key[1]) |
                                      (entry.key[2] ^ key[2]) | (entry.key[3] ^ key[3]) |
                                      (entry.key[4] ^ key[4]);
        if (differs == 0 && entry.used)
            return entry.ends;
        at = at == 0 ? m_Entries.size() - 1 : at - 1;
    }
    m_Newest = (m_Newest + 1) % m_Entries.size();
    Entry& entry = m_Entries[m_Newest];
    std::copy(key, key + 5, entry.key.begin());
    entry.ends = arcEnds(cx, cy, r, sa, ea);
    entry.used = true;
    return entry.ends;
}

int chainCode(const ZUKEI& a, const ZUKEI& b, double tolerance, ArcEndsMemo& arcs)
{
    // The shape-math test shows its message for such an arc: it answers.
    if (isRound(a.type) && a.r == 0.0)
        return gs_ChkChainLine(a, b, nullptr, nullptr, tolerance);
    ArcEnds pa, pb;
    figureEnds(a, arcs, pa);
    if (!figureEnds(b, arcs, pb))
        return ChainCode::None;
    if (meets(pa.ex, pa.ey, pb.sx, pb.sy, tolerance))
        return ChainCode::EndStart;
    if (meets(pa.ex, pa.ey, pb.ex, pb.ey, tolerance))
        return ChainCode::EndEnd;
    if (meets(pa.sx, pa.sy, pb.sx, pb.sy, tolerance))
        return ChainCode::StartStart;
    if (meets(pa.sx, pa.sy, pb.ex, pb.ey, tolerance))
        return ChainCode::StartEnd;
    return ChainCode::None;
}

} // namespace ncgeometry
