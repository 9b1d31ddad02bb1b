// Approach and retreat figures of a contour tool path.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "contour/LeadClearance.h"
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

// The signed lead distance for a lead of the given length: a length
// below 0.1 takes twice the tool radius, at most 50.
double leadLength(double length, double toolRadius, double side = 1.0)
{
    if (length < 0.1)
        return side * std::fmin(2.0 * std::fabs(toolRadius), 50.0);
    return side * std::fabs(length);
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
    const double lead = leadLength(length, toolRadius, side);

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

const char* const LeadIntoPart =
    "アプローチ／リトラクトが加工形状に食い込みます\n\n"
    "開始点を変えるか、アプローチ／リトラクトの長さを短くしてください\n\n"
    "ＮＣデータは作成されません";
const char* const ToolDoesNotFit =
    "開始点に工具が入りません\n\n"
    "別の開始点を選んでください\n\n"
    "ＮＣデータは作成されません";
// A lead may come this much nearer to the contour than the path itself.
constexpr double kLeadTolerance = 0.001;
// Leads are followed in coarse steps, and in fine ones where a coarse
// point comes near enough for the distance to dip below the clearance
// between two points (a distance changes no faster than the point moves).
constexpr double kLeadCoarseStep = 0.5;
constexpr double kLeadFineStep = 0.001;
// Far beyond the rounding of a distance from a figure of the drawing.
constexpr double kLeadSkipMargin = 1e-6;

// Whether the angle a (degrees) lies on the arc fig.
bool onArc(const ZUKEI& fig, double a)
{
    if (fig.type == FigureKind::Circle)
        return true;
    const double from = fig.r >= 0.0 ? fig.sa : fig.ea;
    const double to = fig.r >= 0.0 ? fig.ea : fig.sa;
    return normalAngle(a - from) <= normalAngle(to - from) + 1e-9;
}

double distanceTo(Point p, const ZUKEI& fig)
{
    if (isLine(fig)) {
        const double dx = fig.ex - fig.sx, dy = fig.ey - fig.sy;
        const double l2 = dx * dx + dy * dy;
        double t = l2 > 0.0 ? ((p.x - fig.sx) * dx + (p.y - fig.sy) * dy) / l2 : 0.0;
        t = std::fmin(1.0, std::fmax(0.0, t));
        return std::hypot(p.x - (fig.sx + t * dx), p.y - (fig.sy + t * dy));
    }
    const double a = std::atan2(p.y - fig.sy, p.x - fig.sx) / kDeg;
    if (onArc(fig, a))
        return std::fabs(std::hypot(p.x - fig.sx, p.y - fig.sy) - std::fabs(fig.r));
    const Point s = startOf(fig), e = endOf(fig);
    return std::fmin(std::hypot(p.x - s.x, p.y - s.y), std::hypot(p.x - e.x, p.y - e.y));
}

// The point at t (0..1) along a lead line or arc.
Point leadPoint(const ZUKEI& lead, double t)
{
    if (isLine(lead))
        return {lead.sx + t * (lead.ex - lead.sx), lead.sy + t * (lead.ey - lead.sy)};
    const double sweep = lead.r >= 0.0 ? normalAngle(lead.ea - lead.sa) : -normalAngle(lead.sa - lead.ea);
    const double a = (lead.sa + t * sweep) * kDeg;
    return {lead.sx + std::fabs(lead.r) * std::cos(a), lead.sy + std::fabs(lead.r) * std::sin(a)};
}

} // namespace

double CMLineOffset::LeadClearance(double distance) const
{
    return std::fmin(std::fabs(distance), std::fabs(m_ToolRadius) + m_Allowance) - kLeadTolerance;
}

bool LeadKeepsClearOf(const ZUKEI* figs, long first, long last, const ZUKEI& lead, double clearance)
{
    // The tool on the lead must stay as far from the drawn contour as on
    // the finished path; a lead that turns into the part would cut it.
    if (clearance <= 0.0 || !(isLine(lead) || isArc(lead)))
        return true;
    const double length = ncw_NcLength(&lead);
    const int coarse = std::max(1, static_cast<int>(std::ceil(length / kLeadCoarseStep)));
    const double step = length / coarse;
    const int fine = std::max(1, static_cast<int>(std::ceil(step / kLeadFineStep)));
    // How far apart two neighbouring fine points lie at most (a chord is
    // no longer than its arc): a point d from the figure has every point
    // within (d - clearance) / pitch steps of it clear too, as a distance
    // changes no faster than the point moves; kLeadSkipMargin covers the
    // rounding of the distances.
    const double pitch = length / fine / coarse;
    Bounds b = boundsOf(lead);
    b = {b.x1 - clearance, b.y1 - clearance, b.x2 + clearance, b.y2 + clearance};
    for (long j = first; j <= last; ++j) {
        const ZUKEI& f = figs[j];
        if (!(isLine(f) || isRound(f)))
            continue;
        if (isRound(f)) {
            const Bounds c = circleBoundsOf(f);
            if (c.x1 > b.x2 || c.x2 < b.x1 || c.y1 > b.y2 || c.y2 < b.y1)
                continue;
        }
        const Bounds fb = boundsOf(f);
        if (fb.x1 > b.x2 || fb.x2 < b.x1 || fb.y1 > b.y2 || fb.y2 < b.y1)
            continue;
        for (int k = 0; k <= coarse; ++k) {
            const double t = static_cast<double>(k) / coarse;
            const double near = distanceTo(leadPoint(lead, t), f);
            if (near < clearance)
                return false;
            if (near >= clearance + step / 2.0)
                continue;
            for (int m = -fine / 2; m <= fine / 2; ++m) {
                const double u = t + static_cast<double>(m) / fine / coarse;
                if (u < 0.0 || u > 1.0)
                    continue;
                const double d = distanceTo(leadPoint(lead, u), f);
                if (d < clearance)
                    return false;
                const double clear = (d - clearance - kLeadSkipMargin) / pitch;
                if (clear >= 1.0)
                    m += static_cast<int>(std::min(clear, static_cast<double>(fine)));
            }
        }
    }
    return true;
}

