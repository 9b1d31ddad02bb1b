// The frame's line-compensation commands and the driver's host of a view.
#include "contour/OffsetCommands.h"

#include "core/CommandIds.h"
#include "core/Shell.h"
#include "shapemath/shapemath.h"
#include "core/qelcadDoc.h"
#include "platform/commandrouter.h"
#include "view/DrawingWindow.h"

namespace {

DrawingWindow* activeView(Shell& shell)
{
    return AsDrawingWindow(shell.ActiveView());
}

} // namespace

// The callbacks hold the view by reference, so the host must not outlive it; the commands below
// build a new host for each run.
OffsetHost OffsetHostFor(DrawingWindow& view)
{
    CqelcadDoc& doc = *view.GetDocument();
    OffsetHost host{doc, doc.Settings(), view.WindowDC(), {}, {}, {}, {}, {}, false};
    host.redraw = [&view] { view.Redraw(); };
    host.refresh = [&view] { view.Refresh(); };
    host.undoStep = [&view] { view.UndoCommandStep(); };
    // Looks the shell up at each call and drops the text when there is none.
    host.status = [](int pane, const std::string& text) {
        if (Shell* shell = TheShell())
            shell->SetStatusText(pane, text);
    };
    host.onScreen = [&view](double x1, double y1, double x2, double y2) {
        // World y grows upwards, pixels downwards.
        const QPoint a = view.ToScreen(QPoint(gs_Getmposx(x1), gs_Getmposy(y2)));
        const QPoint b = view.ToScreen(QPoint(gs_Getmposx(x2), gs_Getmposy(y1)));
        // Both corner pixels belong to the area, hence the 1 added: from x 10 to x 14 the width is
        // 5.
        return platform::ScreenArea{a.x(), a.y(), b.x() - a.x() + 1, b.y() - a.y() + 1};
    };
    return host;
}

void RegisterOffsetCommands(Shell& shell)
{
    // The handlers keep a reference to the shell, which must outlive the table. They fetch the
    // active view when the command runs, not when it is registered.
    platform::CommandTable& t = shell.FrameCommands();
    t.add(cmd::LineCompensation, [&shell] {
        if (DrawingWindow* view = activeView(shell)) {
            OffsetHost host = OffsetHostFor(*view);
            OnLineCompensation(host);
        }
    });
    t.add(cmd::OptimizeFigures, [&shell] {
        if (DrawingWindow* view = activeView(shell)) {
            OffsetHost host = OffsetHostFor(*view);
            OnOptimizeFigures(host);
        }
    });
}
