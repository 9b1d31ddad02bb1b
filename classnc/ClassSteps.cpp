// The class element commands: the searches and picks click at the press,
// the window commands drag a rectangle and act at the release. Only the
// area delete and the same-circle search act so far; the others come with
// the class commands.
#include "classnc/ClassSteps.h"

#include "core/CommandState.h"
#include "core/qelcadDoc.h"
#include "view/ToolSteps.h"
#include "view/qelcadView.h"

namespace {
namespace classsteps {

// The command codes of the class element commands.
enum ClassCommand : int {
    AreaDelete = 1199,
    ElementSearch = 1201,
    GetElement = 1211, ClassNumber, Height,
    ChangeHeight = 1231, MoveBetweenClasses, SameCircle,
};

ToolSteps windowCommand()
{
    ToolSteps s;
    s.press = [](CqelcadView&, unsigned, int, int) { m_flgraver = 2; };
    s.release = toolstep::ClickStep2;
    return s;
}

} // namespace classsteps
} // namespace

void RegisterClassSteps()
{
    using namespace classsteps;

    ToolSteps areaDelete;
    areaDelete.release = toolstep::ClickStep2;
    areaDelete.click = [](CqelcadView& view, const ToolClick&) {
        view.DeleteClassElementsInWindow();
        return 0;
    };
    RegisterToolSteps(AreaDelete, areaDelete);

    for (int code : {ElementSearch, GetElement, ClassNumber, Height}) {
        ToolSteps s;
        s.press = [](CqelcadView& view, unsigned flags, int x, int y) {
            m_flgraver = 0;
            toolstep::ClickStep1(view, flags, x, y);
        };
        RegisterToolSteps(code, s);
    }

    RegisterToolSteps(ChangeHeight, windowCommand());
    ToolSteps move = windowCommand();
    move.keepsClassMove = true;
    RegisterToolSteps(MoveBetweenClasses, move);
    ToolSteps same = windowCommand();
    same.click = [](CqelcadView& view, const ToolClick&) {
        CqelcadDoc& doc = *view.GetDocument();
        SearchSameCircles(m_DrawDC, doc.m_Figures.data(), doc.m_DisplayFlags.data(),
                          doc.m_SelectFlags.data(), doc.m_MaskFlags.data(), doc.m_FigureCount);
        view.Status(1, " Move Attribute Class No");
        view.Redraw();
        return 0;
    };
    RegisterToolSteps(SameCircle, same);
}
