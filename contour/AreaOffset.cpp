/*
 * Offsets one selected chain, cleans the copies and marks where they still cross. OnCreateArea
 * builds one COffsetAREA per distance, and AreaOffsetPass runs the steps in a fixed order: offset,
 * trim, collect crossings, order them, append circles. The steps change the figure table in place
 * through the pointers given to the constructor, and hand the crossings on in m_Points and
 * m_PointCount. Figures and points are both numbered from 1.
 */
#include "contour/AreaOffset.h"

#include <cmath>
#include <utility>

#include "core/CommandState.h"
#include "core/qelcadDoc.h"
#include "core/CommandModes.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"

namespace {
namespace areaoffset {

constexpr int AreaCode = mode::AreaOffset;
constexpr int MaxPoints = 1000;
constexpr int RefuseAbove = 1001;
constexpr double MarkerRadius = 3.0;
constexpr COLORREF MarkerColour = 0x00FF00;  // RGB(0, 255, 0)
constexpr double TrimTolerance = 0.01;
constexpr double ConnectedTolerance = 0.02;
constexpr double LengthSlack = 0.001;
constexpr double SamePoint = 0.01;

// A negative type stands for a removed figure, which is how TrimNearLoops drops the figures of a
// loop.
bool marked(const ZUKEI& z)
{
    return z.type >= 0 && z.ltype == 1;
}

// The direction counts: only a's end on b's start passes, so the opposite joint needs the
// arguments swapped.
bool endMeetsStart(const ZUKEI& a, const ZUKEI& b, double tol)
{
    return gs_ChkChainLine(a, b, nullptr, nullptr, tol) == ChainCode::EndStart;
}

} // namespace areaoffset
} // namespace

COffsetAREA::COffsetAREA(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected,
                         int* masked, int count, double distance, double tolerance)
    : CMLineOffset(), m_AreaCount(count), m_AreaFigures(figures), m_AreaDisplayed(displayed),
      m_AreaSelectedFlags(selected), m_AreaMasked(masked), m_AreaTolerance(tolerance),
      m_AreaDistance(distance), m_AreaDC(dc)
{
}

COffsetAREA::~COffsetAREA() = default;

int COffsetAREA::AreaOffsetPass()
{
    ZUKEI* figs = m_AreaFigures;
    int* disp = m_AreaDisplayed;
    int* sel = m_AreaSelectedFlags;
    int* mask = m_AreaMasked;
    const long count = m_AreaCount;
    m_AreaSelected = gs_GetSelectLine(figs, disp, sel, mask, m_AreaCount, 0, &m_AreaFirst,
                                      &m_AreaLast);
    const int chains = CountChains(figs, disp, sel, mask, count, m_AreaFirst, m_AreaLast);
    // Checked before OffsetRange, so a refused selection leaves no new figures behind.
    if (chains != 1) {
        platform::messageBox(platform::formatC(
            "ERROR !!ライン数  %d を取得\n\n現在の処理では　１個のラインのみの処理です\n\n処理をキャンセルします",
            chains));
        return 0;
    }
    const int added = OffsetRange(figs, disp, sel, mask, count, m_AreaDistance, m_AreaFirst,
                                  m_AreaLast, m_AreaTolerance);
    // The new figures take the places straight after count: with 40 figures and 12 added they are
    // 41 to 52, and m_AreaEnd is 52.
    m_AreaEnd = static_cast<int>(count) + added;
    for (long i = count + 1; i <= m_AreaEnd; ++i)
        figs[i].lwidth = 1;
    // Trimming has to come before collecting, or the small loops it cuts away would be counted as
    // crossings too.
    TrimNearLoops(count + 1, m_AreaEnd);
    const int found = CollectCrossings(count + 1, m_AreaEnd);
    if (found > areaoffset::RefuseAbove) {
        platform::messageBox(
            "ポイント取得において　交点数がオーバーしましたので処理を中断します");
        // The offset figures already stand behind the count here; returning 0 reports none of them
        // to the caller.
        return 0;
    }
    OrderCrossings(count + 1, m_AreaEnd);
    return added + AppendCrossMarkers();
}

bool COffsetAREA::IsClosingPair(long first, long last) const
{
    for (const ClosedChain& c : ClosedChains())
        if (c.first == first && c.last == last)
            return true;
    return false;
}

// The slack of 0.001 keeps rounding from refusing a point that lies right at a figure's present
// end. When a refuses the point, b is not tried and rb is not set by this call.
bool COffsetAREA::Qualifies(long a, long b, double x, double y, double la, double lb, double* ra,
                            double* rb)
{
    ZUKEI* figs = m_AreaFigures;
    return MLineOffsetAfterSet(&figs[a], x, y, 2, m_AreaTolerance, ra) == 1 &&
           MLineOffsetAfterSet(&figs[b], x, y, 1, m_AreaTolerance, rb) == 1 &&
           *ra <= la + areaoffset::LengthSlack && *rb <= lb + areaoffset::LengthSlack;
}

