// The contour offset engine: the runs over the gathered selection, the
// chain walk and the per-figure offset switch.
#include "contour/MLineOffset.h"

#include <algorithm>
#include <cmath>

#include "contour/OffsetTable.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"

using namespace offset_table;

namespace {

// Chains meet end to end within this distance.
constexpr double kChainTolerance = 0.01;
// Offsets below this distance leave the copies unmarked and uncornered.
constexpr double kMarkDistance = 0.002;

// Whether the open chain first..last has its ends nearer together than the
// tool's diameter (a closed outline with a figure left out, as a selection
// larger than the gathering limit gives, or drawn with a small gap): the
// tool cannot pass between them, and the copies at its two ends cross as
// those across a closed chain's start do. Where they cross, the ends beyond
// go, not the whole chain between them as a loop.
bool nearlyClosed(const ZUKEI* figs, long first, long last, double distance)
{
    // With a distance of 5 or -5, ends within 10 of each other count. The chain needs at least
    // three figures.
    return last > first + 1 &&
           meets(endOf(figs[last]), startOf(figs[first]), 2.0 * std::fabs(distance));
}

// The result goes into ltype, where 0 means that the record carries no offset mark. The later
// trimming and bridging pass such records over.
int markFor(double d) { return std::fabs(d) >= kMarkDistance ? 1 : 0; }

// Moves the figures of no length to the end of first..last, keeping the
// order of the others, and returns the last index of the others: passed
// over, their neighbours meet as if they were not drawn.
long passOverZeroLength(ZUKEI* figs, int* disp, int* sel, int* mask, long first, long last)
{
    struct Entry {
        ZUKEI fig;
        int displayed, selected, masked;
    };
    // The set-aside figures keep their three flags with them, since the four arrays must stay in
    // step.
    std::vector<Entry> zero;
    long to = first;
    for (long i = first; i <= last; ++i) {
        if (hasNoLength(figs[i])) {
            zero.push_back({figs[i], disp[i], sel[i], mask[i]});
            continue;
        }
        if (to != i) {
            figs[to] = figs[i];
            disp[to] = disp[i];
            sel[to] = sel[i];
            mask[to] = mask[i];
        }
        ++to;
    }
    // For 5 to 9 with no length at 7, the figures 8 and 9 move to 7 and 8, the old 7 goes to 9 and
    // the result is 8. When no figure has a length the result is first - 1, an empty range.
    const long kept = to - 1;
    for (const Entry& e : zero) {
        figs[to] = e.fig;
        disp[to] = e.displayed;
        sel[to] = e.selected;
        mask[to] = e.masked;
        ++to;
    }
    return kept;
}

} // namespace

CMLineOffset::CMLineOffset(double distance, double tolerance, int offsetType)
    : m_Distance(distance), m_Tolerance(tolerance), m_OffsetType(offsetType)
{
}

CMLineOffset::CMLineOffset() = default;

CMLineOffset::~CMLineOffset() = default;

void CMLineOffset::SetMode(int code) { m_Mode = code; }

void CMLineOffset::SetOffsetParams(int inShape, double inLength, double inAngle, int outShape,
                                   double outLength, double outAngle, int arcLine)
{
    m_InShape = inShape;
    m_InLength = inLength;
    m_InAngle = inAngle;
    m_OutShape = outShape;
    m_OutLength = outLength;
    m_OutAngle = outAngle;
    m_ArcLine = arcLine;
}

// The values stay in force for later runs. A pass count below 1 is treated as 1 when the passes
// are run.
void CMLineOffset::SetPassParams(double pitch, int passCount, double zPitch, int zCount,
                                 double allowance)
{
    m_PassPitch = pitch;
    m_PassCount = passCount;
    m_ZPitch = zPitch;
    m_ZCount = zCount;
    m_Allowance = allowance;
}

// Mode 543 gives plain copies with corner arcs and ignores type, passFlags and toolRadius. 544 and
// 549 run the passes with approach, corners and retreat. Any other mode changes nothing and
// returns 0. The choice goes by the argument, not by what SetMode stored.
int CMLineOffset::RunOffsetByMode(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                                  double distance, int type, short passFlags, double toolRadius,
                                  double tolerance, int mode)
{
    switch (mode) {
    case 543:
        // Figures that meet within the engine tolerance are one chain, as
        // in the contour run; the tool radius would join figures far apart.
        return MLineOffsetMain_M(figs, disp, sel, mask, count, distance, 0, tolerance, tolerance);
    case 544:
    case 549:
        return MLineOffsetMain(figs, disp, sel, mask, count, distance, type, passFlags,
                               toolRadius, tolerance);
    default:
        return 0;
    }
}

