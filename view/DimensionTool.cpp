// The dimension tool (mode 270): the reference and point picks of each
// kind, the kind changes by double-click, the value texts of circles and
// the confirmation that appends the dimension record.
#include "view/DimensionTool.h"

#include <cmath>

#include "core/CommandState.h"
#include "core/Shell.h"
#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "view/Graph.h"
#include "view/qelcadView.h"

// Collects the picks of a dimension into file-level globals and, on confirmation, appends one
// record to the document. Clicks go to reference picking while dm_Sel is 1 and to point collecting
// otherwise; once a kind has what it needs, startPreview opens both the preview and the
// confirmation. The preview then writes angles, radius and third point into these same globals,
// and FinishDimension reads them, so the picks, moves and confirmation have to come in that order.
// dm_type chooses the branch at each stage and also decides what the shared points mean.
std::int32_t dm_SelCount = 0;
std::int16_t dmFlg = 0;
// Points in drawing coordinates: two from the picks and a third that follows the pointer. Some
// kinds reuse them: 93 puts relative coordinates into the second, and 81 stores its vertex in the
// first and its two angles in the second on confirmation.
double dm_px1 = 0.0;
double dm_py1 = 0.0;
double dm_px2 = 0.0;
double dm_py2 = 0.0;
double dm_px3 = 0.0;
double dm_py3 = 0.0;
// The circle's centre for 41, 42 and 411, the vertex for 81, and for 14 a point the dimension line
// runs through.
double dm_cx = 0.0;
double dm_cy = 0.0;
double dm_sa = 0.0;
double dm_ea = 0.0;
// Never negative: a circle's radius, or for kind 81 the distance from the vertex to the pointer.
double dm_srd = 0.0;
// The origin and angle of the series before a new kind 13 reference line replaces them.
double dm_beforex1 = 0.0;
double dm_beforey1 = 0.0;
double dm_beforeAng = 0.0;
double dm_le1 = 0.0;
double dm_le2 = 0.0;
// Used by kind 411: 1 level, 2 upright, 3 following the pointer. It returns to 0 when the cycle
// goes back to 41.
std::int32_t dm_diaDirection = 0;
// The two lines of an angle as start x, start y, end x, end y, counted downwards: elements 7 to 4
// hold the first line and 3 to 0 the second.
double DimWorkPoints[8] = {};
std::string s_lastDimensionText;
// The last text the program itself put into the bar; a difference from the current text marks the
// text as the user's.
std::string s_programTextBarText;

// Sets the current text and the program's copy together, so a text shown this way does not count
// as typed. Both are set even when there is no shell.
void ShowTextBarText(const std::string& text)
{
    if (Shell* shell = TheShell())
        shell->SetTextBarText(text);
    theSystemData().TextStyle.CurrentText = text;
    s_programTextBarText = text;
}

// Compares contents only, so a user who types exactly the program's text is not seen as having
// typed.
bool DimensionTextTyped()
{
    return theSystemData().TextStyle.CurrentText != s_programTextBarText;
}

namespace {
namespace dimtool {

// Closer than this, two points count as one.
constexpr double SamePoint = 0.0001;

// Every pick is collected: the preview runs and the right button confirms.
void startPreview()
{
    // The first flag is what PreviewDimension and FinishDimension test, and fx_mStPos is what
    // PreviewDimensionText tests, so a preview needs both.
    fx_mMoveMous = 1;
    fx_mPopMenu = 1;
    fx_mSelect = 1;
    fx_mStPos = 1;
}

double lineDirection(const ZUKEI& z)
{
    return gs_GetAngle(z.sx, z.sy, z.ex, z.ey);
}

// Stores a line's start and end into DimWorkPoints from element `top`
// downwards.
void keepLine(const ZUKEI& z, int top)
{
    // The element number must be 3 or more, as four elements are written going down.
    DimWorkPoints[top] = z.sx;
    DimWorkPoints[top - 1] = z.sy;
    DimWorkPoints[top - 2] = z.ex;
    DimWorkPoints[top - 3] = z.ey;
}

} // namespace dimtool
} // namespace

