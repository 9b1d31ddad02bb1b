// The back-offset pass, which moves a tool-centre path back onto the
// contour, and the joins of user-specified compensation.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>
#include <vector>

#include "contour/MLineOffset.h"
#include "contour/OffsetTable.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"

using namespace offset_table;

namespace {

constexpr double kChainTolerance = 0.01;
const COLORREF kWhite = makeRgb(255, 255, 255);

bool compensated(const ZUKEI& f) { return hasBit(f.flag1, FlagBit::Compensation); }
bool approach(const ZUKEI& f) { return hasBit(f.flag1, FlagBit::Approach); }

// The mark the optimiser mends by: copies of the path keep it, leads stay
// without it as at the tool centre. A marked retreat would be bridged to
// the next pass's approach a few millimetres away, and the control would
// run the passes as one compensated chain through that bridge.
int offsetMark(const ZUKEI& source) { return source.ltype != 0 ? 1 : 0; }

void setLineStart(ZUKEI& f, Point p)
{
    f.sx = p.x;
    f.sy = p.y;
}

void setLineEnd(ZUKEI& f, Point p)
{
    f.ex = p.x;
    f.ey = p.y;
}

// The crossings of the line or circle of a with that of b; their number.
int crossings(const ZUKEI& a, const ZUKEI& b, Point out[2])
{
    if (isLine(a) && isLine(b))
        return gs_cul_llp(a.sx, a.sy, gs_GetAngle(a.sx, a.sy, a.ex, a.ey), 0.0, b.sx, b.sy,
                          gs_GetAngle(b.sx, b.sy, b.ex, b.ey), 0.0, &out[0].x, &out[0].y) == 0
                   ? 1
                   : 0;
    if (isLine(a) != isLine(b)) {
        const ZUKEI& l = isLine(a) ? a : b;
        const ZUKEI& c = isLine(a) ? b : a;
        return gs_cul_lcp(l.sx, l.sy, gs_GetAngle(l.sx, l.sy, l.ex, l.ey), 0.0, c.sx, c.sy, c.r, 0.0,
                          &out[0].x, &out[0].y, &out[1].x, &out[1].y) == 0
                   ? 2
                   : 0;
    }
    return gs_cul_ccp(a.sx, a.sy, a.r, 0.0, b.sx, b.sy, b.r, 0.0, &out[0].x, &out[0].y, &out[1].x,
                      &out[1].y) == 0
               ? 2
               : 0;
}

double angleAt(const ZUKEI& arc, Point p)
{
    const double a = gs_GetAngle(arc.sx, arc.sy, p.x, p.y);
    return a < 0.0 ? a + 360.0 : a;
}

// Moves the end of a and the start of b, consecutive figures of a path
// moved back onto its contour, to the crossing of their lines or circles
// next to the gap between them: the drawn corner, with no arc round it.
void joinAtCrossing(ZUKEI& a, ZUKEI& b, double reach)
{
    // A circle has no ends to move: the lead beside it meets it where it
    // starts and ends.
    if (b.type == FigureKind::Circle && isLine(a)) {
        setLineEnd(a, startOf(b));
        return;
    }
    if (a.type == FigureKind::Circle && isLine(b)) {
        setLineStart(b, startOf(a));
        return;
    }
    if (!(isLine(a) || isArc(a)) || !(isLine(b) || isArc(b)))
        return;
    const Point ea = endOf(a), sb = startOf(b);
    if (meets(ea, sb, 1e-9))
        return;
    const Point gap{(ea.x + sb.x) / 2.0, (ea.y + sb.y) / 2.0};
    Point found[2];
    const int n = crossings(a, b, found);
    Point at = sb;
    double best = reach;
    bool any = false;
    for (int k = 0; k < n; ++k) {
        const double d = gs_Getlength(found[k].x, found[k].y, gap.x, gap.y);
        if (d < best) {
            best = d;
            at = found[k];
            any = true;
        }
    }
    if (!any) {
        // Parallel lines: the later one starts where the earlier ends, as
        // the cut would anyway; an arc keeps its ends on its circle.
        if (isLine(b))
            setLineStart(b, ea);
        else if (isLine(a))
            setLineEnd(a, sb);
        return;
    }
    if (isLine(a))
        setLineEnd(a, at);
    else
        a.ea = angleAt(a, at);
    if (isLine(b))
        setLineStart(b, at);
    else
        b.sa = angleAt(b, at);
}

} // namespace

