#include "frame/MainFrame.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>

#include <cstdlib>
#include <exception>

#include "toolfile/ToolTable.h"
#include "core/CommandIds.h"
#include "frame/ChildFrame.h"
#include "frame/DialogSizing.h"
#include "frame/qelcadApp.h"
#include "platform/file_error.h"
#include "platform/messagebox.h"
#include "shapemath/shapemath.h"
#include "core/CommandState.h"

namespace {
namespace mainframe {

CMainFrame* current = nullptr;

// A right-button release this close to its press is a click, not a drag.
constexpr int ContextMenuSlack = 3;
// usr11 bit 1: manual saving; bit 2: cross cursor. usr12 bit 5: read the
// tool file at start.
constexpr int ManualSaveBit = 1;
constexpr int CrossCursorBit = 2;
constexpr int ToolFileAtStartBit = 5;
// Closes the drawing window in front.
const QKeySequence CloseWindowKey(Qt::CTRL | Qt::Key_F4);

const char* const ManualSaveQuestion = "システムデータの保存が行われます\n\n実行しますか？";

} // namespace mainframe
} // namespace

CMainFrame* theMainFrame()
{
    return mainframe::current;
}

CMainFrame::CMainFrame(QWidget* parent) : QMainWindow(parent), m_Settings(theSystemData())
{
    mainframe::current = this;
    SetShellReport(this);
    SetShell(this);
    new DialogSizing(this);
    // Every field starts from its default, then the keyed ones are read.
    m_Settings = SystemData();
    m_Settings.load();
    OnCreate();
}

CMainFrame::~CMainFrame()
{
    // The windows go first, while the frame they report to still exists.
    // A window already closed but not yet deleted is no longer listed by
    // the MDI area; it would be destroyed later, with the frame half gone,
    // so it is found among the children and told to report no more.
    m_Router.setViewTable(nullptr);
    for (CChildFrame* child : findChildren<CChildFrame*>()) {
        disconnect(child, nullptr, this, nullptr);
        delete child;
    }
    if (mainframe::current == this)
        mainframe::current = nullptr;
    if (TheShellReport() == this)
        SetShellReport(nullptr);
    if (TheShell() == this)
        SetShell(nullptr);
}

void CMainFrame::OnCreate()
{
    setWindowIcon(ApplicationIcon());
    // Context menus of the drawing area come from the frame's own step at
    // the right-button release, never from the window system.
    setContextMenuPolicy(Qt::NoContextMenu);
    m_MdiArea = new QMdiArea(this);
    m_MdiArea->setBackground(palette().dark());
    setCentralWidget(m_MdiArea);
    m_MdiArea->viewport()->installEventFilter(this);
    connect(m_MdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);

    // Ctrl+F4 closes the drawing window in front, as in every program of
    // several document windows, whatever key scheme the desktop follows;
    // the window asks about unsaved work itself.
    auto* closeWindow = new QAction(this);
    closeWindow->setObjectName(QStringLiteral("closeDrawingWindow"));
    closeWindow->setShortcut(mainframe::CloseWindowKey);
    closeWindow->setShortcutContext(Qt::WindowShortcut);
    connect(closeWindow, &QAction::triggered, this, [this] {
        if (CChildFrame* child = ActiveChild())
            child->close();
    });
    addAction(closeWindow);

    RegisterCommands();
    CreateMenus();
    CreateToolBars();
    CreateStatusBar();
    CreateBars();
    m_FileToolBar->show();
    m_ClassToolBar->show();
    m_TextHolder->show();
    statusBar()->show();
    // The frame is not visible yet, so the drawing bars count as hidden
    // and the toggle takes its show branch.
    ShowDrawBars();
    InitToolTable();
    UpdateToolbarStates();
}

bool CMainFrame::SendCommand(int id)
{
    // A tool ends when a command puts another in its place; its prompt in
    // the message pane goes with it unless the command wrote its own.
    const int tool = qelCADCommandFlg;
    const std::string prompt = StatusText(2);
    bool ran = false;
    try {
        ran = m_Router.send(id);
    } catch (const platform::FileError& e) {
        // The command failed: reported here, and not counted as done.
        platform::reportFileError(e);
        ran = false;
    } catch (const std::exception& e) {
        platform::reportFailure(e);
        ran = false;
    }
    if (qelCADCommandFlg != tool && !prompt.empty() && StatusText(2) == prompt)
        SetStatusText(2, "");
    UpdateToolbarStates();
    return ran;
}

void CMainFrame::UpdateToolbarStates()
{
    for (QAction* action : m_ToolbarActions)
        platform::updateCommandAction(m_Router, action);
}

// ---- document windows

void CMainFrame::OpenNewWindow()
{
    if (CqelcadApp* app = theApp())
        app->m_nNewWindowPending = 0;
    SendCommand(cmd::FileNew);
}

void CMainFrame::OnFileNewFromView()
{
    OpenNewWindow();
}

void CMainFrame::OnFileOpenAsNew()
{
    OpenNewWindow();
    m_Settings.CommandInputs.activeDrawingWindow = ActiveChild();
}

