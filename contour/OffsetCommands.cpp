// The frame's line-compensation commands and the driver's host of a view.
#include "contour/OffsetCommands.h"

#include "core/Shell.h"
#include "core/qelcadDoc.h"
#include "platform/commandrouter.h"
#include "view/qelcadView.h"

namespace {

constexpr int kOptimize = 33046;
constexpr int kLineCompensation = 33048;

CqelcadView* activeView(Shell& shell)
{
    return qobject_cast<CqelcadView*>(shell.ActiveView());
}

} // namespace

OffsetHost OffsetHostFor(CqelcadView& view)
{
    CqelcadDoc& doc = *view.GetDocument();
    OffsetHost host{doc, doc.Settings(), view.WindowDC(), {}, {}, {}, {}, false};
    host.redraw = [&view] { view.Redraw(); };
    host.refresh = [&view] { view.update(); };
    host.undoStep = [&view] { view.UndoCommandStep(); };
    host.status = [](int pane, const std::string& text) {
        if (Shell* shell = TheShell())
            shell->SetStatusText(pane, text);
    };
    return host;
}

void RegisterOffsetCommands(Shell& shell)
{
    platform::CommandTable& t = shell.FrameCommands();
    t.add(kLineCompensation, [&shell] {
        if (CqelcadView* view = activeView(shell)) {
            OffsetHost host = OffsetHostFor(*view);
            OnLineCompensation(host);
        }
    });
    t.add(kOptimize, [&shell] {
        if (CqelcadView* view = activeView(shell)) {
            OffsetHost host = OffsetHostFor(*view);
            OnOptimizeFigures(host);
        }
    });
}
