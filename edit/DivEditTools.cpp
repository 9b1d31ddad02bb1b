// The click steps of cut, hidden line and divide at intersections: one
// tool object per click on the figure nearest the click.
#include "core/CommandState.h"
#include "core/qelcadDoc.h"
#include "edit/DivEdit.h"
#include "edit/EditToolCommon.h"
#include "platform/timing.h"
#include "view/DrawingWindow.h"

using namespace edittool;

namespace {
namespace divtools {

// COLORREF keeps red in its lowest byte, so this is red 55, green 255, blue 255.
constexpr COLORREF MarkerColour = 0xFFFF37;
constexpr int FeedbackMs = 300;

enum class Action { Cut, Hide, Divide };

// Builds all three tools on the picked figure and drives the one for the action through their
// shared base: CollectSplits works from the pick, then the edit reports how many figures it added.
// The result is 0 on every path, so a caller cannot tell from it whether anything changed.
int runAtPick(DrawingWindow& view, int index, int px, int py, Action action)
{
    CqelcadDoc& doc = document(view);
    platform::DrawContext* dc = view.WindowDC();
    const platform::Pen old = dc->selectPen(platform::Pen{0, 0, MarkerColour});
    const int count = doc.m_FigureCount;
    ZUKEI& target = figure(view, index);
    GeoCut cut(target);
    GeoHidden hidden(target);
    GeoDivide divide(target);
    CDivEdit& tool = action == Action::Cut    ? static_cast<CDivEdit&>(cut)
                     : action == Action::Hide ? static_cast<CDivEdit&>(hidden)
                                              : static_cast<CDivEdit&>(divide);
    // These pointers and target reach straight into the document's arrays and stay in use until
    // the edit returns, so nothing in between may resize those arrays.
    int* disp = doc.m_DisplayFlags.data();
    int* sel = doc.m_SelectFlags.data();
    int* mask = doc.m_MaskFlags.data();
    tool.CollectSplits(dc, doc.m_Figures.data(), disp, sel, mask, px, py, count, doc.m_PointWork,
                       &target);
    dc->selectPen(old);
    if (tool.PickNotLocated())
        view.Status(1, " 自動分割処理で図形が参照できませんでした");
    if (tool.GetSplitCase() != 0) {
        // The refresh and the pause come before the edit, so that anything CollectSplits drew
        // stays visible for 300 ms before the final redraw.
        view.Refresh();
        platform::pauseMs(FeedbackMs);
    }
    // Both edits receive the count from before the edit; the document's own count rises only
    // afterwards, by the number returned.
    int added = 0;
    if (action == Action::Hide) {
        const auto& ca = view.Settings().CurrentAttributes;
        added = hidden.SetHiddenAttribute(dc, doc.m_Figures.data(), disp, sel, mask, count, &target,
                                          ca.grLstyle, ca.grLcolr);
    } else {
        added = tool.ApplyEdit(dc, doc.m_Figures.data(), disp, sel, mask, count, &target);
    }
    if (added > 0) {
        doc.AddFigureCount(added);
        // An earlier step's undo would cut the new pieces away.
        fx_mUndo = 0;
        doc.SetModified(true);
    }
    view.Redraw();
    fx_mPopMenu = 0;
    return 0;
}

} // namespace divtools
} // namespace

int CutAtPick(DrawingWindow& view, int index, int px, int py)
{
    return divtools::runAtPick(view, index, px, py, divtools::Action::Cut);
}

int HideAtPick(DrawingWindow& view, int index, int px, int py)
{
    return divtools::runAtPick(view, index, px, py, divtools::Action::Hide);
}

int DivideAtPick(DrawingWindow& view, int index, int px, int py)
{
    return divtools::runAtPick(view, index, px, py, divtools::Action::Divide);
}
