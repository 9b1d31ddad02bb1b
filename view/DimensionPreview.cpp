// The dimension preview while the pointer moves with every pick taken,
// the text preview drawn over it, and the progressive alignment that
// slides the texts of selected progressive dimensions to the pointer.
#include <cmath>

#include "core/CommandState.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "view/DXFMTextREV14.h"
#include "view/DimensionTool.h"
#include "view/Graph.h"
#include "view/qelcadView.h"

namespace {
namespace dimpreview {

// Draws the pending dimension again for each pointer move and hands its measured value to the text
// bar. PreviewDimensionText is the entry: it sets the re-position state, lets PreviewDimension
// compute and draw the lines for the current kind, then builds a throwaway record to draw the
// text. Both work on the shared dm_ globals, so the points, angles and radius left by the last
// move are what the confirmation starts from. AlignProgressiveDimensions works on stored records
// instead and serves both the preview and the final commit.
constexpr double SamePoint = 0.0001;
constexpr COLORREF PreviewTextColour = 0xDCDCDC;

// Points too close to tell apart end the pending dimension.
void dropPicks()
{
    // With dm_ST at zero the next point pick restarts the count, and with fx_mMoveMous at zero
    // both the preview and the confirmation refuse to run until the picks are complete again.
    dm_count = 0;
    dm_ST = 0;
    fx_mStPos = 0;
    fx_mSelect = 0;
    fx_mMoveMous = 0;
}

// Hands a value text to the text bar when it differs from the last one,
// unless the bar holds a text of the user's.
void showValue(const std::string& text)
{
    // Returning here also leaves s_lastDimensionText alone, so it holds the last value that really
    // went to the bar.
    if (DimensionTextTyped())
        return;
    if (text != s_lastDimensionText) {
        ShowTextBarText(text);
        s_lastDimensionText = text;
    }
}

// The foot of (px, py) on the line through (x, y) at the angle.
void footOn(double x, double y, double angle, double px, double py, double* fx, double* fy)
{
    // The inputs are passed by value, so callers may give the same variables as input and output,
    // as kind 14 does with dm_px3 and dm_py3.
    gs_cul_plp(x, y, angle, 0.0, px, py, fx, fy);
}

} // namespace dimpreview
} // namespace