namespace {

// The figures a lead of the shape is made of.
int leadFigures(int shape, int arcLine)
{
    return shape == 1 ? 1 : shape == 2 ? (arcLine == 1 ? 2 : 1) : 0;
}

void setLine(ZUKEI& f, Point a, Point b)
{
    setLineStart(f, a);
    setLineEnd(f, b);
}

double crossOf(Point a, Point b) { return a.x * b.y - a.y * b.x; }

// How far along the first line of a closed 1:1 chain (start q, unit
// direction t) a compensating control first puts the tool, entering along
// the line from the plunge point: where the entry's offset meets the line's
// offset, when the entry turns into the tool's side (side 1 right, -1
// left); 0 when the control goes round the start instead.
double entryLanding(Point plunge, Point q, Point t, double side, double radius)
{
    const double length = std::hypot(q.x - plunge.x, q.y - plunge.y);
    if (length <= radius)
        return 0.0;
    const Point u{(q.x - plunge.x) / length, (q.y - plunge.y) / length};
    const double turn = crossOf(u, t);
    if (side * turn > -1e-9)
        return 0.0;
    const Point nu{side * u.y * radius, -side * u.x * radius};
    const Point nt{side * t.y * radius, -side * t.x * radius};
    const Point ab{nu.x - nt.x, nu.y - nt.y};
    return crossOf(ab, u) / crossOf(t, u);
}

// The same for a closed outline that is one circle, whose tool-centre
// copy is path: how far round it (degrees, in its direction) the control
// first puts the tool.
double circleEntryLanding(Point plunge, const ZUKEI& circle, const ZUKEI& path, double side, double radius)
{
    const Point q = startOf(circle);
    const double length = std::hypot(q.x - plunge.x, q.y - plunge.y);
    if (length <= radius)
        return 0.0;
    const Point u{(q.x - plunge.x) / length, (q.y - plunge.y) / length};
    const double a = circle.sa * std::numbers::pi / 180.0, turn = circle.r >= 0.0 ? 1.0 : -1.0;
    const Point t{-turn * std::sin(a), turn * std::cos(a)};
    if (side * crossOf(u, t) > -1e-9)
        return 0.0;
    // The entry's offset line against the tool-centre circle: the crossing
    // next to where the tool centre starts.
    const Point from{q.x + side * u.y * radius - path.sx, q.y - side * u.x * radius - path.sy};
    const double b = from.x * u.x + from.y * u.y;
    const double c = from.x * from.x + from.y * from.y - path.r * path.r;
    if (b * b - c < 0.0)
        return 0.0;
    const Point start = startOf(path);
    Point best{};
    double nearest = -1.0;
    for (const double k : {-1.0, 1.0}) {
        const double s = -b + k * std::sqrt(b * b - c);
        const Point e{path.sx + from.x + s * u.x, path.sy + from.y + s * u.y};
        const double gap = std::hypot(e.x - start.x, e.y - start.y);
        if (nearest < 0.0 || gap < nearest) {
            nearest = gap;
            best = e;
        }
    }
    const double at = std::atan2(best.y - path.sy, best.x - path.sx) * 180.0 / std::numbers::pi;
    const double sweep = std::fmod((circle.r >= 0.0 ? at - circle.sa : circle.sa - at) + 720.0, 360.0);
    // Behind the start, the control went round it.
    return sweep < 180.0 ? sweep : 0.0;
}

} // namespace

int CMLineOffset::MOffsetLineSpEpUser13(ZUKEI* figs, int* /*disp*/, int* /*sel*/, int* /*mask*/,
                                        long /*count*/, long i, double x, double y, int type,
                                        int kept)
{
    if (type != 13 || kept == 0 || i <= m_FirstIndex)
        return 0;
    if (!connected(figs[i - 1], figs[i], m_ToolRadius))
        return 0;
    const bool before = compensated(figs[i - 1]);
    const bool now = compensated(figs[i]);
    // The copies are found by the indices the run kept: a copy that was
    // not appended has nothing to join.
    if (before && !now) {
        if (m_PrevCopyIndex == 0 || m_CopyIndex == 0)
            return 0;
        if (!isLine(figs[m_CopyIndex])) {
            platform::messageBox("線以外の図形で補正出が行なわれます\n\n処理を中断します");
            m_Failed = true;
            return 0;
        }
        setLineStart(figs[m_CopyIndex], endOf(figs[m_PrevCopyIndex]));
    } else if (!before && now) {
        if (!isLine(figs[i - 1])) {
            platform::messageBox("線以外の図形で補正入が行なわれます\n\n処理を中断します");
            m_Failed = true;
            return 0;
        }
        if (m_PrevCopyIndex == 0)
            return 0;
        setLineEnd(figs[m_PrevCopyIndex], Point{x, y});
    }
    return 0;
}

