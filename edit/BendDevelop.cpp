/*
 * Unrolls or refolds one bend of a selected open chain by editing the records in place.
 * OnBendCommand sends a line that CheckDeveloped accepts through DrawReverse and other figures
 * through DrawChain. Both take the same steps in the same order: Setup finds the chain, the fixed
 * side and the pivot C, MarkChain works out the shift, the bend's record is overwritten, and the
 * moving side is shifted and then turned about C. CBendReverse reuses CBendSpread::Setup, which
 * reaches the derived FindChain and BendKind through virtual calls.
 */
#include "edit/BendDevelop.h"

#include <cmath>

#include "core/qelcadDoc.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"

namespace {
namespace bend {

// Shared by the closed-chain test, the orienting calls and the neighbour test, so that they agree
// on which ends touch.
constexpr double ChainTolerance = 0.01;
constexpr double RadToDeg = 180.0 / 3.14159265358979323846;
// Draw mode of the view that shows only the selected figures.
constexpr int SelectedOnly = 6;

bool isDeveloped(const ZUKEI& z)
{
    return z.type == FigureKind::Line && gs_BitChkNo(static_cast<int>(z.flag1), FlagBit::RightSide);
}

// The arc's sweep in its own direction, in degrees: the one its length
// is measured over.
double includedAngle(const ZUKEI& z)
{
    const double r = std::fabs(z.r);
    if (r <= 0.0)
        return 0.0;
    // Length over radius is the sweep in radians: radius 10 and length 15.708 give 1.5708, which
    // is 90 degrees. The sign of r is dropped here and comes back through m_Sign in Setup.
    return gs_getArcLength(z.r, z.sa, z.ea) / r * RadToDeg;
}

// Whether the bend's start (1) or end (2) meets the neighbour, 0 neither.
int meetingEnd(const ZUKEI& neighbour, const ZUKEI& bend)
{
    int unused1 = 0, unused2 = 0;
    // The first half of a code names the neighbour's end, the second half the bend's; the result
    // depends on the second half alone.
    switch (gs_ChkChainLine(neighbour, bend, &unused1, &unused2, ChainTolerance)) {
    case ChainCode::EndStart:
    case ChainCode::StartStart:
        return 1;
    case ChainCode::EndEnd:
    case ChainCode::StartEnd:
        return 2;
    default:
        return 0;
    }
}

} // namespace bend
} // namespace

int CBendSpread::Setup(platform::DrawContext*, ZUKEI* figures, int* displayed, int* selected,
                       int* masked, int count, int bendIndex)
{
    if (bendIndex < 1 || bendIndex > count || figures[bendIndex].type != BendKind() ||
        selected[bendIndex] == 0)
        return 0;
    int first = 0, last = 0;
    gs_GetSelectLine(figures, displayed, selected, masked, count, 0, &first, &last);
    if (first == last || bendIndex < first || bendIndex > last)
        return 0;
    int unused1 = 0, unused2 = 0;
    // When the outer ends meet, the far side is tied to the fixed side at both ends and cannot
    // move freely, so a closed chain is refused.
    if (gs_ChkChainLine(figures[first], figures[last], &unused1, &unused2, bend::ChainTolerance) != 0)
        return 0;
    gs_DirectLine2(figures, displayed, selected, masked, count, first, last, bend::ChainTolerance);
    m_First = first;
    m_Last = last;
    // Copied after gs_DirectLine2 has gone over the chain, so that A, B and the angles come from
    // the record as that call left it.
    m_Work = figures[bendIndex];
    m_BendIndex = bendIndex;
    m_Span = last - first;
    // Base 0 asks for the middle of the chain: first 3 and last 7 give span 4 and base 5, or 6
    // when slot 5 is not a line.
    if (m_BaseIndex == 0) {
        m_BaseIndex = first + m_Span / 2;
        if (figures[m_BaseIndex].type != FigureKind::Line)
            ++m_BaseIndex;
    }
    if (m_BaseIndex == bendIndex || m_Span < 3)
        return 0;
    // With 1 the figures after the bend move, with -1 those before it. The neighbour at bendIndex
    // - m_Direction therefore lies on the side of the base, which stays fixed.
    m_Direction = m_BaseIndex < bendIndex ? 1 : -1;
    m_Sign = m_Work.r < 0.0 ? -1 : 1;
    m_BendAngle = -m_Sign * bend::includedAngle(m_Work);
    gs_getGeoEdgePoint(m_Work, &m_Ax, &m_Ay, 1);
    gs_getGeoEdgePoint(m_Work, &m_Bx, &m_By, 2);
    m_MeetEnd = FindChain(m_Work, figures[bendIndex - m_Direction], &m_Cx, &m_Cy);
    return m_MeetEnd == 0 ? 0 : 1;
}