CChildFrame* CMainFrame::CreateDocumentWindow(const std::string& title)
{
    auto* child = new CChildFrame(m_Settings);
    child->setWindowIcon(windowIcon());
    child->setWindowTitle(title.empty()
                              ? QStringLiteral("qelcad%1").arg(m_NextDocumentNumber++)
                              : QString::fromStdString(title));
    connect(child, &CChildFrame::closing, this, &CMainFrame::OnChildClosing);
    // Some key schemes give the window's own Close the frame's Ctrl+F4 as
    // well; a key bound twice would do nothing.
    if (QMenu* menu = child->systemMenu()) {
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            if (keys.removeAll(mainframe::CloseWindowKey) > 0)
                action->setShortcuts(keys);
        }
    }
    child->View()->installEventFilter(this);
    m_MdiArea->addSubWindow(child);
    child->ActivateFrame();
    m_MdiArea->setActiveSubWindow(child);
    // Activation is reported only while the frame is the active window,
    // so the new window becomes the command target here.
    OnSubWindowActivated(child);
    return child;
}

CChildFrame* CMainFrame::ActiveChild() const
{
    return m_CurrentChild.data();
}

QWidget* CMainFrame::ActiveView() const
{
    CChildFrame* child = ActiveChild();
    return child ? child->View() : nullptr;
}

std::string CMainFrame::ProgramFolder() const
{
    return m_Settings.FilePaths.m_ProgramFolder;
}

std::vector<CChildFrame*> CMainFrame::ChildFrames() const
{
    std::vector<CChildFrame*> frames;
    for (QMdiSubWindow* w : m_MdiArea->subWindowList()) {
        if (auto* child = qobject_cast<CChildFrame*>(w))
            frames.push_back(child);
    }
    return frames;
}

void CMainFrame::OnSubWindowActivated(QMdiSubWindow* window)
{
    // The area reports no active window whenever another top-level window
    // (a modeless dialog) is active; the drawing window stays the target
    // of its commands all the same.
    auto* child = qobject_cast<CChildFrame*>(window);
    if (!child)
        return;
    m_CurrentChild = child;
    m_Router.setViewTable(child->ViewCommandTable());
    UpdateToolbarStates();
}

void CMainFrame::OnChildClosing(CChildFrame* child)
{
    if (m_CurrentChild != child)
        return;
    m_CurrentChild = nullptr;
    m_Router.setViewTable(nullptr);
    if (m_Settings.CommandInputs.activeDrawingWindow == child)
        m_Settings.CommandInputs.activeDrawingWindow = nullptr;
    for (QMdiSubWindow* w : m_MdiArea->subWindowList(QMdiArea::ActivationHistoryOrder)) {
        auto* other = qobject_cast<CChildFrame*>(w);
        if (other && other != child)
            m_CurrentChild = other;
    }
    if (m_CurrentChild)
        m_Router.setViewTable(m_CurrentChild->ViewCommandTable());
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Nothing of the settings is saved here; each drawing with unsaved
    // changes asks, and a window that stays keeps the program running.
    m_MdiArea->closeAllSubWindows();
    if (!m_MdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

// ---- settings

int CMainFrame::SaveSettings()
{
    if (gs_BitChkNo(m_Settings.OptionWords[11], mainframe::ManualSaveBit)) {
        if (platform::messageBox(mainframe::ManualSaveQuestion, platform::MbButtons::YesNo,
                                 platform::MbIcon::Question) != platform::MbResult::Yes) {
            SetStatusText(1, "手動保存設定");
            return 0;
        }
    }
    SetStatusText(1, "System　Data　Save　Ok");
    m_Settings.save();
    return 1;
}

void CMainFrame::OnSystemSave()
{
    if (SaveSettings())
        ShowSaveAnimation();
}

void CMainFrame::InitToolTable()
{
    LoadDefaultToolTable(m_Settings.ToolTable);
    if (gs_BitChkNo(m_Settings.OptionWords[12], mainframe::ToolFileAtStartBit))
        ReadToolFile(m_Settings.FilePaths.fdef1, m_Settings.ToolTable);
}

// ---- cursor and context menu

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        if (auto* w = qobject_cast<QWidget*>(watched))
            UpdateCursor(w);
    } else if (event->type() == QEvent::MouseButtonPress && m_CommandHelp) {
        // The command help stays until the user works in the drawing area.
        delete m_CommandHelp;
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::UpdateCursor(QWidget* over)
{
    if (gs_BitChkNo(m_Settings.OptionWords[11], mainframe::CrossCursorBit))
        over->setCursor(Qt::CrossCursor);
    else
        over->unsetCursor();
}

int CMainFrame::ContextMenuFor(int commandCode)
{
    switch (commandCode) {
    case 252:
    case 270:
        return 156;
    case 239: case 240: case 241: case 242: case 243: case 244:
    case 246: case 247: case 248: case 249:
    case 381: case 382: case 383:
    case 530: case 531: case 532: case 535:
        return 157;
    case 285:
    case 286:
    case 287:
        return 158;
    case 722:
        return 159;
    case 386:
        return 176;
    default:
        return 0;
    }
}

void CMainFrame::OnContextMenu(QWidget* clicked, const QPoint& screenPoint)
{
    const QPoint p = clicked ? clicked->mapFromGlobal(screenPoint) : screenPoint;
    const QPoint d = p - m_RightPressPoint;
    // A right button dragged for a zoom or pan shows no menu. Only this
    // step clears the flag, so it clears it after every release: a flag
    // left set would send every later confirmation to the step finisher.
    const bool click =
        std::abs(d.x()) <= mainframe::ContextMenuSlack && std::abs(d.y()) <= mainframe::ContextMenuSlack;
    if (click && fx_mPopMenu == 0) {
        const auto it = m_PopupMenus.find(ContextMenuFor(qelCADCommandFlg));
        if (it != m_PopupMenus.end()) {
            UpdateMenuStates(it->second);
            it->second->popup(screenPoint);
        }
    }
    fx_mPopMenu = 0;
}