// Returns -1 when nothing was drawn, 0 when the text is already drawn with the leader (kind 93),
// and 1 otherwise. The caller draws the text for any result but 0 while fx_mMoveMous is set. A
// pointer still on the press point therefore shows the text from the earlier values, while a
// failed pick shows none because dropPicks clears the flag.
int CqelcadView::PreviewDimension(platform::DrawContext* dc, int x, int y, int)
{
    using namespace dimpreview;
    if (fx_mMoveMous == 0)
        return -1;
    if (QPoint(x, y) == m_ptPress)
        return -1;
    SystemData& sd = Settings();
    auto& dim = sd.DimensionStyle;
    // A text of the user's stays through the moves: the drawings measure
    // without putting their value into the bar.
    const ScopedDimensionHandBack keepText({!DimensionTextTyped(), true});
    Status(1, platform::formatC("dm_removeflg=%d  ang=%f", dm_removeflg, dim.DimensionTextAngle));
    dm_px3 = gs_Absx(x);
    dm_py3 = gs_Absy(y);
    const int flags = dim.assistFlags;

    switch (dm_type) {
    case 11:
    case 12:
        if (gs_Getlength(dm_px1, dm_py1, dm_px2, dm_py2) < SamePoint) {
            dropPicks();
            Status(1, "select　ERROR ");
            return -1;
        }
        GRAPH::DrawLinearDimension(dc, &dm_px1, &dm_py1, &dm_px2, &dm_py2, &dm_px3, &dm_py3,
                                   dim.DimensionTextAngle, dm_type, flags, dim.arrow1, dim.arrow2,
                                   dm_removeflg);
        break;
    case 14:
        if (gs_Getlength(dm_px1, dm_py1, dm_px2, dm_py2) < SamePoint) {
            dropPicks();
            Status(1, "select　ERROR");
            return -1;
        }
        // While the text is dragged, the pointer itself becomes the point the dimension line runs
        // through. Otherwise the pointer is projected onto the line through the kept point: with
        // (0, 10) kept and angle 0, a pointer at (5, 3) gives (5, 10).
        if (dm_removeflg == 2) {
            dm_cx = dm_px3;
            dm_cy = dm_py3;
        }
        footOn(dm_cx, dm_cy, dim.DimensionTextAngle, dm_px3, dm_py3, &dm_px3, &dm_py3);
        GRAPH::DrawLinearDimension(dc, &dm_px1, &dm_py1, &dm_px2, &dm_py2, &dm_px3, &dm_py3,
                                   dim.DimensionTextAngle, dm_type, flags, dim.arrow1, dim.arrow2,
                                   dm_removeflg);
        break;
    case 13:
        // This drawing still uses the angle from before the move. The angle set below serves the
        // text and the next drawing.
        GRAPH::DrawSerialDimension(dc, &dm_px1, &dm_py1, &dm_px2, &dm_py2, &dm_px3, &dm_py3,
                                   dim.DimensionTextAngle, dm_type, dm_removeflg);
        Status(1, platform::formatC("fx_mMoveMous13= %d remve=%d", fx_mMoveMous, dm_removeflg));
        // The series follows the direction from its origin to the pointer.
        dim.DimensionTextAngle = gs_GetAngle(dm_px1, dm_py1, dm_px3, dm_py3);
        break;
    case 131:
        // Kind 131 leaves the text angle alone, so the series keeps the direction it had when
        // Control changed it from 13.
        GRAPH::DrawSerialDimension(dc, &dm_px1, &dm_py1, &dm_px2, &dm_py2, &dm_px3, &dm_py3,
                                   dim.DimensionTextAngle, dm_type, dm_removeflg);
        Status(1, platform::formatC("fx_mMoveMous131　= %d", fx_mMoveMous));
        break;
    case 411: {
        // Direction 1 gives a level diameter, 2 an upright one and 3 one square to the pointer's
        // direction. With centre (0, 0), radius 5 and direction 1, a is 90, the rotations are 0
        // and 180 degrees, and the ends are (5, 0) and (-5, 0).
        double a = 0.0;
        if (dm_diaDirection == 1)
            a = 90.0;
        else if (dm_diaDirection == 3)
            a = gs_GetAngle(dm_cx, dm_cy, dm_px3, dm_py3);
        dm_px1 = dm_px2 = dm_cx + dm_srd;
        dm_py1 = dm_py2 = dm_cy;
        gs_cul_Rotation(&dm_px1, &dm_py1, dm_cx, dm_cy, a - 90.0);
        gs_cul_Rotation(&dm_px2, &dm_py2, dm_cx, dm_cy, a + 90.0);
        GRAPH::DrawLinearDimension(dc, &dm_px1, &dm_py1, &dm_px2, &dm_py2, &dm_px3, &dm_py3,
                                   a + 90.0, 12, flags, dim.arrow1, dim.arrow2, 0);
        dim.DimensionTextAngle = dm_SetTextAngle(a - 90.0);
        break;
    }
    case 41:
    case 42: {
        const double a = gs_GetAngle(dm_cx, dm_cy, dm_px3, dm_py3);
        dm_px1 = dm_cx + dm_srd;
        dm_py1 = dm_cy;
        if (dm_type == 41) {
            dm_px2 = dm_px1;
            dm_py2 = dm_py1;
        } else {
            // A radius starts its second point at the centre, which the rotation about that same
            // centre leaves in place. A diameter starts it on the circle, and the rotation takes
            // it to the side opposite the pointer.
            dm_px2 = dm_cx;
            dm_py2 = dm_cy;
        }
        gs_cul_Rotation(&dm_px1, &dm_py1, dm_cx, dm_cy, a);
        gs_cul_Rotation(&dm_px2, &dm_py2, dm_cx, dm_cy, a + 180.0);
        // Dragging the text of a radius runs the radius line to the text.
        if (dm_type == 42 && dm_removeflg == 2)
            footOn(dm_cx, dm_cy, a + 180.0, dm_px3, dm_py3, &dm_px2, &dm_py2);
        GRAPH::DrawAngleRadiusDimension(dc, &dm_px1, &dm_py1, &dm_px2, &dm_py2, &dm_px3, &dm_py3,
                                        dm_type);
        break;
    }
    case 81: {
        // A vertex that falls on one of the kept line ends leaves no direction from the vertex to
        // that end, so the picks are dropped.
        if (gs_Getlength(dm_cx, dm_cy, dm_px1, dm_py1) < SamePoint ||
            gs_Getlength(dm_cx, dm_cy, dm_px2, dm_py2) < SamePoint) {
            dropPicks();
            Status(1, "select　ERROR");
            return -1;
        }
        // The arc runs through the pointer, and the text is turned square to the radius there.
        dm_srd = gs_Getlength(dm_cx, dm_cy, dm_px3, dm_py3);
        dim.DimensionTextAngle = dm_SetTextAngle(gs_GetAngle(dm_cx, dm_cy, dm_px3, dm_py3) - 90.0);
        const double* w = DimWorkPoints;
        dm_AngleSetAng(dm_cx, dm_cy, dm_px1, dm_py1, dm_px2, dm_py2, x, y, &dm_sa, &dm_ea, w[7],
                       w[6], w[5], w[4], w[3], w[2], w[1], w[0]);
        // The difference is brought into the range -180 to 180 before it is formatted: angles of
        // 10 and 350 give 340, then -20.
        double d = std::fabs(dm_ea - dm_sa);
        if (d > 180.0)
            d -= 360.0;
        std::string text;
        dm_SetStr(d, 2, dim.arrow7, dim.arrow8, &text);
        showValue(text);
        GRAPH::DrawArcDimension(dc, dm_cx, dm_cy, dm_sa, dm_ea, dm_px3, dm_py3, dm_le1, dm_le2,
                                flags, dm_type);
        // Worked out after the arc is drawn, so these two values reach the text record of this
        // move, the next preview and the confirmation.
        dm_le1 = dm_chkReadline81(0, dm_cx, dm_cy, dm_srd, dm_sa, w[7], w[6], w[5], w[4]);
        dm_le2 = dm_chkReadline81(0, dm_cx, dm_cy, dm_srd, dm_ea, w[3], w[2], w[1], w[0]);
        break;
    }
    case 93: {
        const auto& origin = sd.OriginSettings;
        // The second point holds coordinates relative to the set origin, not a place in the
        // drawing: a pick at (120, 80) with the origin at (100, 50) gives 20 and 30. They come
        // from the pick, so moving the pointer shifts the leader but not the value.
        dm_px2 = dm_px1 - origin.relativeOriginX;
        dm_py2 = dm_py1 - origin.relativeOriginY;
        std::string tx;
        std::string ty;
        dm_SetStr(dm_px2, -1, dim.arrow7, dim.arrow8, &tx);
        dm_SetStr(dm_py2, -1, dim.arrow7, dim.arrow8, &ty);
        const std::string text = platform::formatC("x%s y%s", tx.c_str(), ty.c_str());
        if (!DimensionTextTyped()) {
            ShowTextBarText(text);
            s_lastDimensionText = text;
        }
        DrawLeaderWithText(dc, x, y, sd.TextStyle.CurrentText, dim.arrow5);
        return 0;
    }
    case 115: {
        CqelcadDoc& doc = *m_pDocument;
        const int n = AlignProgressiveDimensions(dc, doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                                                 doc.m_SelectFlags.data(), doc.m_MaskFlags.data(),
                                                 doc.m_FigureCount, x, y, 0);
        Status(1, platform::formatC("累進寸法整列数   %d", n));
        fx_mPopMenu = 1;
        fx_mSelect = 1;
        break;
    }
    default:
        break;
    }
    return 1;
}