int CqelcadView::DimensionClick(std::int16_t flag, int index, double x, double y, int snapped)
{
    // With Control held, one click on a figure can complete the picks. The result is 0 either way,
    // so it does not tell whether a pick was taken.
    if (m_CtrlKeyFlg)
        QuickDimensionClick(flag, index, x, y, snapped);
    else
        DimensionPick(flag, index, x, y, snapped);
    return 0;
}

// Takes both ends of a line as the two points, or sends a circle or arc through the reference
// pick. The index must be 0 or a valid table position, as it is used directly. Other figures leave
// the state unchanged.
int CqelcadView::QuickDimensionClick(std::int16_t flag, int index, double x, double y,
                                     int snapped)
{
    if (index == 0)
        return 0;
    const ZUKEI& z = m_pDocument->m_Figures[index];
    switch (z.type) {
    case FigureKind::Line:
        dm_type = 11;
        dm_px1 = z.sx;
        dm_py1 = z.sy;
        dm_px2 = z.ex;
        dm_py2 = z.ey;
        dm_count = 2;
        break;
    case FigureKind::Arc:
    case FigureKind::Circle:
        // The kind must be set before the pick, because only the circle kinds accept a circle or
        // arc as reference. Setting dm_Sel to 1 forces the reference path, which clears it again.
        dm_type = z.type == FigureKind::Arc ? 42 : 41;
        dm_Sel = 1;
        DimensionPick(flag, index, x, y, snapped);
        dm_removeflg = 1;
        break;
    default:
        return 0;
    }
    dimtool::startPreview();
    return 1;
}

int CqelcadView::DimensionPick(std::int16_t, int index, double x, double y, int snapped)
{
    CqelcadDoc& doc = *m_pDocument;
    const bool inTable = index >= 1 && index <= doc.m_FigureCount;
    // Arcs are taken counter-clockwise; the curve stays the same.
    if (inTable && doc.m_Figures[index].type == FigureKind::Arc && doc.m_Figures[index].r < 0.0)
        gs_DirectReverse(&doc.m_Figures[index]);
    // Copied after the reversal, so the copy has the new direction. An index outside the table
    // gives an empty figure, which still lets a point be taken where no figure lies.
    const ZUKEI figure = inTable ? doc.m_Figures[index] : ZUKEI{};
    if (dm_Sel == 1) {
        // dm_Sel stays 1 after the message, so the next click is again a reference pick.
        if (index == 0) {
            platform::messageBox(platform::formatC("基準線　参照 ERROR　%d ", 0));
            return 0;
        }
        TakeReferenceFigure(figure, &x, &y, snapped);
        // An angle takes both of its lines as references.
        if (dm_type != 81)
            dm_Sel = 0;
        return 0;
    }
    TakeDimensionPoint(figure, &x, &y, snapped);
    fx_mUndo = 1;
    return 0;
}

// For a line, x and y are first moved from the click to one of its ends, and the kind's own step
// then works from that end.
void CqelcadView::TakeReferenceFigure(ZUKEI figure, double* x, double* y, int snapped)
{
    switch (figure.type) {
    case FigureKind::Line:
        TakeReferenceLine(figure, x, y, snapped);
        if (dm_type == 13)
            TakeProgressiveOrigin(figure, x, y, snapped);
        else if (dm_type == 81)
            TakeAngleLine(figure, x, y, snapped);
        break;
    case FigureKind::Arc:
    case FigureKind::Circle:
        if (dm_type == 41 || dm_type == 42 || dm_type == 411)
            TakeReferenceCircle(figure, x, y, snapped);
        break;
    default:
        break;
    }
}

