// Selection and deletion of the view: delete with a one-level undo, the
// whole-table delete, deselect, the window selection and the bulk text
// change in a window. A delete negates the kind and keeps the record, so
// the undo can turn it back; the next delete empties those slots for good.
#include <algorithm>

#include "core/SystemData.h"
#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"
#include "view/qelcadView.h"

namespace {
namespace selectcmd {

const char* const DeleteAllQuestion =
    "現在の登録図形の全てを削除しますか？\n\n削除された図形の復活は出来ません";

// The world window spanned by two pixel corners, lower left first
// whichever way the drag went: the point test wants its corners ordered.
struct Window {
    double x1, y1, x2, y2;
};

Window spanned(QPoint a, QPoint b)
{
    const double ax = gs_Absx(a.x());
    const double ay = gs_Absy(a.y());
    const double bx = gs_Absx(b.x());
    const double by = gs_Absy(b.y());
    return {std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)};
}

bool pointIn(const Window& w, double x, double y)
{
    return gs_aria_Pchk(x, y, w.x1, w.y1, w.x2, w.y2);
}

// The kind switch of the selection filter; kinds without one pass.
bool kindSwitchedOn(const SdSelectFilter& f, int kind)
{
    switch (kind) {
    case FigureKind::Line: return f.Line != 0;
    case FigureKind::Arc: return f.Arc != 0;
    case FigureKind::Circle: return f.Circle != 0;
    case FigureKind::ChainPoint111:
    case FigureKind::ChainPoint: return f.PolyLine != 0;
    case FigureKind::SplineFirst:
    case FigureKind::SplinePoint: return f.SpLine != 0;
    case FigureKind::Dimension: return f.Arrow != 0;
    case FigureKind::DxfText:
    case FigureKind::Text: return f.Text != 0;
    // Deleted (negative) and empty (0) kinds also pass here; inWindow turns them down.
    default: return true;
    }
}

// Whether the window takes the figure; class elements and empty or
// deleted records never.
bool inWindow(const Window& w, const ZUKEI& z)
{
    switch (z.type) {
    case FigureKind::Line:
        return gs_aria_srchLine(z.sx, z.sy, z.ex, z.ey, w.x1, w.y1, w.x2, w.y2);
    case FigureKind::SplineFirst:
    case FigureKind::SplinePoint:
    case FigureKind::ChainPoint111:
    case FigureKind::ChainPoint:
        // Both ends are the same point, so each record is tested by its own point alone and a
        // window can take some points of a chain or spline without the others.
        return gs_aria_srchLine(z.sx, z.sy, z.sx, z.sy, w.x1, w.y1, w.x2, w.y2);
    case FigureKind::Arc:
        return gs_aria_srchArc(z.sx, z.sy, z.r, z.sa, z.ea, w.x1, w.y1, w.x2, w.y2);
    case FigureKind::Circle:
        return gs_aria_srchCircle(z.sx, z.sy, z.r, w.x1, w.y1, w.x2, w.y2);
    case FigureKind::DxfText:
    case FigureKind::DxfMText:
    case FigureKind::Text:
        return pointIn(w, z.sx, z.sy);
    case FigureKind::Symbol:
    case FigureKind::Dimension:
        // For these two kinds sa and ea hold the position of the text, not angles, so the window
        // has to cover the text's point; the lines do not count.
        return pointIn(w, z.sa, z.ea);
    default:
        return false;
    }
}

// The bulk change writes its angle into sa, which is right only for these kinds. In a dimension or
// symbol sa is a coordinate, and the same write would move the text.
bool isText(int kind)
{
    return kind == FigureKind::DxfText || kind == FigureKind::DxfMText || kind == FigureKind::Text;
}

} // namespace selectcmd
} // namespace

void CqelcadView::OnDeleteSelected()
{
    CqelcadDoc& doc = *m_pDocument;
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        if (doc.m_DisplayFlags[i] == 0)
            continue;
        ZUKEI& z = doc.m_Figures[i];
        // This must come before the negation below. A kind of 5 becomes -5 in one delete and 0 in
        // the next, and in the other order a record would be emptied in the pass that deleted it.
        // It happens even when nothing is selected, which ends the chance to undo.
        if (z.type < 0)
            z.type = 0;  // the previous deletion is emptied for good
        if (z.type < 1 || doc.m_SelectFlags[i] != 1)
            continue;
        z.type = -z.type;
        // The loop skips records whose display flag is 0, so the flag stays on for the next delete
        // to reach this record and empty it.
        gs_BoolFlgSet(&doc.m_DisplayFlags[i], 1);
        gs_BoolFlgSet(&doc.m_SelectFlags[i], 0);
        gs_BoolFlgSet(&doc.m_MaskFlags[i], 0);
        doc.SetModified(true);
    }
    // SelectInWindow stores the running command here, so a delete after a window selection goes
    // back to selecting.
    qelCADCommandFlg = beforeCommandFlg;
    OnRedraw();
    Status(1, "Delete");
}