void CMLineOffset::CheckPairCompensation(ZUKEI* figs, int* /*disp*/, int* /*sel*/, int* /*mask*/,
                                         long /*count*/, long from, long to)
{
    for (long i = from; i <= to; ++i) {
        ZUKEI& a = figs[i];
        ZUKEI& b = figs[i + 1];
        if (approach(a) || i == to || !connected(a, b, kChainTolerance))
            continue;
        if (compensated(a) && !compensated(b)) {
            // b becomes the move on which the compensation is cancelled.
            b.flag1 = withBit(withBit(a.flag1, FlagBit::Compensation, true), FlagBit::Approach,
                              true);
        } else if (!compensated(a) && compensated(b)) {
            // a becomes the approach move.
            a.flag1 = withBit(b.flag1, FlagBit::Approach, true);
        }
    }
}

int CMLineOffset::OffsetBackPass(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                                 long from, long to, double d, int bits, double toolRadius,
                                 double tolerance)
{
    // The user-specified variant serves the one-to-one NC output only.
    if (m_OffsetType == 13 && m_Mode == 544)
        return OffsetUser13(figs, disp, sel, mask, count, from, to, d, bits, toolRadius,
                            tolerance);
    return OffsetBackPlain(figs, disp, sel, mask, count, from, to, d, bits, toolRadius, tolerance);
}

void CMLineOffset::DumpFlags(const ZUKEI* figs, long from, long to, const char* name) const
{
    if (!m_DumpFlagLogs)
        return;
    try {
        platform::TextFile file(name, platform::TextFile::Mode::Write);
        for (long i = from; i <= to; ++i) {
            const int f = static_cast<int>(figs[i].flag1);
            char line[128];
            std::snprintf(line, sizeof line, " %d  >>>    %d  ->  7bit=%d    2bit=%d   1bit=%d \n\n",
                          figs[i].type, f, gs_BitChkNo(f, 7) ? 1 : 0, gs_BitChkNo(f, 2) ? 1 : 0,
                          gs_BitChkNo(f, 1) ? 1 : 0);
            file.writeText(line);
            if (figs[i].type == 0)
                file.writeText("  ---   dxf[i]->type==0  ---  \n");
        }
        file.close();
    } catch (const platform::FileError& e) {
        platform::reportFileError(e);
    }
}