void CqelcadView::TakeReferenceLine(ZUKEI figure, double* x, double* y, int)
{
    auto& dim = Settings().DimensionStyle;
    if (dm_type == 13) {
        Status(1, "Line Select");
        // Saved before the text angle is overwritten just below.
        dm_beforex1 = dm_px1;
        dm_beforey1 = dm_py1;
        dm_beforeAng = dim.DimensionTextAngle;
    }
    dim.DimensionTextAngle = dm_SetTextAngle(dimtool::lineDirection(figure));
    // The end is judged from the press position on screen. For a line from (0, 0) to (100, 0)
    // pressed near its right end, kind 14 gets (100, 0) and kind 81 gets (0, 0).
    const bool nearEnd = gs_DimBaseLineChk(figure.sx, figure.sy, figure.ex, figure.ey,
                                           m_ptPress.x(), m_ptPress.y()) != 0;
    // The angle kind takes the end away from the pointer, the others the
    // end next to it.
    const bool takeEnd = dm_type == 81 ? !nearEnd : nearEnd;
    *x = takeEnd ? figure.ex : figure.sx;
    *y = takeEnd ? figure.ey : figure.sy;
    // The preview projects the pointer onto the line through this point at the text angle.
    if (dm_type == 14) {
        dm_cx = *x;
        dm_cy = *y;
    }
}

void CqelcadView::TakeProgressiveOrigin(ZUKEI, double* x, double* y, int)
{
    fx_mMoveMous = 1;
    fx_mPopMenu = 1;
    fx_mSelect = 1;
    // The origin is the held start point: the preview runs at once, even
    // though the pick ran the kind command again, which cleared it.
    fx_mStPos = 1;
    fx_mUndo = 0;
    dm_px1 = *x;
    dm_py1 = *y;
    // The origin of a series measures zero, so that value is shown first.
    std::string text;
    dm_SetStr(0.0, 1, Settings().DimensionStyle.arrow7, Settings().DimensionStyle.arrow8, &text);
    ShowTextBarText(text);
}

void CqelcadView::TakeAngleLine(ZUKEI figure, double* x, double* y, int snapped)
{
    TakeReferenceLine(figure, x, y, snapped);
    ++dm_count;
    const double a = dimtool::lineDirection(figure);
    if (dm_count == 1) {
        dm_px1 = *x;
        dm_py1 = *y;
        dm_sa = a;
        dimtool::keepLine(figure, 7);
    } else if (dm_count == 2) {
        dm_px2 = *x;
        dm_py2 = *y;
        dm_ea = a;
        dimtool::keepLine(figure, 3);
        // The vertex is where the two lines, extended, cross: a level line through (0, 0) and an
        // upright one through (10, 5) meet at (10, 0).
        if (gs_cul_llp(dm_px1, dm_py1, dm_sa, 0.0, dm_px2, dm_py2, dm_ea, 0.0, &dm_cx, &dm_cy) != 0) {
            // Parallel lines: the next line pick starts the angle afresh.
            platform::messageBox("Sorry ERROR  81");
            return;
        }
        dimtool::startPreview();
        // dm_Sel stays 1 for this kind, so with the count at zero the next line picked is the
        // first of a new pair.
        dm_count = 0;
    } else {
        dm_count = 0;
    }
}

void CqelcadView::TakeReferenceCircle(ZUKEI figure, double*, double*, int)
{
    dimtool::startPreview();
    dm_cx = figure.sx;
    dm_cy = figure.sy;
    // The record's radius can be negative for a clockwise arc. It must be stored before the text
    // call at the end, which reads dm_srd.
    dm_srd = std::fabs(figure.r);
    dm_sa = figure.sa;
    dm_ea = figure.ea;
    SetCircleDimensionText(dm_type);
}

