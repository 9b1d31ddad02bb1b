// The back-offset pass, which moves a tool-centre path back onto the
// contour, and the joins of user-specified compensation.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

#include "contour/MLineOffset.h"
#include "contour/OffsetTable.h"
#include "contour/OneToOneArcs.h"
#include "contour/OneToOneContour.h"
#include "contour/OneToOneEntry.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "platform/textfile.h"
#include "shapemath/shapemath.h"

using namespace offset_table;

namespace {

constexpr double kChainTolerance = 0.01;
// The most stock a pass that a later pass follows may leave at a bend:
// small beside any pitch, and the later pass takes it.
constexpr double kFollowedPassStock = 0.01;
// Chains laid from the same point.
constexpr double kSameStart = 1e-4;
const COLORREF kWhite = makeRgb(255, 255, 255);
const char* const kLeadIntoPart =
    "アプローチ／リトラクトが加工形状に食い込みます\n\n"
    "開始点を変えるか、アプローチ／リトラクトの長さを短くしてください\n\n"
    "ＮＣデータは作成されません";
const char* const kTooLarge = "オフセット量が輪郭に対して大きすぎます\n\nツールパスは作成されませんでした";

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
    const long base = to;
    long added = 0;
    for (long first = from; first <= to && !m_Failed; ++first) {
        long last = first;
        while (last < to && figs[last + 1].type >= 0 && connected(figs[last], figs[last + 1], kChainTolerance))
            ++last;
        if (figs[first].type >= 0) {
            // A chain compensated on one side throughout is a 1:1 contour
            // like those of types 1 and 2.
            const auto [in, out] = LeadCounts(figs, first, last);
            bool uniform = first + in <= last - out;
            const bool right = hasBit(figs[first + in].flag1, FlagBit::RightSide);
            for (long k = first + in; k <= last - out && uniform; ++k)
                uniform = compensated(figs[k]) && !approach(figs[k]) && hasBit(figs[k].flag1, FlagBit::RightSide) == right;
            added += uniform ? LayOneToOneChain(figs, disp, sel, mask, base + added, first, last, right ? 1.0 : -1.0)
                             : LayMixedChain(figs, disp, sel, mask, base + added, first, last);
        }
        first = last;
    }
    if ((bits & 4) != 0)
        for (long i = from; i <= to; ++i)
            if (figs[i].type >= 0 && figs[i + 1].type >= 0)
                figs[i].type = -2;
    DumpFlags(figs, base + 1, base + added, "f_opta_ed.log");
    return static_cast<int>(added);
}

long CMLineOffset::LayMixedChain(ZUKEI* figs, int* disp, int* sel, int* mask, long count, long first, long last)
{
    Point plunge = startOf(figs[first]);
    // Compensated figures move back onto their contour on their own side;
    // the others stay at the tool centre. Neighbours moved back meet at the
    // drawn corners.
    const double radius = std::fabs(m_ToolRadius);
    const double reach = 12.0 * radius + 1.0;
    long added = 0;
    long previous = 0;
    bool newRun = true;
    for (long i = first; i <= last; ++i) {
        ZUKEI w = figs[i];
        const bool wComp = compensated(w);
        const bool wApproach = approach(w);
        ZUKEI moved = w;
        double sx, sy, ex, ey;
        const double back = hasBit(w.flag1, FlagBit::RightSide) ? -radius : radius;
        const bool survived = !(wComp || wApproach) ||
                              gs_OffsetGeoElementDelChk(&moved, back, m_Tolerance, &sx, &sy, &ex, &ey);
        if (wComp || wApproach)
            w = moved;
        w.ltype = offsetMark(figs[i]);
        if (!survived || !Append(figs, disp, sel, mask, count + added, w))
            continue;
        ++added;
        ZUKEI& copy = figs[count + added];
        if (previous != 0)
            joinAtCrossing(figs[previous], copy, reach);
        previous = count + added;
        if (!wComp)
            continue;
        if (newRun) {
            // The run is switched on along a line from where the tool was.
            if (isLine(copy)) {
                setLineStart(copy, plunge);
                copy.flag1 = 0;
            }
            newRun = false;
        } else if (wApproach && (i == last || !compensated(figs[i + 1]))) {
            // and cancelled on a line to where the tool centre leaves it.
            if (isLine(copy)) {
                setLineEnd(copy, endOf(figs[i]));
                copy.flag1 = 0;
            }
            plunge = startOf(figs[i + 1]);
            newRun = true;
        }
    }
    return added;
}

