#pragma once
// The window of one document: an MDI child that always shows maximised,
// holding the document and the view built for it.
#include <QMdiSubWindow>

#include <functional>
#include <memory>

class CqelcadDoc;
class SystemData;

namespace platform {
class CommandTable;
}

class CChildFrame;

// Builds the view of a new document window. The view may give the frame
// its command table (SetViewCommandTable); while the window is active,
// commands reach that table before the main frame's.
using DocumentViewFactory = std::function<QWidget*(CqelcadDoc& doc, CChildFrame& frame)>;
// Installs the factory for every window opened from now on; an empty one
// brings back the plain widget that shows nothing.
void SetDocumentViewFactory(DocumentViewFactory factory);

class CChildFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    // A window with a new document that reads its attributes from settings.
    CChildFrame(SystemData& settings, QWidget* parent = nullptr);
    ~CChildFrame() override;

    CqelcadDoc& GetDocument() const { return *m_Doc; }
    QWidget* View() const { return widget(); }

    // Whatever show state is asked for, the window shows maximised.
    void ActivateFrame();

    void SetViewCommandTable(platform::CommandTable* table) { m_ViewTable = table; }
    platform::CommandTable* ViewCommandTable() const { return m_ViewTable; }

signals:
    // Sent by the destructor, while the window's parts still exist.
    void closing(CChildFrame* frame);

protected:
    // A document with unsaved changes asks before its window closes.
    void closeEvent(QCloseEvent* event) override;

private:
    std::unique_ptr<CqelcadDoc> m_Doc;
    platform::CommandTable* m_ViewTable = nullptr;
};