// Writes to the place after count but can't raise the caller's count: each caller adds 1 when this
// returns true. On false nothing has been written.
bool CMLineOffset::Append(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                          const ZUKEI& fig)
{
    if (!HasRoom(count, 1))
        return false;
    const long at = count + 1;
    figs[at] = fig;
    disp[at] = 1;
    sel[at] = 0;
    mask[at] = 0;
    return true;
}

// Asks whether n records can be appended one after another: before the last of them the count is
// count + n - 1, and that may not exceed the limit. For n = 3 the largest count allowed is the
// limit less 2. m_TableFull keeps the message to the first refusal, while m_Failed tells that the
// result is incomplete.
bool CMLineOffset::HasRoom(long count, int n)
{
    if (count + n - 1 <= FigureTable::AppendLimit)
        return true;
    if (!m_TableFull)
        platform::messageBox(FigureTable::FullMessage);
    m_TableFull = true;
    m_Failed = true;
    return false;
}

// Remembers which source figures from..to gave which records pathFirst..pathLast. When nothing was
// appended, pathFirst is greater than pathLast and no record may be read for the start point. A
// lone circle counts as closed although it has no second figure to meet.
void CMLineOffset::NoteChain(const ZUKEI* figs, long from, long to, long pathFirst,
                             long pathLast, double distance, bool closed)
{
    const bool circle = from == to && figs[from].type == FigureKind::Circle;
    const Point start = pathFirst <= pathLast ? startOf(figs[pathFirst]) : Point{};
    m_Laid.push_back({from, to, pathFirst, pathLast, std::fabs(distance), closed || circle, start.x, start.y});
}

// Takes the lead shapes as arguments and makes a single pass at the distance given. The selection
// goes to OffsetChain as one range, which splits it into chains itself.
int CMLineOffset::MLineOffsetMain(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                                  double distance, int type, int inShape, double inLength,
                                  double inAngle, int outShape, double outLength,
                                  double outAngle, int arcLine, double toolRadius,
                                  double tolerance)
{
    m_OffsetOn = 1;
    m_LeadInDone = m_LeadOutCount = m_Side = m_CornerAdded = 0;
    m_StartCount = static_cast<int>(count);
    m_ToolRadius = toolRadius;
    m_Tolerance = tolerance;
    SetOffsetParams(inShape, inLength, inAngle, outShape, outLength, outAngle, arcLine);
    if (!TakeSelectedRun(figs, disp, sel, mask, count))
        return 0;
    const long first = m_FirstIndex;
    const long last = m_LastIndex;
    return OffsetChain(figs, disp, sel, mask, count, distance, first, last, type);
}

// Gathers the selection, takes figures of no length out of the way and then lays one or more
// passes. The leads use what SetOffsetParams stored and the passes what SetPassParams stored, so
// both must be called beforehand if their values matter.
int CMLineOffset::MLineOffsetMain(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                                  double distance, int type, short passFlags, double toolRadius,
                                  double tolerance)
{
    m_OffsetOn = 1;
    m_LeadInDone = m_LeadOutCount = m_Side = m_CornerAdded = 0;
    m_StartCount = static_cast<int>(count);
    m_Tolerance = tolerance;
    m_PassFlags = static_cast<unsigned short>(passFlags);
    m_ToolRadius = toolRadius;

    if (!TakeSelectedRun(figs, disp, sel, mask, count))
        return 0;
    // Must follow the gathering, which sets the indices, and come before any test of neighbours: a
    // figure of no length in between would otherwise take part in it. The last index and the count
    // are then those of the remaining figures.
    m_LastIndex = static_cast<int>(passOverZeroLength(figs, disp, sel, mask, m_FirstIndex, m_LastIndex));
    m_SelectCount = m_LastIndex - m_FirstIndex + 1;
    const long first = m_FirstIndex;
    const long last = m_LastIndex;

    const int passes = std::max(1, m_PassCount);
    long total = 0;
    for (long i = first; i <= last; ++i) {
        const long rangeFrom = i;
        // Bit 0 of the flags decides the order of work. When set, each chain gets all its passes
        // before the next chain begins; otherwise every pass covers the whole selection. Either
        // way i ends on the last figure of the range, so the outer loop goes on behind it.
        if ((m_PassFlags & 1u) == 0) {
            i = last;
        } else {
            while (i < last && connected(figs[i], figs[i + 1], kChainTolerance))
                ++i;
        }
        // The outermost pass first, so the tool works inwards.
        for (int p = passes - 1; p >= 0; --p) {
            // With a pitch of 2, an allowance of 0.5 and a tool radius of 5, three passes lie at
            // 9.5, 7.5 and 5.5.
            const double v = p * m_PassPitch + m_Allowance + std::fabs(toolRadius);
            double d = distance;
            // Type 0 gets a distance below kMarkDistance, so its copies practically lie on the
            // contour and carry no mark. For type 13 only the size matters here, since the side is
            // chosen figure by figure. Types not listed keep the caller's distance in every pass.
            if (type == 0)
                d = 0.0001;
            else if (type == 1)
                d = -v;
            else if (type == 2 || type == 13)
                d = v;
            // Each pass appends behind the earlier ones. The source figures lie below count and
            // keep their indices throughout.
            total += OffsetChain(figs, disp, sel, mask, count + total, d, rangeFrom, i, type);
        }
    }
    return static_cast<int>(total);
}