// Slides each displayed, selected and unmasked record of kind 13 or 131 to the pointer along its
// own direction, and returns how many it handled. The arrays are indexed from 1 to count
// inclusive. With commit 0 the records stay untouched; with 1 the new points are stored.
int CqelcadView::AlignProgressiveDimensions(platform::DrawContext* dc, ZUKEI* figures,
                                            int* displayed, int* selected, int* masked, int count,
                                            int x, int y, int commit)
{
    using dimpreview::footOn;
    const SystemData& sd = Settings();
    platform::DrawContext* target = commit == 1 ? m_DrawDC : dc;
    const double mx = gs_Absx(x);
    const double my = gs_Absy(y);
    const double scale = gs_Getgscale();
    int n = 0;
    for (int i = 1; i <= count; ++i) {
        ZUKEI& z = figures[i];
        if (z.type != FigureKind::Dimension || (z.ltype != 13 && z.ltype != 131) ||
            displayed[i] != 1 || selected[i] != 1 || masked[i] != 0)
            continue;
        // In these records sa and ea hold the third point, not angles, and r holds the direction.
        // Working on copies keeps a preview from changing the drawing.
        double x1 = z.sx, y1 = z.sy, x2 = z.ex, y2 = z.ey, x3 = z.sa, y3 = z.ea;
        const double a = z.r;
        // Kind 13 moves its third point along the line through its origin: origin (0, 0),
        // direction 0 and pointer (30, 12) give (30, 0). Kind 131 slides its second and third
        // points along two parallel lines, so the offset between them stays.
        if (z.ltype == 13) {
            footOn(x1, y1, a, mx, my, &x3, &y3);
        } else {
            footOn(x3, y3, a, mx, my, &x3, &y3);
            footOn(x2, y2, a, mx, my, &x2, &y2);
        }
        // The text angle is passed in tenths, cut toward zero: 45.67 becomes 456.
        dm_Text(target, z.str, gs_Getmposx(x3), gs_Getmposy(y3), z.lwidth,
                static_cast<int>(std::trunc(a * 10.0)), z.color, sd.DisplayColours.bkcol,
                sd.TextStyle.TextFontFace, scale, z.ltype);
        GRAPH::DrawSerialDimension(target, &x1, &y1, &x2, &y2, &x3, &y3, a, z.ltype, 2);
        // Stored after the drawing call, which receives the points by address, so any change it
        // makes to them is kept. Clearing the selection takes the record out of the next
        // alignment.
        if (commit == 1) {
            z.sx = x1;
            z.sy = y1;
            z.ex = x2;
            z.ey = y2;
            z.sa = x3;
            z.ea = y3;
            selected[i] = 0;
        }
        ++n;
    }
    if (commit == 1) {
        if (n > 0)
            m_pDocument->SetModified(true);
        Redraw();
    }
    dm_type = 115;
    return n;
}