std::pair<int, int> CMLineOffset::LeadCounts(const ZUKEI* figs, long first, long last) const
{
    int in = leadFigures(m_InShape, m_ArcLine);
    int out = leadFigures(m_OutShape, m_ArcLine);
    if (in > 0 && !approach(figs[first]))
        in = 0;
    if (first + in > last - out)
        return {0, 0};
    return {in, out};
}

double CMLineOffset::GapToNextPass(double x, double y) const
{
    // The chain is known by where it starts; two chains starting there
    // tell nothing.
    const LaidChain* laid = nullptr;
    for (const LaidChain& c : m_Laid)
        if (meets({c.startX, c.startY}, {x, y}, kSameStart)) {
            if (laid != nullptr)
                return 0.0;
            laid = &c;
        }
    if (laid == nullptr)
        return 0.0;
    double gap = 0.0;
    for (const LaidChain& other : m_Laid)
        if (other.sourceFirst == laid->sourceFirst && other.sourceLast == laid->sourceLast &&
            other.distance < laid->distance && (gap == 0.0 || laid->distance - other.distance < gap))
            gap = laid->distance - other.distance;
    return gap;
}

long CMLineOffset::LayOneToOneChain(ZUKEI* figs, int* disp, int* sel, int* mask, long count, long first,
                                    long last, double side)
{
    const double radius = std::fabs(m_ToolRadius);
    const auto [in, out] = LeadCounts(figs, first, last);
    one_to_one::ToolPathChain chain;
    chain.radius = radius;
    chain.side = side;
    // A pass that a later pass nearer the part follows may leave more stock
    // at its bends, short of what that pass takes.
    const Point plunge = startOf(figs[first]);
    chain.stock = std::max(one_to_one::kBendStock,
                           std::min(kFollowedPassStock, 0.5 * GapToNextPass(plunge.x, plunge.y)));
    for (long k = first + in; k <= last - out; ++k)
        chain.figures.push_back(figs[k]);
    const ZUKEI& pathFirst = chain.figures.front();
    const ZUKEI& pathLast = chain.figures.back();
    chain.closed = (chain.figures.size() == 1 && pathFirst.type == FigureKind::Circle) ||
                   (chain.figures.size() > 1 && meets(endOf(pathLast), startOf(pathFirst), kChainTolerance));
    const std::optional<std::vector<ZUKEI>> contour = one_to_one::ContourOfToolPath(chain);
    if (!contour || contour->empty()) {
        if (!m_Failed)
            platform::messageBox(kTooLarge);
        m_Failed = true;
        return 0;
    }

    // The leads are moved back as the path is; a line lead is no corner of
    // the part: it runs from the plunge point onto the contour's start, or
    // off its end to where the tool centre left.
    std::vector<ZUKEI> program;
    const bool lineIn = m_InShape == 1 && in == 1;
    const bool lineOut = m_OutShape == 1 && out == 1;
    const double reach = 12.0 * radius + 1.0;
    const auto movedBack = [&](long k) {
        ZUKEI w = figs[k];
        double sx, sy, ex, ey;
        if (!lineIn || k != first)
            gs_OffsetGeoElementDelChk(&w, -side * radius, m_Tolerance, &sx, &sy, &ex, &ey);
        w.ltype = offsetMark(figs[k]);
        return w;
    };
    for (long k = first; k < first + in; ++k)
        program.push_back(movedBack(k));
    std::vector<ZUKEI> outline = one_to_one::ArcsOfChords(*contour, side, radius);
    for (ZUKEI& f : outline)
        f.ltype = offsetMark(f);
    if (!lineIn && in > 0) {
        if (isLine(program.front()))
            setLineStart(program.front(), plunge);
        for (std::size_t k = 1; k < program.size(); ++k)
            joinAtCrossing(program[k - 1], program[k], reach);
        joinAtCrossing(program.back(), outline.front(), reach);
    }
    if (lineIn) {
        // The control's entry along the approach decides where the program
        // starts on a closed outline and how far it runs on past there.
        // Where chords were joined into arcs, the control offsets the arcs.
        one_to_one::ToolPathChain entering = chain;
        if (outline.size() != contour->size()) {
            entering.figures.clear();
            for (const ZUKEI& f : outline) {
                ZUKEI w = f;
                double sx, sy, ex, ey;
                if (gs_OffsetGeoElementDelChk(&w, side * radius, m_Tolerance, &sx, &sy, &ex, &ey))
                    entering.figures.push_back(w);
            }
        }
        const std::optional<std::vector<ZUKEI>> entered =
            one_to_one::EnteredContour({plunge.x, plunge.y}, outline, entering, out == 0 || lineOut);
        if (!entered) {
            if (!m_Failed)
                platform::messageBox(kLeadIntoPart);
            m_Failed = true;
            return 0;
        }
        setLine(program.back(), plunge, startOf(entered->front()));
        program.insert(program.end(), entered->begin(), entered->end());
    } else {
        program.insert(program.end(), outline.begin(), outline.end());
    }
    const std::size_t leaving = program.size();
    for (long k = last - out + 1; k <= last; ++k)
        program.push_back(movedBack(k));
    if (lineOut) {
        setLine(program.back(), endOf(program[leaving - 1]), endOf(figs[last]));
    } else if (out > 0) {
        if (isLine(program.back()))
            setLineEnd(program.back(), endOf(figs[last]));
        for (std::size_t k = leaving; k < program.size(); ++k)
            joinAtCrossing(program[k - 1], program[k], reach);
    }
    if (m_OffsetType == 13) {
        // Per-figure compensation switches on and off by the marks of the
        // figures beside a line lead.
        if (lineIn)
            program.front().flag1 = 0;
        if (lineOut)
            program.back().flag1 = 0;
    }
    long added = 0;
    for (const ZUKEI& f : program) {
        if (!Append(figs, disp, sel, mask, count + added, f))
            break;
        ++added;
    }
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
    long added = 0;
    if (m_Mode == 544) {
        // 1:1 output: each chain becomes the contour the control offsets
        // into it.
        for (long first = from; first <= to && !m_Failed; ++first) {
            long last = first;
            while (last < to && figs[last + 1].type >= 0 && connected(figs[last], figs[last + 1], kChainTolerance))
                ++last;
            if (figs[first].type >= 0 && (bits & 2) == 0)
                added += LayOneToOneChain(figs, disp, sel, mask, base + added, first, last, d >= 0.0 ? 1.0 : -1.0);
            first = last;
        }
        for (long i = from; i <= to; ++i) {
            sel[i + 1] = 0;
            if ((bits & 4) != 0 && figs[i].type >= 0 && figs[i + 1].type >= 0)
                figs[i].type = -2;
        }
        return static_cast<int>(added);
    }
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

    for (long i = from; i <= to; ++i) {
        ZUKEI w = figs[i];
        w.ltype = offsetMark(figs[i]);
        double sx, sy, ex, ey;
        const bool survived = gs_OffsetGeoElementDelChk(&w, dd, m_Tolerance, &sx, &sy, &ex, &ey);
        if (survived && (bits & 2) == 0 && Append(figs, disp, sel, mask, base + added, w))
            ++added;
        if (figs[i].type < 0 || figs[i + 1].type < 0)
            continue;
        const bool next = i != to && connected(figs[i], figs[i + 1], kChainTolerance);
        if (!next) {
            if (i > chainFirst && meets(endOf(figs[i]), startOf(figs[chainFirst]), kChainTolerance)) {
                // A closed path has its closing corner like every other.
                corner(i, chainFirst);
            }
            chainFirst = i + 1;
        } else {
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