bool CMLineOffset::LeadKeepsClear(const ZUKEI* figs, const ZUKEI& lead, double clearance) const
{
    return LeadKeepsClearOf(figs, m_FirstIndex, m_LastIndex, lead, clearance);
}

bool CMLineOffset::OneToOneLeadsFit(const ZUKEI* figs) const
{
    // A compensating control starts from the plunge point: the approach
    // must set it farther from the contour than the tool radius, and an
    // arc lead bends round its own centre, where the control keeps the tool
    // on its inside: one of the tool radius would be offset to nothing,
    // which the control refuses.
    const double radius = std::fabs(m_ToolRadius);
    for (const auto& [shape, length] : {std::pair{m_InShape, m_InLength}, std::pair{m_OutShape, m_OutLength}}) {
        const double lead = std::fabs(leadLength(length, m_ToolRadius));
        if ((shape == 1 && lead < radius - kLeadTolerance) || (shape == 2 && lead < radius + kLeadTolerance))
            return false;
    }
    if (m_InShape != 0 || m_OffsetType == 13)
        return true;
    // Without an approach the control would switch on at the contour
    // itself; a chain that starts on an arc is refused by the writer.
    for (const LaidChain& c : m_Laid)
        for (long k = c.pathFirst; k <= c.pathLast; ++k)
            if (figs[k].type > 0 && (isLine(figs[k]) || isRound(figs[k]))) {
                if (isLine(figs[k]))
                    return false;
                break;
            }
    return true;
}

bool CMLineOffset::CheckLeads(const ZUKEI* figs, bool leadsStay)
{
    // Only a program is refused; the line compensation draws its leads.
    if (m_Mode != 544 && m_Mode != 549)
        return true;
    if (leadsStay && !OneToOneLeadsFit(figs)) {
        if (!m_Failed)
            platform::messageBox(LeadIntoPart);
        m_Failed = true;
        return false;
    }
    // The leads are judged where the connection check left them: it moves
    // the leads of a closed outline with the ends it trims, so a start at a
    // corner of a pocket leads onto the trimmed corner, not onto the wall.
    for (const LeadRun& run : m_Leads) {
        const double clearance = LeadClearance(run.distance);
        bool clear = true;
        for (long k = run.first; k <= run.last && clear; ++k)
            clear = figs[k].type <= 0 || LeadKeepsClear(figs, figs[k], clearance);
        const Point now = run.approach ? endOf(figs[run.last]) : startOf(figs[run.first]);
        // The 1:1 pass rebuilds an arc lead, and every lead of per-figure
        // compensation, from where it was made; a line lead of types 1 and
        // 2 becomes the move from the plunge point onto the contour.
        const bool rebuilt =
            leadsStay && (m_OffsetType == 13 || (run.approach ? m_InShape : m_OutShape) == 2);
        if (clear && !(rebuilt && !meets(now, {run.x, run.y}, kLeadTolerance)))
            continue;
        // A line lead rebuilt where it was made, off the corner the check
        // trimmed (as at the start of a run of fine chords), is judged
        // there: the straight move from the plunge point onto the path.
        if (clear && rebuilt && run.first == run.last && isLine(figs[run.first])) {
            ZUKEI made = figs[run.first];
            if (run.approach)
                gs_setdxf_line(&made, made.sx, made.sy, run.x, run.y);
            else
                gs_setdxf_line(&made, run.x, run.y, made.ex, made.ey);
            if (LeadKeepsClear(figs, made, clearance))
                continue;
        }
        // Where the tool has no place on the figure the path was to start
        // or end on (the connection check cut its copy away, as in a notch
        // narrower than the tool), or cannot stand where the leads meet the
        // path, no lead helps: the start point must move.
        const long onPath = run.approach ? run.last + 1 : run.first - 1;
        const ZUKEI& lead = run.approach ? figs[run.last] : figs[run.first];
        ZUKEI point = lead;
        const Point p = run.approach ? endOf(lead) : startOf(lead);
        gs_setdxf_line(&point, p.x, p.y, p.x, p.y);
        const bool toolFits = figs[onPath].type > 0 && LeadKeepsClear(figs, point, clearance);
        if (!m_Failed)
            platform::messageBox(toolFits ? LeadIntoPart : ToolDoesNotFit);
        m_Failed = true;
        return false;
    }
    return true;
}

namespace {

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
            if (n > 0) {
                const Point at = endOf(figs[count + n]);
                m_Leads.push_back({count + 1, count + n, m_Distance, true, at.x, at.y});
            }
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
            if (n > 0) {
                const Point at = startOf(figs[count + 1]);
                m_Leads.push_back({count + 1, count + n, m_Distance, false, at.x, at.y});
            }
        }
    }
    m_LeadInDone = 0;
    return n;
}