// Takes the source figures in order; for each it offsets a copy, puts the approach before the
// first copy that survives, appends the copy and then adds either a corner or, at the end of a
// chain, the closing corner and the retreat. count stays as given, and count + added is the last
// record in use at every step. Returns the number appended.
int CMLineOffset::OffsetChain(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                              double distance, long from, long to, int type)
{
    m_Distance = distance;
    // Working copies, because type 13 changes the distance from figure to figure.
    double d = distance;
    int t = type;
    long added = 0;
    long chainFirst = from;
    long chainAppendStart = count + 1;
    ClosedChain closing;
    bool inChain = false;
    long lastKept = 0;
    m_CopyIndex = m_PrevCopyIndex = 0;

    for (long i = from; i <= to; ++i) {
        ZUKEI w = figs[i];
        // The value returned here stands only for figures that are copied without an offset. Where
        // an offset is made, the next step replaces it with whether the copy survived.
        int kept = OffsetTypeSetFlg(&w, &d, &t);
        Point s;
        Point e;
        if (m_OffsetOn != 0)
            kept = gs_OffsetGeoElementDelChk(&w, d, m_Tolerance, &s.x, &s.y, &e.x, &e.y) ? 1 : 0;
        else
            s = startOf(w);

        if (!inChain) {
            inChain = true;
            chainFirst = i;
            chainAppendStart = count + added + 1;
            closing = ClosedChain{};
            lastKept = 0;
        }
        // The approach leads onto the first copy that the offset left: one
        // built from a copy that vanished would start from nowhere.
        if (kept != 0 && m_LeadInDone == 0) {
            // Taken before the approach is appended. If none is added, leadInFirst ends up one
            // above leadInLast, which marks an empty range.
            const long leadFrom = count + added + 1;
            added += MOffsetLineReadIn(figs, disp, sel, mask, count + added, w, t);
            closing.leadInFirst = leadFrom;
            closing.leadInLast = count + added;
        }

        // A copy that vanished or found no room leaves 0 here, so the corner step can tell that
        // there is no record on that side.
        m_PrevCopyIndex = m_CopyIndex;
        m_CopyIndex = 0;
        if (kept != 0 && Append(figs, disp, sel, mask, count + added, w)) {
            ++added;
            m_CopyIndex = count + added;
            lastKept = m_CopyIndex;
        }

        // The order matters: the two index tests come first so that figs[i + 1] is not read beyond
        // the range or the selection. Neighbours are judged on the source figures, as the copies'
        // ends no longer meet at corners.
        const bool chainEnd = i == to || i == m_LastIndex ||
                              !connected(figs[i], figs[i + 1], kChainTolerance);
        if (chainEnd) {
            // A chain that ends where it began is closed: its last corner
            // is treated like every other, and the retreat leaves from it;
            // otherwise from the last copy that the offset left.
            inChain = false;
            // lastKept is 0 when no copy of the chain survived; the vanished figure w then has to
            // serve.
            ZUKEI leaveFrom = kept != 0 || lastKept == 0 ? w : figs[lastKept];
            // A single figure is not tested for closure here; i must lie beyond chainFirst.
            const bool closed =
                i > chainFirst && meets(endOf(figs[i]), startOf(figs[chainFirst]), kChainTolerance);
            if (closed) {
                m_CornerAdded = 0;
                const int arc = AddCorner(figs, disp, sel, mask, count + added, i, chainFirst, t);
                added += arc;
                // With a closing corner the path ends on that corner's last record, so the retreat
                // starts there and not on the last copy.
                if (arc != 0)
                    leaveFrom = figs[count + added];
            }
            m_LeadOutCount = 0;
            // Also the upper limit for the search below, which keeps the retreat out of the closed
            // part.
            const long outFrom = count + added + 1;
            added += MOffsetLineReadOut(figs, disp, sel, mask, count + added, leaveFrom, t);
            NoteChain(figs, chainFirst, i, chainAppendStart, count + added, distance, closed);
            if (closed || nearlyClosed(figs, chainFirst, i, distance)) {
                closing.leadOutFirst = outFrom;
                closing.leadOutLast = count + added;
                closing.first = closing.last = 0;
                // Finds the first and last live records with an offset mark. With 21 to 26
                // appended, the retreat from 25 on and marks on 22 to 24, the result is 22 to 24.
                // A chain with fewer than two such records is not stored, as there would be no
                // pair to trim across its start.
                for (long k = chainAppendStart; k < outFrom; ++k) {
                    if (figs[k].type > 0 && figs[k].ltype != 0) {
                        if (closing.first == 0)
                            closing.first = k;
                        closing.last = k;
                    }
                }
                if (closing.first != 0 && closing.last > closing.first)
                    m_Closed.push_back(closing);
            }
        } else {
            m_CornerAdded = 0;
            added += MOffsetLineAddCorner_R(figs, disp, sel, mask, count + added, i, t);
        }
        // Called for every source figure, vanished ones included, which is why kept is passed
        // along. It comes after the corner or retreat, so the count it gets includes them.
        MOffsetLineSpEpUser13(figs, disp, sel, mask, count + added, i, s.x, s.y, t, kept);
    }
    return static_cast<int>(added);
}

