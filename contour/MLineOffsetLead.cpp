// Approach and retreat figures of a contour tool path.
#include <cmath>
#include <numbers>

#include "contour/MLineOffset.h"
#include "contour/OffsetTable.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

using namespace offset_table;

namespace {

constexpr double kDeg = std::numbers::pi / 180.0;

// The unit normal to the right of the direction of travel of fig at its
// start (atEnd false) or end.
Point rightNormal(const ZUKEI& fig, bool atEnd)
{
    if (isLine(fig)) {
        const double a = gs_GetAngle(fig.sx, fig.sy, fig.ex, fig.ey) * kDeg;
        return {std::sin(a), -std::cos(a)};
    }
    const double t = (atEnd ? fig.ea : fig.sa) * kDeg;
    // Counter-clockwise: the right side is away from the centre.
    const double s = fig.r >= 0.0 ? 1.0 : -1.0;
    return {s * std::cos(t), s * std::sin(t)};
}

double normalAngle(double a)
{
    a = std::fmod(a, 360.0);
    return a < 0.0 ? a + 360.0 : a;
}

ZUKEI leadLine(const ZUKEI& from, Point p, Point q)
{
    ZUKEI z = from;
    gs_setdxf_line(&z, p.x, p.y, q.x, q.y);
    z.r = z.sa = z.ea = 0.0;
    z.ltype = 0;
    return z;
}

ZUKEI leadArc(const ZUKEI& from, Point c, double r, double sa, double ea)
{
    ZUKEI z = from;
    z.type = FigureKind::Arc;
    z.sx = c.x;
    z.sy = c.y;
    z.ex = z.ey = 0.0;
    z.r = r;
    z.sa = normalAngle(sa);
    z.ea = normalAngle(ea);
    z.ltype = 0;
    return z;
}

} // namespace

int gs_OffsetLineSetStrtGeo(int flags, int leadInDone)
{
    return gs_BitSetNo(flags, FlagBit::StartFigure, leadInDone == 0 ? 1 : 0);
}

int gs_OffsetReadInOutLine(ZUKEI* figs, int* disp, int* sel, int* mask, long count, ZUKEI fig,
                           double d, int inOut, int shape, double length, double angle,
                           int arcLine, double toolRadius, double /*tolerance*/)
{
    if (shape == 0 || !(isLine(fig) || isRound(fig)))
        return 0;
    const double side = d >= 0.0 ? 1.0 : -1.0;
    double lead = side * std::fabs(length);
    if (length < 0.1)
        lead = side * std::fmin(2.0 * std::fabs(toolRadius), 50.0);

    // The path ends and the points |lead| beside them on the side of the
    // compensation, measured along the path's normal (also where the lead
    // is longer than an arc's radius).
    const Point p0s = startOf(fig);
    const Point p0e = endOf(fig);
    const Point ns = rightNormal(fig, false);
    const Point ne = rightNormal(fig, true);
    const Point ps{p0s.x + lead * ns.x, p0s.y + lead * ns.y};
    const Point pe{p0e.x + lead * ne.x, p0e.y + lead * ne.y};

    ZUKEI made[2];
    int n = 0;
    if (inOut == 1) {
        if (shape == 1) {
            Point a = ps;
            gs_cul_Rotation(&a.x, &a.y, p0s.x, p0s.y, side * (angle - 90.0));
            made[n++] = leadLine(fig, a, p0s);
        } else {
            const double a0 = gs_GetAngle(ps.x, ps.y, p0s.x, p0s.y);
            const ZUKEI arc = leadArc(fig, ps, -lead, a0 + side * angle, a0);
            if (arcLine == 1)
                made[n++] = leadLine(fig, ps, startOf(arc));
            made[n++] = arc;
        }
    } else {
        if (shape == 1) {
            Point b = pe;
            gs_cul_Rotation(&b.x, &b.y, p0e.x, p0e.y, side * (90.0 - angle));
            made[n++] = leadLine(fig, p0e, b);
        } else {
            const double a0 = gs_GetAngle(pe.x, pe.y, p0e.x, p0e.y);
            const ZUKEI arc = leadArc(fig, pe, -lead, a0, a0 - side * angle);
            made[n++] = arc;
            if (arcLine == 1) {
                // The line leaves 3.0 beyond the centre, away from the path,
                // so that a short lead never turns back onto the part.
                const double k = 3.0 / std::fabs(lead);
                const Point beyond{pe.x + (pe.x - p0e.x) * k, pe.y + (pe.y - p0e.y) * k};
                made[n++] = leadLine(fig, endOf(arc), beyond);
            }
        }
    }

    int appended = 0;
    for (int k = 0; k < n; ++k) {
        if (count + appended > FigureTable::AppendLimit)
            break;
        const long at = count + appended + 1;
        figs[at] = made[k];
        disp[at] = 1;
        sel[at] = 0;
        mask[at] = 0;
        ++appended;
    }
    return appended;
}

namespace {

bool takesLeads(const ZUKEI& fig, int type)
{
    return type == 1 || type == 2 || (type == 13 && hasBit(fig.flag1, FlagBit::Compensation));
}

void markLead(ZUKEI& z, bool compensation, int side, bool approach)
{
    z.flag1 = withBit(z.flag1, FlagBit::Compensation, compensation);
    z.flag1 = withBit(z.flag1, FlagBit::RightSide, side != 0);
    z.flag1 = withBit(z.flag1, FlagBit::Approach, approach);
}

} // namespace

int CMLineOffset::MOffsetLineReadIn(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                                    ZUKEI fig, int type)
{
    if (m_LeadInDone == 1)
        return 0;
    int n = 0;
    if (takesLeads(fig, type)) {
        if (HasRoom(count, 2)) {
            n = gs_OffsetReadInOutLine(figs, disp, sel, mask, count, fig, m_Distance, 1,
                                       m_InShape, m_InLength, m_InAngle, m_ArcLine,
                                       m_ToolRadius, m_Tolerance);
            for (int k = 1; k <= n; ++k)
                markLead(figs[count + k], true, m_Side, true);
        }
    }
    m_LeadInDone = 1;
    return n;
}

int CMLineOffset::MOffsetLineReadOut(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                                     ZUKEI fig, int type)
{
    if (m_LeadInDone != 1)
        return 0;
    int n = 0;
    if (takesLeads(fig, type)) {
        if (HasRoom(count, 2)) {
            n = gs_OffsetReadInOutLine(figs, disp, sel, mask, count, fig, m_Distance, 2,
                                       m_OutShape, m_OutLength, m_OutAngle, m_ArcLine,
                                       m_ToolRadius, m_Tolerance);
            const bool arcWithLine = m_OutShape == 2 && n == 2;
            for (int k = 1; k <= n; ++k) {
                // The arc before its line still runs compensated; the
                // line, or a lead on its own, cancels.
                const bool arc = arcWithLine && k == 1;
                markLead(figs[count + k], arc, m_Side, arcWithLine);
            }
            m_LeadOutCount = n;
        }
    }
    m_LeadInDone = 0;
    return n;
}
