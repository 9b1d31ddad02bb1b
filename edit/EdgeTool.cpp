// The chamfer ("Edge") tool: both figures meeting at a common end are cut
// back by the chamfer size along themselves and a line joins the cut
// points. The line carries the corner mark and keeps the sharp corner in
// its sa, ea, so the corner release can take it back.
#include <cmath>

#include "core/CommandState.h"
#include "core/Shell.h"
#include "core/qelcadDoc.h"
#include "edit/CornerRTool.h"
#include "edit/EditToolCommon.h"
#include "edit/PickEditTools.h"
#include "shapemath/shapemath.h"
#include "view/DimensionTool.h"
#include "view/DrawingWindow.h"

using namespace edittool;

namespace {
namespace edgetool {

constexpr double Pi = 3.14159265358979323846;
constexpr double NoSize = 0.0001;
constexpr double DefaultSize = 5.0;
constexpr std::int16_t NewCorner = 0;
constexpr std::int16_t Recreated = 2;
constexpr std::int16_t ReleaseOnly = -1;

// The new angles an arc gets from ChamferPointOnFigure.
double newStartAngle = 0.0;
double newEndAngle = 0.0;

bool commonEndAtStart(int code, int which)
{
    return which == 1 ? (code == 1 || code == 2) : (code == 1 || code == 3);
}

// Moves the common end of fig onto its chamfer point.
void trimToChamfer(ZUKEI& fig, int code, int which, double size)
{
    double x = 0.0, y = 0.0, sa = fig.sa, ea = fig.ea;
    ChamferPointOnFigure(&fig, &x, &y, &sa, &ea, size, code, which);
    const bool atStart = commonEndAtStart(code, which);
    if (fig.type == FigureKind::Line) {
        if (atStart) {
            fig.sx = x;
            fig.sy = y;
        } else {
            fig.ex = x;
            fig.ey = y;
        }
    } else if (fig.type == FigureKind::Arc) {
        if (atStart)
            fig.sa = sa;
        else
            fig.ea = ea;
    }
}

} // namespace edgetool
} // namespace

int PickEdgeFigure(DrawingWindow& view, int index, int px, int py, double sx, double sy)
{
    CqelcadDoc& doc = document(view);
    dm_px3 = sx;
    dm_py3 = sy;
    if (index < 1 || FigureEndAtPoint(&figure(view, index), sx, sy) == 0)
        return 0;
    int j = doc.m_FigureCount + 1;
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        if (i != index && doc.m_DisplayFlags[i] == 1 && doc.m_MaskFlags[i] != 1 &&
            FigureEndAtPoint(&doc.m_Figures[i], sx, sy) != 0 &&
            gs_GeoEditOnlyLineChk(&doc.m_Figures[i], 3)) {
            j = i;
            break;
        }
    }
    aline = index;
    bline = j;
    doc.m_WorkFigures[1] = figure(view, index);
    doc.m_WorkFigures[2] = figure(view, j);
    PickEdgeFigures(view, aline, bline, px, py);
    return 0;
}

int PickEdgeFigures(DrawingWindow& view, int first, int second, int px, int py)
{
    const double s = view.Settings().CommandInputs.inputValue;
    // A pair refused before anything changed leaves nothing for Esc: the
    // work records of an earlier step belong to figures this pair is not.
    if (first == 0 || second == 0) {
        view.Status(1, "コーナーＲを作成できませんせん");
        fx_mMoveMous = 0;
        fx_mSelect = 0;
        fx_mStPos = 0;
        fx_mUndo = 0;
        return 0;
    }
    if (first == second || s < edgetool::NoSize) {
        CornerState().result = s < 0.001 ? edgetool::ReleaseOnly : edgetool::Recreated;
        const std::int16_t state = CornerState().result;
        if (ReleaseCornerFigure(view, first) == -1)
            return 0;
        view.Redraw();
        // The release may have turned the state; the size decides.
        CornerState().result = state;
        if (state == edgetool::ReleaseOnly) {
            fx_mStPos = 0;
            fx_mSelect = 0;
            return 0;
        }
        const int code = SetupEdge(view, aline, bline, px, py);
        if (code == 0)
            CornerState().result = edgetool::ReleaseOnly;
        return code;
    }
    const int code = SetupEdge(view, first, second, px, py);
    if (code == 0)
        fx_mUndo = 0;
    CornerState().result = edgetool::NewCorner;
    return code;
}

int SetupEdge(DrawingWindow& view, int first, int second, int, int)
{
    ZUKEI& a = figure(view, first);
    ZUKEI& b = figure(view, second);
    if (first == second || a.type == 0 || b.type == 0 || !gs_GeoEditOnlyLineChk(&a, 2) ||
        !gs_GeoEditOnlyLineChk(&b, 2))
        return 0;
    if (isLocked(a) || isLocked(b)) {
        view.Status(1, LockedText);
        return 0;
    }
    view.Status(1, "Ｃ面");
    makeCounterClockwise(view, a);
    makeCounterClockwise(view, b);
    double as = 0, ast = 0, ae = 0, aet = 0, bs = 0, bst = 0, be = 0, bet = 0;
    gs_getGeoEdgePoint2(a, &as, &ast, &ae, &aet);
    gs_getGeoEdgePoint2(b, &bs, &bst, &be, &bet);
    dm_type = gs_GetSamePointType(as, ast, ae, aet, bs, bst, be, bet, &dm_px3, &dm_py3);
    if (dm_type == 0)
        return 0;
    fx_mStPos = 1;
    fx_mSelect = 1;
    fx_mPopMenu = 1;
    fx_mMoveMous = 1;
    fx_mUndo = 0;
    return dm_type;
}

