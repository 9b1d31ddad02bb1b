#include "view/ViewFactory.h"

#include "frame/ChildFrame.h"
#include "view/ToolSteps.h"
#include "view/qelcadView.h"

void InstallQelcadView()
{
    RegisterAllToolSteps();
    SetDocumentViewFactory([](CqelcadDoc& doc, CChildFrame& frame) -> QWidget* {
        auto* view = new CqelcadView(doc);
        frame.SetViewCommandTable(&view->CommandTable());
        view->OnInitialUpdate();
        return view;
    });
}
