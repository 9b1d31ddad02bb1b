/*
 * Ties the life of a document to its MDI window: the constructor creates the document and then has
 * the installed factory build a view on it, closeEvent settles unsaved changes, and the destructor
 * takes the parts down in reverse order.
 */
#include "frame/ChildFrame.h"

#include <QCloseEvent>
#include <QMdiArea>

#include <utility>

#include "core/CommandIds.h"
#include "frame/MainFrame.h"
#include "core/qelcadDoc.h"
#include "platform/messagebox.h"

namespace {
namespace childframe {

DocumentViewFactory& factory()
{
    // Created on first use, so a factory can be installed at any point of the program's start.
    static DocumentViewFactory f;
    return f;
}

} // namespace childframe
} // namespace

void SetDocumentViewFactory(DocumentViewFactory factory)
{
    childframe::factory() = std::move(factory);
}

CChildFrame::CChildFrame(SystemData& settings, QWidget* parent)
    : QMdiSubWindow(parent), m_Doc(std::make_unique<CqelcadDoc>(settings))
{
    setAttribute(Qt::WA_DeleteOnClose);
    QWidget* view = nullptr;
    if (childframe::factory())
        view = childframe::factory()(*m_Doc, *this);
    if (!view)
        view = new QWidget;
    setWidget(view);
}

CChildFrame::~CChildFrame()
{
    emit closing(this);
    // Cleared after the listeners of closing have run and before the view is deleted, so no table
    // is offered while the view goes down.
    m_ViewTable = nullptr;
    // The view goes before the document it shows.
    delete widget();
}

void CChildFrame::ActivateFrame()
{
    showMaximized();
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (!m_Doc->IsModified()) {
        QMdiSubWindow::closeEvent(event);
        return;
    }
    switch (platform::messageBox("変更を保存しますか?", platform::MbButtons::YesNoCancel,
                                 platform::MbIcon::Question)) {
    case platform::MbResult::Yes: {
        // The save runs in this window; the window closes only when the
        // drawing was written.
        if (mdiArea())
            mdiArea()->setActiveSubWindow(this);
        if (CMainFrame* frame = theMainFrame())
            frame->SendCommand(cmd::FileSave);
        // The modified flag tells whether the save worked. If it was cancelled or failed, or there
        // is no main frame, the flag is still set and the window stays open.
        if (m_Doc->IsModified()) {
            event->ignore();
            return;
        }
        break;
    }
    case platform::MbResult::No:
        break;
    default:
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