int CMLineOffset::OffsetUser13(ZUKEI* figs, int* disp, int* sel, int* mask, long /*count*/,
                               long from, long to, double d, int bits, double /*toolRadius*/,
                               double /*tolerance*/)
{
    const char* reason = nullptr;
    if (std::fabs(d) < 0.002)
        reason = "補正量無しなので通常のLeft/Right指定で行ってください";
    else if (from == to)
        reason = "選択図形が１つなので通常のLeft/Right指定で行ってください";
    else if (m_Mode != 544)
        reason = "544以外で呼び出されました";
    if (reason != nullptr) {
        platform::messageBox(std::string("NC輪郭　User指定判定にてn\n") + reason);
        m_Failed = true;
        return 0;
    }

    DumpFlags(figs, from, to, "f_opta_st.log");
    CheckPairCompensation(figs, disp, sel, mask, to, from, to);
    Point p = startOf(figs[from]);
    bool newChain = true;
    long added = 0;
    const long base = to;
    // The output is 1:1: figures moved back meet at the drawn corners, as
    // in the plain pass, with no arcs of the tool radius round them.
    std::vector<std::pair<long, long>> joins;
    long lastAppended = 0;
    bool chainGoesOn = false;
    // Chains led in and out by lines over compensated figures only: laid
    // out as the plain pass lays them once they are joined.
    struct LineLedChain {
        long firstCopy = 0, lastCopy = 0;
        Point plunge, leave, pathStart, pathEnd;
        double side = 1.0;
        bool plain = true;
        bool retreat = true;
    };
    std::vector<LineLedChain> lineLed;
    LineLedChain chain;
    Point previousEnd{};
    for (long i = from; i <= to; ++i) {
        ZUKEI w = figs[i];
        double dist = d;
        int type = 13;
        OffsetTypeSetFlg(&w, &dist, &type);
        const double dd = -dist;
        ZUKEI moved = w;
        double sx, sy, ex, ey;
        const bool survived = gs_OffsetGeoElementDelChk(&moved, dd, m_Tolerance, &sx, &sy, &ex, &ey);
        const bool wComp = compensated(w);
        const bool wApproach = approach(w);
        if (wComp || wApproach)
            w = moved;
        w.ltype = offsetMark(figs[i]);
        bool appended = false;
        if (survived && Append(figs, disp, sel, mask, base + added, w)) {
            ++added;
            appended = true;
            if (chainGoesOn && lastAppended != 0)
                joins.emplace_back(lastAppended, base + added);
            lastAppended = base + added;
        }
        chainGoesOn = (appended || chainGoesOn) && i != to && figs[i + 1].type >= 0 &&
                      connected(figs[i], figs[i + 1], kChainTolerance);

        if (figs[i].type < 0 || figs[i + 1].type < 0)
            continue;
        const bool next = i != to && connected(figs[i], figs[i + 1], kChainTolerance);
        bool endChain = true;
        if (next && wComp) {
            if (newChain) {
                if (added > 0 && isLine(figs[base + added])) {
                    setLineStart(figs[base + added], p);
                    figs[base + added].flag1 = 0;
                }
                chain = LineLedChain{};
                chain.firstCopy = appended ? base + added : 0;
                chain.plunge = p;
                chain.plain = appended && wApproach && m_InShape == 1 && isLine(figs[i]);
                chain.pathStart = endOf(figs[i]);
                chain.side = hasBit(figs[i + 1].flag1, FlagBit::RightSide) ? 1.0 : -1.0;
                newChain = false;
                endChain = false;
            } else {
                endChain = wApproach && !compensated(figs[i + 1]);
                if (!endChain && (wApproach || (!isLine(w) && !isArc(w))))
                    chain.plain = false;
            }
        }
        if (endChain) {
            // A chain that ends on a compensated figure of the path, with no
            // retreat after it, ends on the outline still compensated: the
            // writer cancels once the tool is up. Moved out to the tool
            // centre, its cancel would cut across its last corner at depth.
            const bool endsOnThePath = m_OutShape == 0 && wComp && !wApproach;
            if (added > 0 && isLine(figs[base + added]) && !endsOnThePath) {
                setLineEnd(figs[base + added], endOf(figs[i]));
                figs[base + added].flag1 = 0;
            }
            const bool retreat = !endsOnThePath && m_OutShape == 1 && isLine(figs[i]);
            if (chain.plain && appended && !newChain && (retreat || endsOnThePath) &&
                base + added > chain.firstCopy + (retreat ? 1 : 0)) {
                chain.lastCopy = base + added;
                chain.leave = endOf(figs[i]);
                chain.pathEnd = retreat ? previousEnd : endOf(figs[i]);
                chain.retreat = retreat;
                lineLed.push_back(chain);
            }
            chain.plain = false;
            p = startOf(figs[i + 1]);
            newChain = true;
        }
        previousEnd = endOf(figs[i]);
        if ((bits & 4) != 0)
            figs[i].type = -2;
    }
    const double reach = 12.0 * std::fabs(d) + 1.0;
    for (const auto& [a, b] : joins) {
        const bool lead = std::any_of(lineLed.begin(), lineLed.end(), [&](const LineLedChain& c) {
            return a == c.firstCopy || (c.retreat && b == c.lastCopy);
        });
        if (!lead)
            joinAtCrossing(figs[a], figs[b], reach);
    }
    // From the last chain back, so that a figure put into one leaves the
    // places of those before it.
    for (auto c = lineLed.rbegin(); c != lineLed.rend(); ++c) {
        const long outlineFirst = c->firstCopy + 1, outlineLast = c->lastCopy - (c->retreat ? 1 : 0);
        const bool closed = outlineLast > outlineFirst && meets(c->pathEnd, c->pathStart, kChainTolerance);
        if (closed)
            joinAtCrossing(figs[outlineLast], figs[outlineFirst], reach);
        const Point q = startOf(figs[outlineFirst]);
        setLine(figs[c->firstCopy], c->plunge, q);
        long last = c->lastCopy;
        const ZUKEI& first = figs[outlineFirst];
        if (closed && isLine(first)) {
            const double length = std::hypot(first.ex - first.sx, first.ey - first.sy);
            const Point t{(first.ex - first.sx) / length, (first.ey - first.sy) / length};
            const double along = std::min(length, entryLanding(c->plunge, q, t, c->side, std::fabs(d)));
            if (along > kChainTolerance && Append(figs, disp, sel, mask, base + added, figs[base + added])) {
                for (long k = base + added; k > outlineLast; --k)
                    figs[k + 1] = figs[k];
                ++added;
                ZUKEI overlap = figs[outlineFirst];
                setLine(overlap, q, {q.x + along * t.x, q.y + along * t.y});
                figs[outlineLast + 1] = overlap;
                ++last;
            }
        }
        if (c->retreat)
            setLine(figs[last], endOf(figs[last - 1]), c->leave);
    }
    DumpFlags(figs, base + 1, base + added, "f_opta_ed.log");
    return static_cast<int>(added);
}