// The second point is tried first, and when it qualifies its kept lengths become the limits for
// the first. From lengths 10 and 10, a second point keeping 6 and 7 lowers the limits to those; a
// first point keeping 4 and 8 then fails on the 8, and the second stands.
bool COffsetAREA::IntersectNear(long a, long b, double* la, double* lb, double* x, double* y)
{
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    CULGEO ga{}, gb{};
    gs_setCulPSwapFromDxf(&ga, m_AreaFigures[a]);
    gs_setCulPSwapFromDxf(&gb, m_AreaFigures[b]);
    if (gs_mGetPoint(0, ga, gb, &x1, &y1, &x2, &y2) == 0)
        return false;
    // Two results closer than 0.01 count as one point, so the second is not tried separately.
    const bool two = gs_Getlength(x1, y1, x2, y2) >= areaoffset::SamePoint;
    bool found = false;
    double ra = 0.0, rb = 0.0;
    if (two && Qualifies(a, b, x2, y2, *la, *lb, &ra, &rb)) {
        *x = x2;
        *y = y2;
        *la = ra;
        *lb = rb;
        found = true;
    }
    if (Qualifies(a, b, x1, y1, *la, *lb, &ra, &rb)) {
        *x = x1;
        *y = y1;
        *la = ra;
        *lb = rb;
        found = true;
    }
    return found;
}

// Both points are measured against the full present lengths, so unlike in IntersectNear neither
// narrows the limits for the other. The lengths in ra and rb are not used further.
int COffsetAREA::IntersectBoth(long a, long b, double* x1, double* y1, double* x2, double* y2)
{
    CULGEO ga{}, gb{};
    gs_setCulPSwapFromDxf(&ga, m_AreaFigures[a]);
    gs_setCulPSwapFromDxf(&gb, m_AreaFigures[b]);
    if (gs_mGetPoint(0, ga, gb, x1, y1, x2, y2) == 0)
        return 0;
    const double la = ncw_NcLength(&m_AreaFigures[a]);
    const double lb = ncw_NcLength(&m_AreaFigures[b]);
    double ra = 0.0, rb = 0.0;
    const bool first = Qualifies(a, b, *x1, *y1, la, lb, &ra, &rb);
    const bool two = gs_Getlength(*x1, *y1, *x2, *y2) >= areaoffset::SamePoint;
    const bool second = two && Qualifies(a, b, *x2, *y2, la, lb, &ra, &rb);
    if (first && second)
        return 23;
    if (first)
        return 11;
    return second ? 12 : 0;
}

void COffsetAREA::TrimPairAt(long a, long b, double x, double y)
{
    ZUKEI* figs = m_AreaFigures;
    double unused = 0.0;
    MLineOffsetAfterSet(&figs[a], x, y, -2, areaoffset::TrimTolerance, &unused);
    MLineOffsetAfterSet(&figs[b], x, y, -1, areaoffset::TrimTolerance, &unused);
    // A failed joint is only reported; the figures stay as the two calls left them.
    if (!areaoffset::endMeetsStart(figs[a], figs[b], areaoffset::TrimTolerance))
        platform::messageBox("Sorry!!\n\n　 It judged un-connecting by the check after a setup.");
}

void COffsetAREA::TrimNearLoops(long from, long to)
{
    ZUKEI* figs = m_AreaFigures;
    for (long i = from; i < to; ++i) {
        if (!areaoffset::marked(figs[i]))
            continue;
        // IntersectNear overwrites li with the kept length, so a later j in the same round is
        // accepted only if it leaves figure i no longer than the trim before did, within the
        // slack.
        double li = ncw_NcLength(&figs[i]);
        // Only the next three places are looked at, so a cut removes at most two figures: from 41,
        // the partners are 42, 43 and 44, and joining 41 to 44 drops 42 and 43.
        for (long j = i + 1; j <= i + 3 && j <= to; ++j) {
            // A closed contour's last copy closes onto its first below,
            // as neighbours.
            if (!areaoffset::marked(figs[j]) || IsClosingPair(i, j))
                continue;
            double lj = ncw_NcLength(&figs[j]);
            double x = 0.0, y = 0.0;
            if (!IntersectNear(i, j, &li, &lj, &x, &y))
                continue;
            TrimPairAt(i, j, x, y);
            for (long k = i + 1; k < j; ++k) {
                figs[k].type = -1;
                m_AreaSelectedFlags[k] = 0;
            }
        }
    }
    // The loop above pairs a figure only with later ones, so the joint from a closed chain's last
    // figure back to its first is trimmed here.
    for (const ClosedChain& c : ClosedChains()) {
        if (c.first < from || c.last > to)
            continue;
        // The recorded first or last figure may have been removed above, so both ends move inwards
        // to the nearest figures still marked.
        long first = c.first;
        while (first < c.last && !areaoffset::marked(figs[first]))
            ++first;
        long last = c.last;
        while (last > first && !areaoffset::marked(figs[last]))
            --last;
        // A single figure left has no partner, and a joint that already meets needs no cut.
        if (last <= first || areaoffset::endMeetsStart(figs[last], figs[first], 0.001))
            continue;
        double la = ncw_NcLength(&figs[last]);
        double lb = ncw_NcLength(&figs[first]);
        double x = 0.0, y = 0.0;
        if (IntersectNear(last, first, &la, &lb, &x, &y))
            TrimPairAt(last, first, x, y);
    }
}