// Acts in mode 270 only. The drag state is updated before the fx_mStPos test, so it changes even
// when there is nothing to preview yet.
void CqelcadView::PreviewDimensionText(int x, int y)
{
    if (qelCADCommandFlg != 270)
        return;
    // Circle kinds go to state 2 on any left drag; the others only from state 1, so a drag in
    // state 0 changes nothing.
    if (m_LDragFlg) {
        if (dm_type == 41 || dm_type == 42 || dm_type == 411)
            dm_removeflg = 2;
        else if (dm_removeflg == 1)
            dm_removeflg = 2;
    }
    if (!fx_mStPos)
        return;
    SystemData& sd = Settings();
    ShowWindow();
    platform::DrawContext* dc = WindowDC();
    const platform::Pen previous = dc->selectPen(m_penGrey);
    const int drawn = PreviewDimension(dc, x, y, 2);
    QPoint at(x, y);
    // These kinds move the third point off the pointer, so the place remembered as last is the
    // projected one. It must be read after PreviewDimension has computed it.
    if (dm_type == 13 || dm_type == 131 || dm_type == 14)
        at = QPoint(gs_Getmposx(dm_px3), gs_Getmposy(dm_py3));
    if (drawn != 0 && fx_mMoveMous) {
        // This record lives only for the drawing and is never added to the document. Its kind,
        // size, angle and text are filled in by hand before the conversion to a text figure.
        ZUKEI z{};
        gs_SetDxfLine_dim(&z, dm_px1, dm_py1, dm_px2, dm_py2, dm_px3, dm_py3, dm_le1, dm_le2,
                          dm_type);
        z.ltype = dm_type;
        if (Shell* shell = TheShell())
            shell->BuildToleranceText(qelCADCommandFlg);
        z.lwidth = sd.DimensionStyle.arrow5;
        z.r = sd.DimensionStyle.DimensionTextAngle;
        z.str = sd.TextStyle.CurrentText + sd.DimensionStyle.ToleranceText;
        ZUKEI text{};
        DXFMTextREV14::ConvertToTextFigure(&text, z);
        DXFMTextREV14::SetTextAlignUpright(&text, dm_type);
        DXFMTextREV14 renderer;
        renderer.Draw(dc, text, dimpreview::PreviewTextColour, sd.DisplayColours.bkcol,
                      sd.TextStyle.TextFontFace, gs_Getgscale(), 1);
    }
    m_ptLast = at;
    dc->selectPen(previous);
    update();
}
