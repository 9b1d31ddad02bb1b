// The frame's line-compensation commands and the driver's host of a view.
#include "contour/OffsetCommands.h"

#include "core/qelcadDoc.h"
#include "frame/ChildFrame.h"
#include "frame/MainFrame.h"
#include "view/qelcadView.h"

namespace {

constexpr int kOptimize = 33046;
constexpr int kLineCompensation = 33048;

CqelcadView* activeView(CMainFrame& frame)
{
    CChildFrame* child = frame.ActiveChild();
    return child ? qobject_cast<CqelcadView*>(child->View()) : nullptr;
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
        if (CMainFrame* frame = theMainFrame())
            frame->SetStatusText(pane, text);
    };
    return host;
}

void RegisterOffsetCommands(CMainFrame& frame)
{
    platform::CommandTable& t = frame.Router().frame();
    t.add(kLineCompensation, [&frame] {
        if (CqelcadView* view = activeView(frame)) {
            OffsetHost host = OffsetHostFor(*view);
            OnLineCompensation(host);
        }
    });
    t.add(kOptimize, [&frame] {
        if (CqelcadView* view = activeView(frame)) {
            OffsetHost host = OffsetHostFor(*view);
            OnOptimizeFigures(host);
        }
    });
}
