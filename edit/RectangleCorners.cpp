/*
 * Builds relief arcs or oblong ends, plus two centre lines, from the last four lines of the figure
 * table and appends them behind those lines. SetRectangleCorners pairs each side with the one
 * before it, lets the function for the chosen kind write its geometry into one shared work record,
 * and stores and draws that record on success. The sides must follow one another clockwise: shifts
 * to the right have to lead inwards, and the order of the arc angles relies on it too. Angles are
 * in degrees.
 */
#include "edit/RectangleCorners.h"

#include <cmath>
#include <utility>

#include "core/qelcadDoc.h"
#include "edit/EditToolCommon.h"
#include "edit/GeoEdit.h"
#include "shapemath/shapemath.h"

namespace {
namespace rectcorners {

constexpr double Pi = 3.14159265358979323846;
constexpr double MatchTolerance = 0.1;
constexpr double CentreLineOvershoot = 2.0;
constexpr int CornerArcs = 1;
constexpr int LongSideArcs = 2;
constexpr int Oblong = 4;

double direction(double x1, double y1, double x2, double y2)
{
    double a = 0.0, length = 0.0;
    gs_cul_p2a(x1, y1, x2, y2, &a, &length);
    return a;
}

// Circle through three points into out, with the angles towards p and q.
void arcThrough(ZUKEI* out, const GeoPoint& p, double mx, double my, const GeoPoint& q)
{
    double cx = 0.0, cy = 0.0, r = 0.0;
    gs_cul_p3c(p.x, p.y, mx, my, q.x, q.y, &cx, &cy, &r);
    out->sx = cx;
    out->sy = cy;
    out->r = r;
    out->sa = direction(cx, cy, p.x, p.y);
    out->ea = direction(cx, cy, q.x, q.y);
}

} // namespace rectcorners
} // namespace

// The circle passes through the corner and one point on each side at the given size. At a square
// corner (0, 0) with size 10 the points (10, 0) and (0, 10) give centre (5, 5) and radius 7.07.
bool CornerArcCentred(platform::DrawContext*, ZUKEI side, ZUKEI previous, ZUKEI* out, double size,
                      double overshoot)
{
    GeoDivision a(&side);
    GeoDivision b(&previous);
    GeoPoint corner;
    const int code = a.MatchEnds(a, b, &corner.x, &corner.y, rectcorners::MatchTolerance);
    if (code == 0)
        return false;
    a.ApplyEndMatch(a, b, size, code, corner.x, corner.y);
    GeoPoint other;
    // Matched again with the roles exchanged, because the code describes the ends as seen from the
    // figure named first.
    const int back = b.MatchEnds(b, a, &other.x, &other.y, rectcorners::MatchTolerance);
    b.ApplyEndMatch(b, a, size, back, other.x, other.y);
    const GeoPoint pa = a.m_Point1;
    const GeoPoint pb = b.m_Point1;
    rectcorners::arcThrough(out, pa, corner.x, corner.y, pb);
    out->ex = corner.x;
    out->ey = corner.y;
    edittool::setFlagBit(out->flag3, FlagBit::CornerR, true);
    // Without overshoot the arc is a half circle, equally long both ways round, so its length
    // cannot pick the way. The order side, then previous, leads it through the corner of a
    // clockwise rectangle.
    if (overshoot < 0.001)
        return true;
    double qx = 0.0, qy = 0.0;
    // With size 10 and overshoot 2 the rise above the chord grows from 7.07 to 9.07 and the radius
    // becomes about 7.29. The wanted arc is then longer than a half circle, so a shorter one means
    // the angles are exchanged.
    gs_ExpoundLine(corner.x, corner.y, out->sx, out->sy, -overshoot, &qx, &qy);
    rectcorners::arcThrough(out, pa, qx, qy, pb);
    // The arc takes the way through the point beyond the corner.
    if (gs_getArcLength(out->r, out->sa, out->ea) < out->r * rectcorners::Pi)
        std::swap(out->sa, out->ea);
    return true;
}

bool CornerArcLongSide(platform::DrawContext*, ZUKEI side, ZUKEI previous, ZUKEI* out, double size,
                       double)
{
    // Both sides are copies, so the exchange leaves the table alone.
    if (ncw_NcLength(&previous) > ncw_NcLength(&side))
        std::swap(side, previous);
    GeoDivision a(&side);
    GeoDivision b(&previous);
    GeoPoint corner;
    const int code = a.MatchEnds(a, b, &corner.x, &corner.y, rectcorners::MatchTolerance);
    if (code == 0)
        return false;
    const bool cornerAtEnd = gs_Getlength(a.m_Start.x, a.m_Start.y, corner.x, corner.y) >= 0.001f;
    // Size 5 gives points 10 and 5 from the corner on the longer side; the nearer one becomes the
    // centre of a half circle from the corner to the farther one.
    a.ApplyEndMatch(a, b, 2.0 * size, code, corner.x, corner.y);
    const GeoPoint q2 = a.m_Point1;
    a.ApplyEndMatch(a, b, size, code, corner.x, corner.y);
    const GeoPoint m = a.m_Point1;
    out->sx = m.x;
    out->sy = m.y;
    out->r = std::fabs(size);
    out->sa = rectcorners::direction(m.x, m.y, q2.x, q2.y);
    out->ea = rectcorners::direction(m.x, m.y, corner.x, corner.y);
    gs_ChkArcAngle(&out->sa);
    gs_ChkArcAngle(&out->ea);
    // The bulge must face outwards whether the long side starts or ends at this corner, hence the
    // reversed order for the second case.
    if (cornerAtEnd)
        std::swap(out->sa, out->ea);
    return true;
}