int COffsetAREA::CollectCrossings(long from, long to)
{
    ZUKEI* figs = m_AreaFigures;
    int found = 0;
    for (long i = from; i < to; ++i) {
        if (!areaoffset::marked(figs[i]))
            continue;
        for (long j = i + 1; j <= to; ++j) {
            if (!areaoffset::marked(figs[j]))
                continue;
            // Neighbours share their joint, which would otherwise be stored as a crossing.
            if (areaoffset::endMeetsStart(figs[i], figs[j], areaoffset::ConnectedTolerance))
                continue;
            // The closing joint runs from the later figure to the earlier one, so it is tested the
            // other way round.
            if (IsClosingPair(i, j) &&
                areaoffset::endMeetsStart(figs[j], figs[i], areaoffset::ConnectedTolerance))
                continue;
            double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
            const int r = IntersectBoth(i, j, &x1, &y1, &x2, &y2);
            if (r == 11 || r == 23)
                StorePoint(x1, y1, ++found);
            if (r == 12 || r == 23)
                StorePoint(x2, y2, ++found);
        }
    }
    return found;
}

void COffsetAREA::StorePoint(double x, double y, int k)
{
    // Row 0 of m_Points stays unused, which is why the array has 1001 rows for 1000 points. Points
    // past the store are dropped, but the caller's count goes on.
    if (k <= areaoffset::MaxPoints) {
        m_Points[k][0] = x;
        m_Points[k][1] = y;
        m_PointCount = k;
    } else {
        m_PointCount = areaoffset::MaxPoints;
    }
}

void COffsetAREA::OrderCrossings(long from, long to)
{
    if (m_PointCount < 2)
        return;
    ZUKEI* figs = m_AreaFigures;
    // Carried from one figure to the next, so a later figure starts its search behind the points
    // already settled.
    int last = 0;
    for (long i = from; i <= to; ++i) {
        if (figs[i].type < 0)
            continue;
        double best = 1000.0;
        bool found = false;
        for (int k = last + 1; k <= m_PointCount; ++k) {
            // The test works on a copy, so the offset figure in the table keeps its shape.
            ZUKEI copy = figs[i];
            double r = 0.0;
            if (MLineOffsetAfterSet(&copy, m_Points[k][0], m_Points[k][1], 2,
                                    areaoffset::TrimTolerance, &r) != 1)
                continue;
            if (found && r < best) {
                // A nearer point on the same figure: it goes first, and the
                // figure is examined again from there.
                std::swap(m_Points[last][0], m_Points[k][0]);
                std::swap(m_Points[last][1], m_Points[k][1]);
                last = k;
                best = 1000.0;
                found = false;
                continue;
            }
            found = true;
            if (r < best) {
                best = r;
                last = k;
            }
        }
    }
}

int COffsetAREA::AppendCrossMarkers()
{
    int appended = 0;
    for (int k = 1; k <= m_PointCount; ++k) {
        const int at = m_AreaEnd + k;
        // at - 1 is the number of figures already in the table before this marker. Stopping here
        // keeps the markers placed so far, and the return value counts just those.
        if (at - 1 > FigureTable::AppendLimit) {
            platform::messageBox(FigureTable::FullMessage);
            break;
        }
        ZUKEI z{};
        gs_SetDxfLine_circle(&z, m_Points[k][0], m_Points[k][1], areaoffset::MarkerRadius);
        z.color = areaoffset::MarkerColour;
        m_AreaFigures[at] = z;
        // The flag arrays run parallel to the figure table, so each new figure needs its entries
        // set at the same index. Markers are shown but not selected.
        m_AreaDisplayed[at] = 1;
        m_AreaSelectedFlags[at] = 0;
        m_AreaMasked[at] = 0;
        ++appended;
    }
    return appended;
}

void OnCreateArea(DrawingWindow& view)
{
    CqelcadDoc& doc = *view.GetDocument();
    SystemData& sd = view.Settings();
    qelCADCommandFlg = areaoffset::AreaCode;
    // Taken before the first pass, because the passes append figures.
    sd.MoveSettings.SavedFigureCount = doc.m_FigureCount;
    const double d = sd.CommandInputs.inputValue;
    int n = platform::parseInt(sd.CommandInputs.inputText);
    // Zero, a negative number or a text that yields 0 still gives one pass.
    if (n < 1)
        n = 1;
    // Each pass gathers the selection.
    const SelectLimitWarningOnce oneWarning;
    // The widest offset comes first: n = 3 and d = 2 give 6, 4 and 2. Each pass gets a new object
    // with an empty point store and reads the figure count again; a refused pass adds 0 and the
    // loop goes on.
    for (int k = n; k >= 1; --k) {
        COffsetAREA area(view.WindowDC(), doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                         doc.m_SelectFlags.data(), doc.m_MaskFlags.data(), doc.m_FigureCount,
                         k * d, sd.Tolerances.leg2);
        doc.AddFigureCountMark(area.AreaOffsetPass());
    }
    fx_mUndo = 1;
    view.Redraw();
}