void ChamferPointOnFigure(const ZUKEI* fig, double* x, double* y, double* newStartAngle,
                          double* newEndAngle, double size, int matchCode, int which)
{
    const bool atStart = edgetool::commonEndAtStart(matchCode, which);
    if (fig->type == FigureKind::Line) {
        if (atStart)
            gs_ExpoundLine(fig->sx, fig->sy, fig->ex, fig->ey, size, x, y);
        else
            gs_ExpoundLine(fig->ex, fig->ey, fig->sx, fig->sy, size, x, y);
    } else if (fig->type == FigureKind::Arc) {
        const double step = 360.0 / (2.0 * edgetool::Pi * fig->r) * size;
        double angle = 0.0;
        if (atStart) {
            angle = fig->sa + step;
            *newStartAngle = angle;
        } else {
            angle = fig->ea - step;
            *newEndAngle = angle;
        }
        pointAtAngle(fig->sx, fig->sy, fig->r, angle, x, y);
    }
}

int PreviewEdge(DrawingWindow& view, int first, int second, int, int)
{
    showSurface(view);
    platform::DrawContext* dc = view.WindowDC();
    const platform::Pen old = dc->selectPen(PreviewPen);
    const SystemData& sd = view.Settings();
    const double s = sd.CommandInputs.chamferSize;
    if (s < 0.01) {
        if (Shell* shell = TheShell())
            shell->ShowInputValue(edgetool::DefaultSize);
    }
    const ZUKEI& a = figure(view, first);
    const ZUKEI& b = figure(view, second);
    ChamferPointOnFigure(&a, &dm_px1, &dm_py1, &edgetool::newStartAngle, &edgetool::newEndAngle, s,
                         dm_type, 1);
    ChamferPointOnFigure(&b, &dm_px2, &dm_py2, &edgetool::newStartAngle, &edgetool::newEndAngle, s,
                         dm_type, 2);
    gs_line(dc, dm_px1, dm_py1, dm_px2, dm_py2);
    view.Status(1, "Ｃ面における移動処理");
    gs_OneSelectGeo(m_DrawDC, a, sd.DisplayColours.selcol, 0);
    gs_OneSelectGeo(m_DrawDC, b, sd.DisplayColours.selcol, 0);
    dc->selectPen(old);
    view.Refresh();
    return 1;
}

int FinishEdge(DrawingWindow& view, int, int)
{
    CqelcadDoc& doc = document(view);
    ZUKEI& a = figure(view, aline);
    ZUKEI& b = figure(view, bline);
    const double s = view.Settings().CommandInputs.chamferSize;
    // A size that reaches a figure's other end would turn the figure round.
    if (s >= ncw_NcLength(&a) || s >= ncw_NcLength(&b))
        return 1;
    if (!roomFor(doc, 1))
        return 1;
    // The cut points follow from the size now, whether or not a preview ran.
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0, unused = 0.0;
    ChamferPointOnFigure(&a, &x1, &y1, &unused, &unused, s, dm_type, 1);
    ChamferPointOnFigure(&b, &x2, &y2, &unused, &unused, s, dm_type, 2);
    dm_px1 = x1;
    dm_py1 = y1;
    dm_px2 = x2;
    dm_py2 = y2;

    auto& cls = view.Settings().ClassSettings;
    const std::uint32_t kept = cls.NewFigureFlag3;
    setFlagBit(cls.NewFigureFlag3, FlagBit::CornerR, true);
    ZUKEI line{};
    gs_SetDxfLine_line(&line, x1, y1, x2, y2);
    saveCount(doc);
    doc.AddFigure(&line, 0);
    cls.NewFigureFlag3 = kept;
    ZUKEI& stored = doc.m_Figures[doc.m_FigureCount];
    stored.sa = dm_px3;
    stored.ea = dm_py3;
    gs_DxfSetAttri2(&stored, &a);
    // A chamfer set up again from a released one keeps the records of the
    // release, so Esc brings the released figure back.
    if (CornerState().result == edgetool::NewCorner) {
        doc.m_WorkFigures[1] = a;
        doc.m_WorkFigures[2] = b;
        cline = 0;
    }
    ArmCornerUndo(view, aline, bline, cline);
    edgetool::trimToChamfer(a, dm_type, 1, s);
    edgetool::trimToChamfer(b, dm_type, 2, s);
    gs_ChkArcSeAngle(&a);
    gs_ChkArcSeAngle(&b);
    fx_mMoveMous = 0;
    fx_mSelect = 0;
    fx_mStPos = 0;
    dm_removeflg = 0;
    doc.SetModified(true);
    view.Redraw();
    view.Status(1, "Ok    Edge");
    return 1;
}
