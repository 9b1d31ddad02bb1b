/*
 * Changes figure records in place by walking the document's table from slot 1 to the figure count,
 * then redraws the view. The lock and group commands share setSelectionBit and differ in question,
 * bit and value. Taking attributes from a figure needs two steps: OnGetAttribute parks the running
 * command code and switches to the pick code, and PickGetAttribute copies the attributes and puts
 * the parked code back.
 */
#include "edit/AttributeCommands.h"

#include "core/CommandState.h"
#include "core/qelcadDoc.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "view/DrawingWindow.h"

namespace {
namespace attrcmd {

// Sets or clears flag1 bit `bit` of the displayed selection after the
// question was confirmed.
void setSelectionBit(DrawingWindow& view, const char* question, int bit, int on)
{
    if (platform::messageBox(question, platform::MbButtons::OkCancel) != platform::MbResult::Ok)
        return;
    CqelcadDoc& doc = *view.GetDocument();
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        // A hidden figure may still carry a select flag; it is passed over here and keeps both its
        // bits and its selection.
        if (doc.m_DisplayFlags[i] == 1 && doc.m_SelectFlags[i] == 1) {
            ZUKEI& z = doc.m_Figures[i];
            z.flag1 = static_cast<std::uint32_t>(gs_BitSetNo(static_cast<int>(z.flag1), bit, on));
            gs_BoolFlgSet(&doc.m_SelectFlags[i], 0);
        }
    }
    doc.SetModified(true);
    view.Redraw();
}

} // namespace attrcmd
} // namespace

void OnChangeAttribute(DrawingWindow& view)
{
    CqelcadDoc& doc = *view.GetDocument();
    const auto& ca = view.Settings().CurrentAttributes;
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        if (doc.m_SelectFlags[i] != 1)
            continue;
        ZUKEI& z = doc.m_Figures[i];
        switch (z.type) {
        case FigureKind::Line:
        case FigureKind::SplinePoint:
        case FigureKind::Arc:
        case FigureKind::Circle:
            z.ltype = ca.grLstyle;
            z.lwidth = ca.grLwidth;
            z.layer = ca.grLlayer;
            z.color = ca.grLcolr;
            z.sz = ca.ZHeight;
            // A further spline point is drawn together with the record before it, so the points of
            // a chain must lie in consecutive slots.
            if (z.type == FigureKind::SplinePoint)
                gs_mSplineGeo(m_DrawDC, z, doc.m_Figures[i - 1], z.color, 0);
            else
                gs_OneSelectGeo(m_DrawDC, z, z.color, 0);
            doc.SetModified(true);
            break;
        default:
            break;
        }
        // Runs also for kinds the switch leaves alone, such as a spline's first point.
        gs_BoolFlgSet(&doc.m_SelectFlags[i], 0);
    }
    view.Redraw();
    view.Status(1, "Ok    Change Attribute");
}

void OnGetAttribute(DrawingWindow&)
{
    beforeCommandFlg = qelCADCommandFlg;
    qelCADCommandFlg = GetAttributePickCode;
}

int PickGetAttribute(DrawingWindow& view, int index)
{
    CqelcadDoc& doc = *view.GetDocument();
    // Index 0 leaves the attributes alone but still restores the command code below, so a click on
    // nothing also ends the pick.
    if (index >= 1 && index <= doc.m_FigureCount) {
        const ZUKEI& z = doc.m_Figures[index];
        auto& ca = view.Settings().CurrentAttributes;
        ca.grLstyle = static_cast<std::uint16_t>(z.ltype);
        ca.grLwidth = static_cast<std::uint16_t>(z.lwidth);
        ca.grLlayer = static_cast<std::uint16_t>(z.layer);
        ca.grLcolr = z.color;
    }
    qelCADCommandFlg = beforeCommandFlg;
    view.Status(1, "Ok    Get Attribute");
    return 0;
}

void OnChangeHeight(DrawingWindow& view)
{
    CqelcadDoc& doc = *view.GetDocument();
    const double height = view.Settings().CurrentAttributes.ZHeight;
    for (int i = 1; i <= doc.m_FigureCount; ++i) {
        ZUKEI& z = doc.m_Figures[i];
        // Unlike in OnChangeAttribute, a selected figure of another kind is skipped before its
        // flag is cleared and so stays selected.
        if (!gs_GeoEditOnlyLineChk(&z, 3) || doc.m_SelectFlags[i] != 1)
            continue;
        z.sz = height;
        gs_BoolFlgSet(&doc.m_SelectFlags[i], 0);
        gs_OneSelectGeo(m_DrawDC, z, z.color, 0);
        doc.SetModified(true);
    }
    gs_put_pV(m_DrawDC, view.WindowDC());
    gs_put_pV(m_DrawDC, view.BackBuffer());
    view.Refresh();
    view.Status(1, "Ok    Change Hight Attribute");
}

void OnSplineToLine(DrawingWindow& view)
{
    if (platform::messageBox("SpLine要素をLine要素に変換します", platform::MbButtons::OkCancel) !=
        platform::MbResult::Ok)
        return;
    CqelcadDoc& doc = *view.GetDocument();
    // The selection plays no part here. Stopping one short of the count keeps i + 1 on a stored
    // figure.
    for (int i = 1; i + 1 <= doc.m_FigureCount; ++i) {
        ZUKEI& first = doc.m_Figures[i];
        ZUKEI& second = doc.m_Figures[i + 1];
        // First, Point, Point in slots 4 to 6 is a longer chain and is kept; First, Point, Line is
        // converted. The count is tested first so that an unused slot is not taken for a third
        // point.
        const bool thirdIsPoint =
            i + 2 <= doc.m_FigureCount && doc.m_Figures[i + 2].type == FigureKind::SplinePoint;
        if (first.type != FigureKind::SplineFirst || second.type != FigureKind::SplinePoint ||
            thirdIsPoint)
            continue;
        first.type = FigureKind::Line;
        first.ex = second.sx;
        first.ey = second.sy;
        // The negated type matches none of the kinds tested here, while the slot stays occupied,
        // so later figures keep their indices.
        second.type = -FigureKind::SplinePoint;
        doc.SetModified(true);
    }
    view.Redraw();
}

void OnLockSelection(DrawingWindow& view)
{
    attrcmd::setSelectionBit(view, "選択図形の編集禁止を行います", FlagBit::EditLocked, 1);
}

void OnUnlockSelection(DrawingWindow& view)
{
    attrcmd::setSelectionBit(view, "選択図形の編集禁止の解除を行います", FlagBit::EditLocked, 0);
}

void OnGroupSelection(DrawingWindow& view)
{
    attrcmd::setSelectionBit(view, "選択図形のグループ化を行います", FlagBit::Grouped, 1);
}

void OnUngroupSelection(DrawingWindow& view)
{
    attrcmd::setSelectionBit(view, "選択図形のグループ化の解除を行います", FlagBit::Grouped, 0);
}
