#include "contour/NcArcGeometry.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numbers>

#include "shapemath/shapemath.h"

namespace ncgeometry {

namespace {

// Where a figure of a kind without end points stands in the test of two
// neighbours: far from any drawing.
constexpr double Nowhere = 9999.9876;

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
    entry.ends = sm::ArcEdgePoints(cx, cy, r, sa, ea);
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
    return sm::ChainCodeOfEnds(pa, pb, tolerance);
}

bool startsPastItsEnd(const CULGEO& g, double x, double y)
{
    const double from = std::atan2(y - g.sy, x - g.sx) * 180.0 / std::numbers::pi;
    const bool ccw = g.r >= 0.0;
    const double drawn = ccw ? std::fmod(g.ea - g.sa + 720.0, 360.0) : std::fmod(g.sa - g.ea + 720.0, 360.0);
    const double cut = ccw ? std::fmod(g.ea - from + 720.0, 360.0) : std::fmod(from - g.ea + 720.0, 360.0);
    // Past the end by 360 - cut, short of the start by cut - drawn.
    return cut > 180.0 + drawn / 2.0;
}

} // namespace ncgeometry