long CMLineOffset::FinishOneToOneChain(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                                       long firstCopy, long sourceFirst, long sourceLast, double plungeX,
                                       double plungeY, double d,
                                       const std::vector<std::pair<long, long>>& joins)
{
    const Point plunge{plungeX, plungeY};
    // The drawn corner lies r / tan(a / 2) from the copies' ends at a
    // corner of angle a: 12 tool radii reach corners down to 10 degrees.
    const double reach = 12.0 * std::fabs(d) + 1.0;
    long last = count;
    int in = leadFigures(m_InShape, m_ArcLine);
    const int out = leadFigures(m_OutShape, m_ArcLine);
    if (in > 0 && !approach(figs[sourceFirst]))
        in = 0;
    const long outlineFirst = firstCopy + in;
    const long outlineLast = last - out;
    if (outlineFirst > outlineLast || sourceFirst + in > sourceLast - out) {
        for (const auto& [a, b] : joins)
            joinAtCrossing(figs[a], figs[b], reach);
        return 0;
    }
    // A line lead is no corner of the part: it is laid below. Other leads
    // start and end where the tool centre does before they are joined.
    const bool lineIn = m_InShape == 1 && in == 1;
    const bool lineOut = m_OutShape == 1 && out == 1;
    if (!lineIn && isLine(figs[firstCopy]))
        setLineStart(figs[firstCopy], plunge);
    if (out > 0 && !lineOut && isLine(figs[last]))
        setLineEnd(figs[last], endOf(figs[sourceLast]));
    for (const auto& [a, b] : joins)
        if (!(lineIn && a == firstCopy) && !(lineOut && b == last))
            joinAtCrossing(figs[a], figs[b], reach);
    // A closed outline meets itself at its drawn start.
    const bool closed = outlineLast > outlineFirst &&
                        meets(endOf(figs[sourceLast - out]), startOf(figs[sourceFirst + in]), kChainTolerance);
    if (closed)
        joinAtCrossing(figs[outlineLast], figs[outlineFirst], reach);

    long added = 0;
    if (lineIn) {
        // The start-up block runs from the plunge point onto the outline's
        // start, so that the control switches on along the lead.
        const Point q = startOf(figs[outlineFirst]);
        setLine(figs[firstCopy], plunge, q);
        const ZUKEI& first = figs[outlineFirst];
        // The control's entry lands beside the start, not on it: a closed
        // outline goes on along its first line, or round its circle, as far
        // before it leaves.
        ZUKEI overlap = first;
        bool over = false;
        if (closed && isLine(first)) {
            const double length = std::hypot(first.ex - first.sx, first.ey - first.sy);
            const Point t{(first.ex - first.sx) / length, (first.ey - first.sy) / length};
            const double along =
                std::min(length, entryLanding(plunge, q, t, d >= 0.0 ? 1.0 : -1.0, std::fabs(d)));
            setLine(overlap, q, {q.x + along * t.x, q.y + along * t.y});
            over = along > kChainTolerance;
        } else if (first.type == FigureKind::Circle && outlineFirst == outlineLast) {
            const double sweep = circleEntryLanding(plunge, first, figs[sourceFirst + in], d >= 0.0 ? 1.0 : -1.0,
                                                    std::fabs(d));
            overlap.type = FigureKind::Arc;
            overlap.ea = std::fmod(first.sa + (first.r >= 0.0 ? sweep : -sweep) + 720.0, 360.0);
            over = sweep * std::fabs(first.r) * std::numbers::pi / 180.0 > kChainTolerance;
        }
        if (over && Append(figs, disp, sel, mask, last, figs[last])) {
            for (long k = last; k > outlineLast; --k)
                figs[k + 1] = figs[k];
            figs[outlineLast + 1] = overlap;
            ++last;
            ++added;
        }
    }
    // The retreat cancels the compensation on its way to where the tool
    // centre left the path; without a retreat the chain ends on the
    // outline, and the writer cancels once the tool is up.
    if (lineOut)
        setLine(figs[last], endOf(figs[last - 1]), endOf(figs[sourceLast]));
    return added;
}

