// Divide at a point: one line, arc or circle is split in two at a distance
// from the end nearer the pick, at its middle or at the pick, with an
// optional gap between the pieces.
#include <cmath>

#include "core/CommandState.h"
#include "core/qelcadDoc.h"
#include "edit/EditToolCommon.h"
#include "edit/GeoEdit.h"
#include "edit/PickEditTools.h"
#include "shapemath/shapemath.h"
#include "view/DimensionTool.h"
#include "view/DrawingWindow.h"

using namespace edittool;

namespace {
namespace dividetool {

// Division states: at the middle until the pick or a distance decides.
constexpr int AtMiddle = 3;
constexpr int AtPick = 0;

} // namespace dividetool
} // namespace

// Only arms the tool: the index goes into aline and the figure itself changes in FinishDivide. A
// figure the kind check refuses is passed over silently, a locked one with a message.
int PickDivideFigure(DrawingWindow& view, int index, int, int)
{
    if (index < 1)
        return 0;
    ZUKEI& fig = figure(view, index);
    if (!gs_GeoEditOnlyLineChk(&fig, 3))
        return 0;
    if (isLocked(fig)) {
        view.Status(1, LockedText);
        return 0;
    }
    view.Status(1, "図形の分割");
    aline = index;
    dm_removeflg = dividetool::AtMiddle;
    fx_mMoveMous = 1;
    fx_mPopMenu = 1;
    fx_mSelect = 1;
    fx_mStPos = 1;
    // The work records may still hold the figure of an earlier step while aline already names this
    // one, so an Esc restore now would write the wrong figure here.
    fx_mUndo = 0;
    return 1;
}

// Returns 0 for distances out of range, 2 when the computed points miss the figure and 1 on
// success. Only success writes the dm_ values FinishDivide reads, so a failed preview leaves the
// last good division in place.
int ComputeDivision(platform::DrawContext* dc, ZUKEI* fig, int px, int py, double length,
                    double distance, int side, int mode)
{
    GeoDivision division(fig);
    division.SetDivisionPos(distance);
    division.SetDivisionLength(length);
    division.SetEditType(side);
    division.SetMode(mode);
    int nearer = division.PickSide(fig, px, py);
    // On a figure 100 long a distance of 100 still passes, while 120 is refused.
    if (distance < 0.0 || distance > division.m_Length || length < 0.0)
        return 0;
    if (mode == dividetool::AtPick) {
        // A pick exactly as far from both ends takes the end, as the
        // extend tool does.
        division.SetEditType(nearer == 0 ? 2 : nearer);
    }
    if (distance != 0.0)
        division.CalcDivisionPoints();
    else
        division.CalcDivisionByMode();
    if (!division.ResultPointsOnFigure())
        return 2;
    markPoint(dc, division.m_Point1.x, division.m_Point1.y, 8.0);
    markPoint(dc, division.m_Point2.x, division.m_Point2.y, 5.0);
    dm_px1 = division.m_Point1.x;
    dm_py1 = division.m_Point1.y;
    dm_px2 = division.m_Point2.x;
    dm_py2 = division.m_Point2.y;
    dm_sa = division.m_StartAngle;
    dm_ea = division.m_EndAngle;
    return 1;
}

int PreviewDivide(DrawingWindow& view, int px, int py)
{
    showSurface(view);
    platform::DrawContext* dc = view.WindowDC();
    const platform::Pen old = dc->selectPen(PreviewPen);
    const auto& in = view.Settings().CommandInputs;
    const double distance = std::fabs(in.divideDistance2);
    const double length = std::fabs(in.divideDistance1);
    // The local state reaches dm_removeflg only after a successful computation. From then on
    // AtPick sticks for this pick, even if the distance is set back to 0.
    int state = dm_removeflg;
    if (distance > 0.001 && state != 2)
        state = dividetool::AtPick;
    if (m_LDragFlg)
        state = dividetool::AtPick;
    ZUKEI& fig = figure(view, aline);
    const int r = ComputeDivision(dc, &fig, px, py, length, distance, 1, state);
    int result = 0;
    if (r == 0) {
        fx_mPopMenu = 0;
        fx_mStPos = 0;
        view.Status(1, "divid err");
    } else if (r == 1) {
        gs_OneSelectGeo(m_DrawDC, fig, view.Settings().DisplayColours.selcol, 0);
        dm_removeflg = state;
        result = 1;
    }
    dc->selectPen(old);
    view.Refresh();
    return result;
}

int FinishDivide(DrawingWindow& view, int, int)
{
    CqelcadDoc& doc = document(view);
    // Both pieces or neither: without room for the second the figure stays.
    if (!roomFor(doc, 1))
        return 1;
    ZUKEI& fig = figure(view, aline);
    // The undo drops the figures above the saved count and puts record 1 back, so both must be
    // taken before the append and before fig changes.
    doc.m_WorkFigures[1] = fig;
    doc.m_WorkFigures[2] = fig;
    saveCount(doc);
    fx_mUndo = 1;
    ZUKEI piece{};
    if (fig.type == FigureKind::Line) {
        // The piece must take the old end before fig.ex is overwritten. With cut points at 45 and
        // 55 on a line from 0 to 100, the figure keeps 0 to 45 and the piece gets 55 to 100.
        gs_SetDxfLine_line(&piece, dm_px2, dm_py2, fig.ex, fig.ey);
        doc.AddFigure(&piece, 0);
        fig.ex = dm_px1;
        fig.ey = dm_py1;
    } else if (isCircular(fig.type)) {
        fig.type = FigureKind::Arc;
        setFlagBit(fig.flag3, FlagBit::CornerR, false);
        // dm_sa ends the first piece and dm_ea starts the second: an arc from 0 to 90 with 40 and
        // 50 becomes 0 to 40 and 50 to 90.
        gs_SetDxfLine_arc(&piece, fig.sx, fig.sy, fig.r, dm_ea, fig.ea);
        doc.AddFigure(&piece, 0);
        fig.ea = dm_sa;
    }
    // Slots count from 1, so after the append the count is also the index of the new piece.
    ZUKEI& added = doc.m_Figures[doc.m_FigureCount];
    gs_DxfSetAttri2(&added, &fig);
    gs_ChkArcSeAngle(&fig);
    gs_ChkArcSeAngle(&added);
    fx_mMoveMous = 0;
    fx_mSelect = 0;
    fx_mStPos = 0;
    dm_removeflg = 0;
    doc.SetModified(true);
    view.Redraw();
    gs_OneSelectGeo(view.WindowDC(), fig, fig.color, 0);
    gs_OneSelectGeo(view.WindowDC(), added, added.color, 0);
    view.Refresh();
    view.Status(1, "Ok  Division");
    return 1;
}