int CBendSpread::FindChain(const ZUKEI& arc, const ZUKEI& neighbour, double* cx, double* cy)
{
    const int meet = bend::meetingEnd(neighbour, arc);
    if (meet == 0)
        return 0;
    double ex = 0.0, ey = 0.0;
    gs_getGeoEdgePoint(arc, &ex, &ey, meet);
    double length = ncw_NcLength(&arc);
    // Which way C lies along the tangent depends on both the moving side and the sign of r;
    // changing one of the two flips it.
    if ((m_Direction == 1 && arc.r >= 0.0) || (m_Direction == -1 && arc.r < 0.0))
        length = -length;
    // C lies on the tangent at E, the arc's length away on the arc's side.
    const double phi = gs_GetAngle(arc.sx, arc.sy, ex, ey);
    // phi points from the centre to E, so phi + 90 is the direction of the tangent. A quarter arc
    // of radius 10 puts C 15.708 away from E.
    gs_cul_llp(ex, ey, phi, length, ex, ey, phi + 90.0, 0.0, cx, cy);
    return meet;
}

void CBendSpread::MarkChain()
{
    // The centre has to be saved before sx and sy are overwritten below. r, sa and ea are left as
    // they are, because CheckDeveloped rebuilds the arc from them.
    m_Work.sz = m_Work.sx;
    m_Work.ez = m_Work.sy;
    m_Work.flag1 = static_cast<std::uint32_t>(
        gs_BitSetNo(static_cast<int>(m_Work.flag1), FlagBit::RightSide, 1));
    m_Work.type = FigureKind::Line;
    m_Work.sx = m_MeetEnd == 1 ? m_Ax : m_Bx;
    m_Work.sy = m_MeetEnd == 1 ? m_Ay : m_By;
    m_Work.ex = m_Cx;
    m_Work.ey = m_Cy;
    // The bend's far end is B when the figures after it move and A when those before it move. The
    // shift carries that end, and the side attached to it, onto C.
    m_ShiftX = m_Cx - (m_Direction == -1 ? m_Ax : m_Bx);
    m_ShiftY = m_Cy - (m_Direction == -1 ? m_Ay : m_By);
}

void CBendSpread::TranslateChain(ZUKEI* figures, int*, int*, int*)
{
    const int from = m_Direction == 1 ? m_BendIndex + 1 : m_First;
    const int to = m_Direction == 1 ? m_Last : m_BendIndex - 1;
    for (int i = from; i <= to; ++i) {
        ZUKEI& z = figures[i];
        z.sx += m_ShiftX;
        z.sy += m_ShiftY;
        z.ex += m_ShiftX;
        z.ey += m_ShiftY;
        // Here the height fields hold an arc centre, which has to travel with the line; in an
        // ordinary line they are heights and stay.
        if (bend::isDeveloped(z)) {
            z.sz += m_ShiftX;
            z.ez += m_ShiftY;
        }
    }
}

// Expects TranslateChain to have run, so that the joint with the bend already lies on C; turning
// first would leave the moving side detached.
void CBendSpread::RotateMovingSide(ZUKEI* figures, double ang)
{
    const int from = m_Direction == 1 ? m_BendIndex + 1 : m_First;
    const int to = m_Direction == 1 ? m_Last : m_BendIndex - 1;
    for (int i = from; i <= to; ++i) {
        ZUKEI& z = figures[i];
        if (z.type == FigureKind::Line) {
            gs_cul_Rotation(&z.sx, &z.sy, m_Cx, m_Cy, ang);
            gs_cul_Rotation(&z.ex, &z.ey, m_Cx, m_Cy, ang);
            if (bend::isDeveloped(z)) {
                gs_cul_Rotation(&z.sz, &z.ez, m_Cx, m_Cy, ang);
                // The kept angles turn too, so that a bend developed earlier on the moving side
                // folds back in its new direction.
                z.sa += ang;
                z.ea += ang;
            }
        } else if (z.type == FigureKind::Arc) {
            gs_cul_Rotation(&z.sx, &z.sy, m_Cx, m_Cy, ang);
            z.sa += ang;
            z.ea += ang;
        }
    }
}

void CBendSpread::RotateChain(ZUKEI* figures, int*, int*, int*)
{
    // For a 90 degree arc with positive r, m_BendAngle is -90: figures after the bend turn by -90,
    // figures before it by 90.
    RotateMovingSide(figures, m_Direction == 1 ? m_BendAngle : -m_BendAngle);
}

int CBendSpread::DrawChain(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected,
                           int* masked, int count, int bendIndex, int baseIndex)
{
    m_BaseIndex = baseIndex;
    if (Setup(dc, figures, displayed, selected, masked, count, bendIndex) == 0)
        return 0;
    MarkChain();
    figures[bendIndex] = m_Work;
    TranslateChain(figures, displayed, selected, masked);
    RotateChain(figures, displayed, selected, masked);
    gs_DirectLine(figures, displayed, selected, masked, count, bend::ChainTolerance);
    return 1;
}