// Sets m_FirstIndex and m_LastIndex, which the runs read right afterwards. The result is false
// when nothing is selected, and the callers then append nothing.
bool CMLineOffset::TakeSelectedRun(ZUKEI* figs, int* disp, int* sel, int* mask, long count)
{
    int first = 0;
    int last = 0;
    m_SelectCount = gs_GetSelectLine(figs, disp, sel, mask, static_cast<int>(count), 0, &first,
                                     &last);
    m_FirstIndex = first;
    m_LastIndex = last;
    return m_SelectCount != 0;
}

// A single run without leads or passes. Unlike OffsetRange it takes the selection, uses the
// kJoinedGap limit for corners and treats nearly closed chains as rings.
int CMLineOffset::MLineOffsetMain_M(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                                    double distance, int /*type*/, double chainTolerance,
                                    double tolerance)
{
    m_Tolerance = tolerance;
    m_StartCount = static_cast<int>(count);
    if (!TakeSelectedRun(figs, disp, sel, mask, count))
        return 0;
    const long first = m_FirstIndex;
    const long last = m_LastIndex;
    return PlainOffset(figs, disp, sel, mask, count, distance, first, last, chainTolerance,
                       kJoinedGap, true);
}

// Needs no selection, since the caller names the range. m_Tolerance is not set here, so the one
// from the constructor or the last run applies; the tolerance passed in only decides which
// neighbours are joined.
int CMLineOffset::OffsetRange(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                              double distance, long from, long to, double tolerance)
{
    return PlainOffset(figs, disp, sel, mask, count, distance, from, to, tolerance, kCornerGap);
}