void CqelcadView::OnDelete()
{
    OnDeleteSelected();
}

void CqelcadView::OnUndoDelete()
{
    CqelcadDoc& doc = *m_pDocument;
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        ZUKEI& z = doc.m_Figures[i];
        // Live kinds and emptied slots (0) stay as they are; just the negated ones turn back, -5
        // to 5. A second undo in a row therefore finds nothing to do.
        if (z.type > -1)
            continue;
        z.type = -z.type;
        gs_BoolFlgSet(&doc.m_DisplayFlags[i], 1);
        gs_BoolFlgSet(&doc.m_MaskFlags[i], 0);
        gs_BoolFlgSet(&doc.m_SelectFlags[i], 0);
        doc.SetModified(true);
    }
    qelCADCommandFlg = beforeCommandFlg;
    UpdateVisibleSet();
    Redraw();
    Status(1, "DxfDelRevival");
}

void CqelcadView::OnDeleteAll()
{
    if (platform::messageBox(selectcmd::DeleteAllQuestion, platform::MbButtons::OkCancel) !=
        platform::MbResult::Ok)
        return;
    // Nothing is negated here, so OnUndoDelete has no records to bring back; hence the question
    // first.
    m_pDocument->ClearFigures();
    OnRedraw();
}

// Changes flags only and draws nothing; a caller that wants the screen to follow redraws
// afterwards, as OnDeselect does.
void CqelcadView::ClearSelection()
{
    CqelcadDoc& doc = *m_pDocument;
    Settings().SelectFilter.DirectionDisplay = 0;
    for (int i = 1; i <= doc.m_FigureCount; ++i)
        gs_BoolFlgSet(&doc.m_SelectFlags[i], 0);
}

void CqelcadView::OnDeselect()
{
    ClearSelection();
    Redraw();
    // Ends the current command, where the deletes return to the one before.
    qelCADCommandFlg = 0;
}

int CqelcadView::SelectInWindow()
{
    CqelcadDoc& doc = *m_pDocument;
    const SdSelectFilter& filter = Settings().SelectFilter;
    // The corners are the press point and the last point of the drag, so both must be set before
    // the call.
    const selectcmd::Window w = selectcmd::spanned(m_ptPress, m_ptLast);
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        const ZUKEI& z = doc.m_Figures[i];
        if (doc.m_DisplayFlags[i] != 1 || !PassesLayerFilter(z))
            continue;
        if (!selectcmd::kindSwitchedOn(filter, z.type) || !selectcmd::inWindow(w, z))
            continue;
        int& selected = doc.m_SelectFlags[i];
        // Taking a selected figure again depends on SelectAgain: when it is on, the same window
        // dragged twice selects and then deselects; when it is 0, the second drag changes nothing.
        if (selected != 1)
            gs_BoolFlgSet(&selected, 1);
        else if (filter.SelectAgain != 0)
            gs_BoolFlgSet(&selected, 0);
    }
    Status(1, "Select Aria");
    UpdateVisibleSet();
    Redraw();
    beforeCommandFlg = qelCADCommandFlg;
    return 0;
}

// Works on the texts in the window whether or not they are selected, and does not consult the kind
// switches of the selection filter; the layer filter still applies.
int CqelcadView::ChangeTextAttributesInWindow()
{
    CqelcadDoc& doc = *m_pDocument;
    const SdTextStyle& style = Settings().TextStyle;
    const selectcmd::Window w = selectcmd::spanned(m_ptPress, m_ptLast);
    // Each bit releases one attribute, so a text keeps its own value for those switched off. With
    // all three off the loop writes nothing.
    const bool angle = gs_BitChkNo(style.optionBits, 6);
    const bool height = gs_BitChkNo(style.optionBits, 3);
    const bool colour = gs_BitChkNo(style.optionBits, 4);
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        ZUKEI& z = doc.m_Figures[i];
        if (doc.m_DisplayFlags[i] != 1 || !selectcmd::isText(z.type) || !PassesLayerFilter(z) ||
            !selectcmd::pointIn(w, z.sx, z.sy))
            continue;
        if (angle)
            z.sa = style.TextAngle;
        if (height)
            z.r = static_cast<double>(style.wdsie);
        if (colour)
            z.color = style.TextColour;
        // The document counts as modified only if a text was found and at least one attribute was
        // written.
        if (angle || height || colour)
            doc.SetModified(true);
    }
    Status(1, "TEXT ATRII CHANGE  OK");
    UpdateVisibleSet();
    Redraw();
    return 0;
}