bool CBendReverse::CheckDeveloped(const ZUKEI& figure)
{
    if (!bend::isDeveloped(figure))
        return false;
    // Has to be filled before Setup runs, since this class's Setup and FindChain both work on
    // m_Restored.
    m_Restored = figure;
    m_Restored.type = FigureKind::Arc;
    m_Restored.sx = figure.sz;
    m_Restored.sy = figure.ez;
    m_Restored.flag1 = static_cast<std::uint32_t>(
        gs_BitSetNo(static_cast<int>(m_Restored.flag1), FlagBit::RightSide, 0));
    return true;
}

int CBendReverse::Setup(platform::DrawContext* dc, ZUKEI* figures, int* displayed, int* selected,
                        int* masked, int count, int bendIndex)
{
    if (CBendSpread::Setup(dc, figures, displayed, selected, masked, count, bendIndex) == 0)
        return 0;
    // The arc takes the height of the fixed side where they meet (the
    // height fields carried its centre while it was developed).
    const ZUKEI& neighbour = figures[bendIndex - m_Direction];
    int unused1 = 0, unused2 = 0;
    const int code = gs_ChkChainLine(neighbour, m_Work, &unused1, &unused2, bend::ChainTolerance);
    const double height =
        code == ChainCode::StartStart || code == ChainCode::StartEnd ? neighbour.sz : neighbour.ez;
    m_Restored.sz = height;
    m_Restored.ez = height;
    return 1;
}

// The line tells which end meets the fixed side, but C comes from the restored arc, where the
// moving side has to join again. A meeting at end 1 takes the arc's end 2.
int CBendReverse::FindChain(const ZUKEI& line, const ZUKEI& neighbour, double* cx, double* cy)
{
    const int meet = bend::meetingEnd(neighbour, line);
    if (meet == 0)
        return 0;
    // The far end of the restored arc.
    gs_getGeoEdgePoint(m_Restored, cx, cy, meet == 1 ? 2 : 1);
    return meet;
}

void CBendReverse::MarkChain()
{
    // Only the shift is needed, from the line's far end to the arc's; the record to store is
    // m_Restored, so m_Work stays unchanged.
    m_ShiftX = m_Cx - (m_Direction == 1 ? m_Bx : m_Ax);
    m_ShiftY = m_Cy - (m_Direction == 1 ? m_By : m_Ay);
}

void CBendReverse::RotateChain(ZUKEI* figures, int*, int*, int*)
{
    // The signs are the reverse of those used for developing: the 90 degree arc with positive r
    // turns the figures after it by 90.
    RotateMovingSide(figures, m_Direction == 1 ? -m_BendAngle : m_BendAngle);
}

int CBendReverse::DrawReverse(platform::DrawContext* dc, ZUKEI* figures, int* displayed,
                              int* selected, int* masked, int count, int bendIndex, int baseIndex)
{
    m_BaseIndex = baseIndex;
    if (Setup(dc, figures, displayed, selected, masked, count, bendIndex) == 0)
        return 0;
    MarkChain();
    figures[bendIndex] = m_Restored;
    TranslateChain(figures, displayed, selected, masked);
    RotateChain(figures, displayed, selected, masked);
    gs_DirectLine(figures, displayed, selected, masked, count, bend::ChainTolerance);
    return 1;
}

int OnBendCommand(DrawingWindow& view, int index)
{
    CqelcadDoc& doc = *view.GetDocument();
    // The chain is gathered to be found and again to be oriented.
    const SelectLimitWarningOnce oneWarning;
    if (index >= 1 && index <= doc.m_FigureCount) {
        CBendSpread spread(doc.m_Figures[index]);
        CBendReverse reverse(doc.m_Figures[index]);
        const int base = view.Settings().CommandInputs.bendBaseIndex;
        ZUKEI* figs = doc.m_Figures.data();
        int* disp = doc.m_DisplayFlags.data();
        int* sel = doc.m_SelectFlags.data();
        int* mask = doc.m_MaskFlags.data();
        // CheckDeveloped is more than a test: it also fills m_Restored, so it must run before
        // DrawReverse.
        const int done =
            reverse.CheckDeveloped(doc.m_Figures[index])
                ? reverse.DrawReverse(m_DrawDC, figs, disp, sel, mask, doc.m_FigureCount, index, base)
                : spread.DrawChain(m_DrawDC, figs, disp, sel, mask, doc.m_FigureCount, index, base);
            if (done)
            doc.SetModified(true);
    }
    view.RedrawMode(bend::SelectedOnly);
    return 0;
}
