/*
 * Keeps one program-wide set of tool parts and installs the factory that builds each drawing
 * window's view.
 */
#include "view/ViewFactory.h"

#include <utility>

#include "frame/ChildFrame.h"
#include "view/ToolSteps.h"
#include "view/qelcadView.h"

namespace {

ViewTools& installedTools()
{
    static ViewTools tools;
    return tools;
}

} // namespace

const ViewTools& InstalledViewTools()
{
    return installedTools();
}

void InstallQelcadView(ViewTools tools)
{
    // Must come before the registration, which runs the steps of the tools installed here.
    installedTools() = std::move(tools);
    RegisterAllToolSteps();
    SetDocumentViewFactory([](CqelcadDoc& doc, CChildFrame& frame) -> QWidget* {
        auto* view = new CqelcadView(doc);
        // The frame receives a pointer into the view, valid only while the view lives.
        frame.SetViewCommandTable(&view->CommandTable());
        view->OnInitialUpdate();
        return view;
    });
}