// Returns -1 for a click that snapped to nothing, 0 for a point too close to an earlier one, and
// otherwise the snap value. A rejected point lowers the count again, so the same pick is simply
// repeated.
int CqelcadView::TakeDimensionPoint(ZUKEI, double* x, double* y, int snapped)
{
    // The first click of a dimension resets the count, even if that click snaps to nothing and
    // adds no point.
    if (dm_ST == 0) {
        dm_ST = 1;
        dm_count = 0;
        fx_mPopMenu = 1;
    }
    if (snapped == 0)
        return -1;
    ++dm_count;
    if (dm_count == 1) {
        dm_px1 = *x;
        dm_py1 = *y;
    } else if (dm_count == 2) {
        if (gs_Getlength(*x, *y, dm_px1, dm_py1) < dimtool::SamePoint) {
            Status(1, " SamePoint2 Re-trial");
            --dm_count;
            return 0;
        }
        dm_px2 = *x;
        dm_py2 = *y;
    } else if (dm_count == 3) {
        if (gs_Getlength(*x, *y, dm_px1, dm_py1) < dimtool::SamePoint ||
            gs_Getlength(*x, *y, dm_px2, dm_py2) < dimtool::SamePoint) {
            Status(1, " SamePoint3 Re-trial");
            --dm_count;
            return 0;
        }
        dm_px3 = *x;
        dm_py3 = *y;
    }
    Status(1, platform::formatC("点の参照中　%d ", dm_type));
    // Kind 12 asks for two points, so its preview starts with the second; kind 115 starts with any
    // snapped click that is accepted.
    if (dm_count == dm_SelCount || dm_type == 115)
        dimtool::startPreview();
    return snapped;
}

void CqelcadView::SetCircleDimensionText(int kind)
{
    const auto& dim = Settings().DimensionStyle;
    std::string text;
    // A diameter is twice the stored radius: 12.5 gives 25 for kinds 41 and 411, but stays 12.5
    // for 42.
    if (kind == 41 || kind == 411)
        dm_SetStr(2.0 * dm_srd, 4, dim.arrow7, dim.arrow8, &text);
    else if (kind == 42)
        dm_SetStr(dm_srd, 3, dim.arrow7, dim.arrow8, &text);
    else
        return;
    ShowTextBarText(text);
}

// Kinds 11 and 12 swap. From 42 the cycle goes to 41, then 411 in directions 1, 2 and 3, then back
// to 41; it does not return to 42.
int CqelcadView::CycleDimensionKind(unsigned, int, int)
{
    switch (dm_type) {
    case 12:
        dm_type = 11;
        break;
    case 11:
        dm_type = 12;
        // An aligned dimension takes its angle from the two picks. Going back to 11 leaves that
        // angle in place.
        Settings().DimensionStyle.DimensionTextAngle =
            dm_SetTextAngle(gs_GetAngle(dm_px1, dm_py1, dm_px2, dm_py2));
        break;
    case 42:
        dm_type = 41;
        SetCircleDimensionText(41);
        break;
    case 41:
        dm_type = 411;
        dm_diaDirection = 1;
        SetCircleDimensionText(411);
        break;
    case 411:
        if (dm_diaDirection == 1) {
            dm_diaDirection = 2;
        } else if (dm_diaDirection == 2) {
            dm_diaDirection = 3;
        } else {
            dm_type = 41;
            dm_diaDirection = 0;
        }
        SetCircleDimensionText(dm_type);
        break;
    default:
        break;
    }
    return 0;
}