int CMLineOffset::OffsetBackPlain(ZUKEI* figs, int* disp, int* sel, int* mask, long /*count*/,
                                  long from, long to, double d, int bits, double /*toolRadius*/,
                                  double tolerance)
{
    if (std::fabs(d) < 0.002 || from == to)
        return 0;
    const double dd = -d;
    const long base = to;
    const bool nc = m_Mode == 544;
    Point p = startOf(figs[from]);
    long added = 0;
    long chainFirst = from;

    // The corner step between source figures i and j with j selected for
    // the moment; the arc comes out white.
    auto corner = [&](long i, long j) {
        const int was = sel[j];
        sel[j] = 1;
        if (MLineOffset_R(figs, disp, sel, mask, base + added, i, j, dd, tolerance) != 0) {
            ++added;
            figs[base + added].color = kWhite;
        }
        sel[j] = was;
    };

    // 1:1 output: consecutive figures moved back meet at the drawn
    // corners; arcs of the tool radius round them would be refused by a
    // compensating control. The pairs are joined at the end of their chain.
    std::vector<std::pair<long, long>> joins;
    long lastAppended = 0;
    bool chainGoesOn = false;
    long chainCopies = base + 1;
    for (long i = from; i <= to; ++i) {
        ZUKEI w = figs[i];
        w.ltype = offsetMark(figs[i]);
        double sx, sy, ex, ey;
        const bool survived = gs_OffsetGeoElementDelChk(&w, dd, m_Tolerance, &sx, &sy, &ex, &ey);
        bool appended = false;
        if (survived && (bits & 2) == 0 && Append(figs, disp, sel, mask, base + added, w)) {
            ++added;
            appended = true;
            if (nc && chainGoesOn && lastAppended != 0)
                joins.emplace_back(lastAppended, base + added);
            lastAppended = base + added;
        }
        // A figure that vanished (a corner arc of the tool radius) leaves
        // its neighbours joined.
        chainGoesOn = (appended || chainGoesOn) && i != to && figs[i + 1].type >= 0 &&
                      connected(figs[i], figs[i + 1], kChainTolerance);

        if (figs[i].type < 0 || figs[i + 1].type < 0)
            continue;
        const bool next = i != to && connected(figs[i], figs[i + 1], kChainTolerance);
        if (!next) {
            if (nc) {
                if (base + added >= chainCopies)
                    added += FinishOneToOneChain(figs, disp, sel, mask, base + added, chainCopies, chainFirst, i,
                                                 p.x, p.y, d, joins);
                joins.clear();
                p = startOf(figs[i + 1]);
                chainCopies = base + added + 1;
            } else if (i > chainFirst &&
                       meets(endOf(figs[i]), startOf(figs[chainFirst]), kChainTolerance)) {
                // A closed path has its closing corner like every other.
                corner(i, chainFirst);
            }
            chainFirst = i + 1;
        } else if (!nc) {
            corner(i, i + 1);
        }
        sel[i + 1] = 0;
    }
    // The tool-centre figures go only now: a closing corner still needs
    // the first figure of its chain. Nothing in the loop reads the marks
    // of figures it has passed, so the result is the same.
    if ((bits & 4) != 0)
        for (long i = from; i <= to; ++i)
            if (figs[i].type >= 0 && figs[i + 1].type >= 0)
                figs[i].type = -2;
    return static_cast<int>(added);
}
