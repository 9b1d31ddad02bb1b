// The symbol, dimension and text tools: what their press, release, hover,
// double click, right release and Esc do so far. Their clicks, previews
// and finishers come with the tools.
#include "view/AnnotationSteps.h"

#include "core/CommandState.h"
#include "core/SystemData.h"
#include "platform/numbers.h"
#include "shapemath/shapemath.h"
#include "view/ToolSteps.h"
#include "view/qelcadView.h"

namespace {
namespace annotationsteps {

enum AnnotationCommand : int { Symbol = 252, Dimension = 270, Text = 386 };

// Dimension kinds whose state the steps reset.
enum DimensionKind : int { DimProgressive = 11, DimOrdinate = 13, DimOrdinateTextMoving = 131 };

// Text option bit 5: texts are changed in a dragged window instead of
// being dragged themselves.
bool textWindowOption(const CqelcadView& view)
{
    return gs_BitChkNo(view.Settings().TextStyle.optionBits, 5);
}

// A double click keeps the pending pick of the tool; what the double
// click itself does comes with the tool.
void keepPendingPick(CqelcadView&, unsigned, int, int) {}

} // namespace annotationsteps
} // namespace

void RegisterAnnotationSteps()
{
    using namespace annotationsteps;

    ToolSteps symbol;
    symbol.press = [](CqelcadView& view, unsigned flags, int x, int y) {
        m_flgraver = 1;
        toolstep::ClickStep1(view, flags, x, y);
    };
    symbol.doubleClick = keepPendingPick;
    RegisterToolSteps(Symbol, symbol);

    // The dimension tools act at the press.
    ToolSteps dimension;
    dimension.press = toolstep::ClickStep2;
    dimension.hover = toolstep::HoverSnap;
    dimension.doubleClick = keepPendingPick;
    dimension.rightRelease = [](CqelcadView&, unsigned, int, int) {
        if (dm_type == DimOrdinateTextMoving)
            dm_type = DimOrdinate;
    };
    // The undo's common reset clears the dimension's counters and step
    // flags; the kind and its reference switch return here.
    dimension.undo = [](CqelcadView&) {
        if (dm_type == DimProgressive && dm_removeflg == 1)
            dm_removeflg = 0;
        if (dm_type == DimOrdinateTextMoving)
            dm_type = DimOrdinate;
    };
    RegisterToolSteps(Dimension, dimension);

    ToolSteps text;
    text.press = [](CqelcadView& view, unsigned, int, int) {
        if (!textWindowOption(view)) {
            m_flgraver = 6;
            fx_mSelect = 1;
        }
    };
    text.release = [](CqelcadView& view, unsigned, int, int) {
        if (textWindowOption(view)) {
            view.Status(1, platform::formatC("m_2PointMouseCount=%d", m_2PointMouseCount));
            view.ChangeTextAttributesInWindow();
        }
    };
    RegisterToolSteps(Text, text);
}