bool OblongEnd(platform::DrawContext*, ZUKEI side, ZUKEI previous, ZUKEI* out, double, double)
{
    const double la = ncw_NcLength(&side);
    const double lb = ncw_NcLength(&previous);
    // Half the shorter side serves as radius and as inward shift of both sides: 40 by 20 gives
    // radius 10. The size and overshoot arguments play no part.
    const double h = (la < lb ? la : lb) / 2.0;
    if (lb > la)
        std::swap(side, previous);
    const double aa = rectcorners::direction(side.sx, side.sy, side.ex, side.ey);
    const double ab = rectcorners::direction(previous.sx, previous.sy, previous.ex, previous.ey);
    double cx = 0.0, cy = 0.0;
    if (gs_cul_llp(side.sx, side.sy, aa, h, previous.sx, previous.sy, ab, h, &cx, &cy) != 0)
        return false;
    out->sx = cx;
    out->sy = cy;
    out->r = h;
    // After the exchange previous is the short side. If it runs upwards on the left, the arc goes
    // from 90 to 270 through 180, outside the straight part.
    out->sa = ab;
    out->ea = ab + 180.0;
    gs_ChkArcSEAngle(&out->sa, &out->ea);
    return true;
}

bool RectangleCentreLine(platform::DrawContext*, ZUKEI side, ZUKEI next, ZUKEI* out)
{
    const double length = ncw_NcLength(&side);
    const double alpha = rectcorners::direction(side.sx, side.sy, next.ex, next.ey);
    const double beta = rectcorners::direction(next.sx, next.sy, next.ex, next.ey);
    double mx = 0.0, my = 0.0;
    // The diagonal from the start of side to the end of next meets the line halfway across the
    // rectangle at its centre.
    if (gs_cul_llp(side.sx, side.sy, alpha, 0.0, next.sx, next.sy, beta, length / 2.0, &mx, &my) != 0)
        return false;
    const double reach = length / 2.0 + rectcorners::CentreLineOvershoot;
    out->type = FigureKind::Line;
    out->ltype = LineType::DashDot;
    out->lwidth = 0;
    out->sx = mx;
    out->sy = my;
    // Shifting sideways to next means moving along side: a length of 40 gives a reach of 22 each
    // way.
    gs_posOffSet(&out->sx, &out->sy, beta, reach);
    out->ex = mx;
    out->ey = my;
    gs_posOffSet(&out->ex, &out->ey, beta, -reach);
    return true;
}

int RectangleCornerFigureCount(int kind)
{
    switch (kind) {
    case rectcorners::CornerArcs:
    case rectcorners::LongSideArcs: return 6;
    case rectcorners::Oblong: return 4;
    default: return 0;
    }
}

int SetRectangleCorners(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected,
                        int* masked, int n, double size, double overshoot, int, int kind)
{
    if (RectangleCornerFigureCount(kind) == 0)
        return 0;
    // Starting from the fourth line lets the new figures inherit what the geometry functions do
    // not set, such as the colour.
    ZUKEI w = figures[n];
    int k = 0;
    // The four arrays must already have room behind n for RectangleCornerFigureCount(kind)
    // entries.
    auto append = [&](const ZUKEI& fig) {
        ++k;
        figures[n + k] = fig;
        displayed[n + k] = 1;
        selected[n + k] = 0;
        masked[n + k] = 0;
        gs_OneSelectGeo(dc, fig, fig.color, 0);
    };
    // The first side is paired with the fourth to close the ring. For an oblong the pairs 1 with 4
    // and 3 with 2 each contain a different short side.
    for (int i = 1; i <= 4; ++i) {
        const ZUKEI& side = figures[n - 4 + i];
        const ZUKEI& previous = figures[n - 4 + (i == 1 ? 4 : i - 1)];
        bool made = false;
        if (kind == rectcorners::CornerArcs)
            made = CornerArcCentred(dc, side, previous, &w, size, overshoot);
        else if (kind == rectcorners::LongSideArcs)
            made = CornerArcLongSide(dc, side, previous, &w, size, overshoot);
        else if (i == 1 || i == 3)
            made = OblongEnd(dc, side, previous, &w, size, overshoot);
        // A skipped corner leaves no gap, since k grows only in append; the result may then be
        // below RectangleCornerFigureCount.
        if (!made)
            continue;
        w.type = FigureKind::Arc;
        append(w);
    }
    // The centre lines are no corner figures.
    edittool::setFlagBit(w.flag3, FlagBit::CornerR, false);
    for (int j = 1; j <= 2; ++j) {
        if (!RectangleCentreLine(dc, figures[n - 4 + j], figures[n - 3 + j], &w))
            continue;
        w.type = FigureKind::Line;
        append(w);
    }
    return k;
}

int AppendRectangleCorners(platform::DrawContext* dc, CqelcadDoc& doc, int kind, double size,
                           double overshoot)
{
    return SetRectangleCorners(dc, doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                               doc.m_SelectFlags.data(), doc.m_MaskFlags.data(), doc.m_FigureCount,
                               size, overshoot, 0, kind);
}
