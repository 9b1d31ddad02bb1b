// The back-offset pass, which moves a tool-centre path back onto the
// contour, and the joins of user-specified compensation.
#include <cmath>
#include <cstdio>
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
        w.ltype = 1;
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
                newChain = false;
                endChain = false;
            } else {
                endChain = wApproach && !compensated(figs[i + 1]);
            }
        }
        if (endChain) {
            if (added > 0 && isLine(figs[base + added])) {
                setLineEnd(figs[base + added], endOf(figs[i]));
                figs[base + added].flag1 = 0;
            }
            p = startOf(figs[i + 1]);
            newChain = true;
        }
        if ((bits & 4) != 0)
            figs[i].type = -2;
    }
    for (const auto& [a, b] : joins)
        joinAtCrossing(figs[a], figs[b], 2.0 * std::fabs(d) + 1.0);
    DumpFlags(figs, base + 1, base + added, "f_opta_ed.log");
    return static_cast<int>(added);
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
    bool newChain = nc;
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
    // compensating control. The pairs are joined after the pass.
    std::vector<std::pair<long, long>> joins;
    long lastAppended = 0;
    bool chainGoesOn = false;
    for (long i = from; i <= to; ++i) {
        ZUKEI w = figs[i];
        w.ltype = 1;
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
                if (added > 0 && isLine(figs[base + added]))
                    setLineEnd(figs[base + added], endOf(figs[i]));
                p = startOf(figs[i + 1]);
                newChain = true;
            } else if (i > chainFirst &&
                       meets(endOf(figs[i]), startOf(figs[chainFirst]), kChainTolerance)) {
                // A closed path has its closing corner like every other.
                corner(i, chainFirst);
            }
            chainFirst = i + 1;
        } else {
            if (newChain) {
                if (added > 0 && isLine(figs[base + added]))
                    setLineStart(figs[base + added], p);
                newChain = false;
            }
            if (!nc)
                corner(i, i + 1);
        }
        sel[i + 1] = 0;
    }
    for (const auto& [a, b] : joins)
        joinAtCrossing(figs[a], figs[b], 2.0 * std::fabs(d) + 1.0);
    // The tool-centre figures go only now: a closing corner still needs
    // the first figure of its chain. Nothing in the loop reads the marks
    // of figures it has passed, so the result is the same.
    if ((bits & 4) != 0)
        for (long i = from; i <= to; ++i)
            if (figs[i].type >= 0 && figs[i + 1].type >= 0)
                figs[i].type = -2;
    return static_cast<int>(added);
}