// Returns -1 without changing anything unless a preview is running, and 1 after a confirmation.
// The kind survives, so the next picks start another dimension of the same kind.
int CqelcadView::FinishDimension(int x, int y)
{
    if (fx_mMoveMous == 0)
        return -1;
    SystemData& sd = Settings();
    CqelcadDoc& doc = *m_pDocument;
    const auto& dim = sd.DimensionStyle;
    platform::DrawContext* dc = m_DrawDC;
    const platform::Pen previous = dc->selectPen({0, 0, dim.DimensionLineColour});
    const int flags = dim.assistFlags;
    const double angle = dim.DimensionTextAngle;
    // The final drawing below measures again; a text of the user's stays.
    const ScopedDimensionHandBack keepText({!DimensionTextTyped(), true});

    // The final drawing settles the three points.
    switch (dm_type) {
    case 14:
        // Ends a drag state of 2, so later dimensions of the series are projected onto the line
        // where this one was left.
        dm_removeflg = 1;
        [[fallthrough]];
    case 11:
    case 12:
        GRAPH::DrawLinearDimension(dc, &dm_px1, &dm_py1, &dm_px2, &dm_py2, &dm_px3, &dm_py3, angle,
                                   dm_type, flags, dim.arrow1, dim.arrow2, dm_removeflg);
        dm_Sel = 0;
        break;
    case 13:
    case 131:
        GRAPH::DrawSerialDimension(dc, &dm_px1, &dm_py1, &dm_px2, &dm_py2, &dm_px3, &dm_py3, angle,
                                   dm_type, dm_removeflg);
        dm_Sel = 0;
        dm_removeflg = 1;
        break;
    case 411:
        // The ends are rebuilt from the text angle the preview left: radius 5 at angle 0 around
        // (0, 0) gives (5, 0) and (-5, 0).
        dm_px1 = dm_px2 = dm_cx + dm_srd;
        dm_py1 = dm_py2 = dm_cy;
        gs_cul_Rotation(&dm_px1, &dm_py1, dm_cx, dm_cy, angle);
        gs_cul_Rotation(&dm_px2, &dm_py2, dm_cx, dm_cy, angle + 180.0);
        GRAPH::DrawSerialDimension(dc, &dm_px1, &dm_py1, &dm_px2, &dm_py2, &dm_px3, &dm_py3, angle,
                                   12, 12);
        break;
    case 41:
    case 42:
        GRAPH::DrawAngleRadiusDimension(dc, &dm_px1, &dm_py1, &dm_px2, &dm_py2, &dm_px3, &dm_py3,
                                        dm_type);
        // The next dimension starts again with a circle pick.
        dm_Sel = 1;
        dm_removeflg = 0;
        break;
    case 81:
        // The record of an angle carries the vertex as its first point and the two angles as its
        // second, replacing the picked line ends.
        dm_px1 = dm_cx;
        dm_py1 = dm_cy;
        dm_px2 = dm_sa;
        dm_py2 = dm_ea;
        GRAPH::DrawArcDimension(dc, dm_cx, dm_cy, dm_sa, dm_ea, dm_px3, dm_py3, dm_le1, dm_le2,
                                flags, dm_type);
        break;
    case 93:
        DrawLeaderWithText(dc, x, y, sd.TextStyle.CurrentText, dim.arrow5);
        break;
    default:
        break;
    }

    // An alignment adds no record; it moves the selected ones.
    if (dm_type == 115) {
        Status(1, "累進整列確定　dimOK ");
        AlignProgressiveDimensions(dc, doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                                   doc.m_SelectFlags.data(), doc.m_MaskFlags.data(),
                                   doc.m_FigureCount, x, y, 1);
    } else {
        ZUKEI z{};
        gs_SetDxfLine_dim(&z, dm_px1, dm_py1, dm_px2, dm_py2, dm_px3, dm_py3, dm_le1, dm_le2,
                          dm_type);
        // After a successful add, m_FigureCount is the new record's index. Its flags are set
        // before it is drawn from the table.
        if (doc.AddFigure(&z, dm_type) == 1) {
            // The record carries the assist flags in place of the default
            // first flag word, which stays as it is.
            doc.m_Figures[doc.m_FigureCount].flag1 = dim.assistFlags;
            DrawDimensionFigure(doc.m_FigureCount);
        }
    }
    dc->selectPen(previous);
    Redraw();
    // Placed: the next dimension shows its own value again.
    s_programTextBarText = sd.TextStyle.CurrentText;

    dm_count = 0;
    dm_ST = 0;
    fx_mStPos = 0;
    fx_mMoveMous = 0;
    fx_mSelect = 0;
    fx_mUndo = 0;
    // The state that Control switched on for kind 11 lasts for one dimension only.
    if (dm_type == 11 && dm_removeflg == 1)
        dm_removeflg = 0;
    return 1;
}
