// The dimension tool's steps in the step table: the press picks at once,
// the click hands the picked figure over by kind, moves preview, a double
// click changes the kind and the right button confirms.
#include "core/CommandState.h"
#include "core/qelcadDoc.h"
#include "core/CommandModes.h"
#include "view/AnnotationSteps.h"
#include "view/DimensionTool.h"
#include "view/ToolSteps.h"
#include "view/qelcadView.h"

namespace {
namespace dimensionsteps {

constexpr int Dimension = mode::Dimension;

int click(CqelcadView& view, const ToolClick& c)
{
    const CqelcadDoc& doc = *view.GetDocument();
    const int kind = c.nearest >= 1 && c.nearest <= doc.m_FigureCount
                         ? doc.m_Figures[c.nearest].type
                         : FigureKind::Empty;
    // A diameter of an arc is its radius, a radius of a circle its diameter.
    if (dm_type == 41 && kind == FigureKind::Arc)
        dm_type = 42;
    else if (dm_type == 42 && kind == FigureKind::Circle)
        dm_type = 41;
    // The angle kind takes every click as a point of its lines.
    const int snapped = dm_type == 81 ? 1 : c.snapped;
    // A line picked in a series kind becomes that series' new reference;
    // a point snapped on it (a crossing: the figure stays picked) is a
    // point of the dimension.
    if (kind == FigureKind::Line && dm_type != 11 && c.snapped == 0)
        RestartDimensionKind(dm_type);
    return view.DimensionClick(dmFlg, c.nearest, c.wx, c.wy, snapped);
}

void dragPreview(CqelcadView& view, unsigned flags, int x, int y)
{
    if (flags & MouseFlag::Control) {
        if (dm_type == 13)
            dm_type = 131;
        else if (dm_type == 11 && dm_removeflg == 0)
            dm_removeflg = 1;
    }
    view.PreviewDimensionText(x, y);
}

} // namespace dimensionsteps
} // namespace

void RegisterDimensionSteps()
{
    using namespace dimensionsteps;
    ToolSteps steps;
    steps.press = toolstep::ClickStep2;
    steps.click = ViewStep(click);
    steps.hover = toolstep::HoverSnap;
    steps.dragPreview = ViewStep(dragPreview);
    steps.doubleClick = [](DrawingWindow& window, unsigned flags, int x, int y) {
        CqelcadView& view = ViewOf(window);
        view.CycleDimensionKind(flags, x, y);
    };
    steps.finishRight = [](DrawingWindow& window, unsigned, int x, int y) {
        CqelcadView& view = ViewOf(window);
        view.FinishDimension(x, y);
    };
    steps.rightRelease = [](DrawingWindow&, unsigned, int, int) {
        if (dm_type == 131)
            dm_type = 13;
    };
    // The undo's common reset clears the counters and step flags; the kind
    // and its re-position state return here.
    steps.undo = [](DrawingWindow&) {
        if (dm_type == 11 && dm_removeflg == 1)
            dm_removeflg = 0;
        if (dm_type == 131)
            dm_type = 13;
    };
    RegisterToolSteps(Dimension, steps);
}