// Offsets every figure of the range by the same signed distance and appends the copies behind
// count. Chains are followed on the source figures: a joined neighbour gets a corner arc, and at a
// break the chain is closed if its ends meet, recorded, and the next one begun.
int CMLineOffset::PlainOffset(ZUKEI* figs, int* disp, int* sel, int* mask, long count,
                              double distance, long from, long to, double chainTolerance,
                              double minGap, bool nearlyClosedRings)
{
    const bool corners = std::fabs(distance) > kMarkDistance;
    long added = 0;
    long chainFirst = from;
    long chainAppendStart = count + 1;
    for (long i = from; i <= to; ++i) {
        // The offset is made on a copy; the drawn figure stays as it is.
        ZUKEI w = figs[i];
        w.ltype = markFor(distance);
        double sx, sy, ex, ey;
        const bool kept =
            gs_OffsetGeoElementDelChk(&w, distance, m_Tolerance, &sx, &sy, &ex, &ey);
        w.flag1 = static_cast<std::uint32_t>(
            gs_OffsetLineSetStrtGeo(static_cast<int>(w.flag1), m_LeadInDone));
        // A vanished copy is simply left out. The chain goes on, because the corner below is
        // worked out from the source indices and not from the copies.
        if (kept && Append(figs, disp, sel, mask, count + added, w))
            ++added;

        // i != to is tested first so that the record after the range is never read.
        const bool joined = i != to && connected(figs[i], figs[i + 1], chainTolerance);
        if (joined) {
            if (corners)
                added += CornerArc(figs, disp, sel, mask, count + added, i, i + 1, distance,
                                   minGap);
            continue;
        }
        // The chain ends here; a closed one gets its closing corner too.
        const bool closed =
            i > chainFirst && meets(endOf(figs[i]), startOf(figs[chainFirst]), kChainTolerance);
        if (closed && corners)
            added += CornerArc(figs, disp, sel, mask, count + added, i, chainFirst, distance,
                               minGap);
        if (closed || (nearlyClosedRings && nearlyClosed(figs, chainFirst, i, distance))) {
            ClosedChain chain;
            // Narrows the chain's records to those from the first marked one to the last. At least
            // two are needed, or the chain is not stored as a ring.
            for (long k = chainAppendStart; k <= count + added; ++k) {
                if (figs[k].type > 0 && figs[k].ltype != 0) {
                    if (chain.first == 0)
                        chain.first = k;
                    chain.last = k;
                }
            }
            if (chain.first != 0 && chain.last > chain.first)
                m_Closed.push_back(chain);
        }
        // Must come before the two starts move on, since it records the chain that has just ended.
        NoteChain(figs, chainFirst, i, chainAppendStart, count + added, distance, closed);
        chainFirst = i + 1;
        chainAppendStart = count + added + 1;
    }
    return static_cast<int>(added);
}

// Counts the chain ends among the selected figures: if 1, 2 and 3 follow one another and 4 and 5
// do, the ends at 3 and 5 give 2.
int CMLineOffset::CountChains(ZUKEI* figs, int* /*disp*/, int* sel, int* /*mask*/, long /*count*/,
                              long from, long to)
{
    int chains = 0;
    for (long i = from; i <= to; ++i) {
        if (sel[i] != 1)
            continue;
        if (i == to || !connected(figs[i], figs[i + 1], kChainTolerance))
            ++chains;
    }
    return chains;
}

// Decides for one figure whether and to which side it is offset. Outside type 13 the distance is
// left alone and only the mark is set. For type 13 the flags of the figure decide, and the
// caller's distance is rewritten. A return of 1 means that the copy is to be appended without an
// offset.
int CMLineOffset::OffsetTypeSetFlg(ZUKEI* fig, double* distance, int* type)
{
    if (*type != 13) {
        m_OffsetOn = 1;
        fig->ltype = markFor(*distance);
        return 0;
    }
    // With neither flag set, the figure is passed through unmarked. m_OffsetOn = 0 is what makes
    // OffsetChain skip the offset call.
    if (!hasBit(fig->flag1, FlagBit::Compensation) && !hasBit(fig->flag1, FlagBit::Approach)) {
        fig->ltype = 0;
        m_OffsetOn = 0;
        m_LeadOutCount = 0;
        return 1;
    }
    // The absolute value makes the sign depend on this figure alone and not on the side of the one
    // before. A distance of 5 becomes 5 with the flag set and -5 without it. Both branches leave
    // m_OffsetOn other than 0, so the offset is made.
    if (hasBit(fig->flag1, FlagBit::RightSide)) {
        *distance = std::fabs(*distance);
        m_Side = 1;
        m_OffsetOn = 1;
    } else {
        *distance = -std::fabs(*distance);
        m_Side = 0;
        m_OffsetOn = -11;
    }
    // Keeps the member in step with the caller's distance, which has just changed its sign or kept
    // it.
    m_Distance = *distance;
    fig->ltype = markFor(*distance);
    return 0;
}

// Clears the offset mark from both ends of the range inclusive. Steps that go by the mark, such as
// JoinPairs and FillCalculationErrors, skip these figures afterwards, so they have to run first.
int CMLineOffset::MLineOffsetAfterFlg(ZUKEI* figs, long from, long to)
{
    for (long i = from; i <= to; ++i)
        figs[i].ltype = 0;
    return 1;
}
