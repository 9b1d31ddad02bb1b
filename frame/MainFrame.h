#pragma once
// The main window of qelcad: an MDI frame that carries the settings store,
// the menus, three toolbars, the status bar, the attribute bar with the
// command input fields, the text bar and the progress window. Commands
// from menus, toolbars and modeless dialogs go through its router: the
// active drawing window's handlers first, then the frame's own.
#include <QMainWindow>
#include <QPoint>
#include <QPointer>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/Shell.h"
#include "core/SystemData.h"
#include "platform/commandrouter.h"
// The command state that the frame commands set and the view carries out.
#include "core/CommandState.h"

class QAction;
class QIcon;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class CBarEdit;
class CChildFrame;
class CLineAttriBar;
class CLineTextBar;

class CMainFrame : public QMainWindow, public Shell {
    Q_OBJECT
public:
    // Resets the store to its defaults and loads it from the profile, then
    // builds the window with its bars and fills the tool table.
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    SystemData& Settings() { return m_Settings; }
    platform::CommandRouter& Router() { return m_Router; }

    // Runs a command as a menu choice does and reports whether a handler
    // ran to its end. A file error or other failure of the handler is shown
    // in a message box, the result is false, and the program goes on.
    bool SendCommand(int id) override;

    // Refreshes the enabled and checked marks of the toolbar buttons.
    void UpdateToolbarStates();

    // ---- status bar
    // Pane 1 is the coordinate pane, pane 2 the message pane; other pane
    // numbers do nothing. The text keeps its tabs; the pane shows each as
    // a blank.
    void SetStatusText(int pane, const std::string& text) override;
    std::string StatusText(int pane) const;
    QLabel* StatusPane(int pane) const;
    // The pacing bar of the back-plot in pane 1; stores the level.
    void ShowStatusProgress(int level) override;
    void SetCommandCode(int code) override;

    // ---- document windows
    // Opens a new empty drawing window that will open the application's
    // pending path at its first paint.
    void OpenNewWindow();
    void OnFileNewFromView() override;
    void OnFileOpenAsNew() override;
    // A new, maximised drawing window titled title (the next "qelcadN"
    // when empty).
    CChildFrame* CreateDocumentWindow(const std::string& title = {});
    CChildFrame* ActiveChild() const;
    std::vector<CChildFrame*> ChildFrames() const;
    QMdiArea* MdiArea() const { return m_MdiArea; }
    // The shell's view of the windows.
    QWidget* Window() override { return this; }
    QWidget* ActiveView() const override;
    std::string ProgramFolder() const override;
    platform::CommandTable& FrameCommands() override { return m_Router.frame(); }
    bool RouteCommand(int id) override { return m_Router.send(id); }
    void ActivateNextWindow() override;
    // What the shell gives of the application object, when there is one.
    std::string* PendingPath() override;
    std::int16_t* NewWindowPending() override;
    void SetProjectListPath(const std::string& path) override;
    QPrinter* Printer() override;
    const std::vector<std::string>* RecentFiles() const override;
    void AddToRecentFileList(const std::string& path) override;

    // ---- settings
    int SaveSettings() override;
    void OnSystemSave();
    void OnOptions();
    void InitToolTable();

    // ---- input fields of the attribute bar
    void UpdateInputBar(int code) override;
    int ShowInputValue(double v) override;
    int ShowInputCount(int n) override;
    void ShowRelativeCoords(double x, double y) override;
    void OnChangeInputEdit() override;
    void OnChangeInputValue();
    void OnChangeLayerEdit();
    void OnChangeHeightEdit();

    // ---- text bar
    // Puts s into the text field as the program does: it is stored and
    // size, layer and angle are refilled, but no hidden command runs.
    void SetTextBarText(const std::string& s) override;
    void ShowTextBar(int on) override;
    void WriteToleranceFields(const std::string& upper, const std::string& lower) override;
    void BuildToleranceText(int code) override;
    std::string GetToleranceText() const;
    // byUser: the user edited the field; only then can a hidden command run.
    void OnChangeTextString(bool byUser);
    void OnChangeTextSize();
    void OnChangeTextAngle();
    void OnChangeTextLayer();
    void RunTextBarCommand();
    void ShowCommandHelp();
    // The lines of the command help while it is shown, else empty.
    std::vector<std::string> CommandHelpLines() const;

    // ---- progress window
    void OpenProgressWindow();
    void CloseProgressWindow();
    void PlaceProgressWindow();
    void SetProgressText1(const std::string& text);
    void SetProgressText2(const std::string& text);
    void SetProgressText3(const std::string& text);
    // The progress window as the file formats report to it.
    bool OpenProgress() override;
    void CloseProgress() override;
    void PlaceProgress(const std::string& title) override;
    void SetProgressRange(int low, int high) override;
    void SetProgressValue(int value) override;
    void SetProgressText(int line, const std::string& text) override;
    void ShowSaveAnimation();

    // ---- bars
    void OnToggleDrawBars();
    void OnToggleTextBar();
    CLineAttriBar* AttributeBar() const { return m_AttributeBar; }
    CLineTextBar* TextBar() const { return m_TextBar; }
    QToolBar* AttributeBarHolder() const { return m_AttributeHolder; }
    QToolBar* TextBarHolder() const { return m_TextHolder; }
    QToolBar* FileToolBar() const { return m_FileToolBar; }
    QToolBar* DrawToolBar() const { return m_DrawToolBar; }
    QToolBar* ClassToolBar() const { return m_ClassToolBar; }
    // The field of the attribute bar's input fields by control id.
    CBarEdit* InputField(int id) const;
    // The field of the text bar by control id.
    CBarEdit* TextBarField(int id) const;
    std::string TextBarText() const override;

    // ---- frame commands
    void OnFilePrint();
    void OnHelp();
    void OnTutorial();
    void OnMakerWebPage();
    void OnMakerMail();

    // ---- drawing, editing, display and text commands
    // The right button zooms a window (OnZoomWindowMode) or pans.
    void OnZoomWindowMode();
    void OnPanMode();
    // The grid dialog, modal; the dimension-assist dialog, modeless: a
    // visible one stays, otherwise a fresh one opens.
    void OnGridSettings();
    void OnDimensionAssist();

    // ---- context menu and cursor
    // Client coordinates of the last right-button press in a view.
    QPoint m_RightPressPoint;
    // The context menu of the current command at the end of every
    // right-button release; clicked is the window the point belongs to.
    void OnContextMenu(QWidget* clicked, const QPoint& screenPoint) override;
    void SetRightPressPoint(const QPoint& point) override { m_RightPressPoint = point; }
    // The popup menu resource shown for a command code, 0 for none.
    static int ContextMenuFor(int commandCode);
    // The cross cursor over the drawing area when bit 2 of usr11 is set.
    void UpdateCursor(QWidget* over);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnCreate();
    void CreateMenus();
    void CreateToolBars();
    void CreateStatusBar();
    void CreateBars();
    void RegisterCommands();
    void RegisterFileCommands();
    void RegisterDrawCommands();
    void RegisterSwitchCommands();
    // A drawing or editing mode: start point dropped, rubber band, code,
    // input fields relabelled.
    void EnterDrawingMode(int code, std::int16_t band);
    // Text mode 386 with the text rubber band, option bits 1 and the text
    // bar showing the current text and height.
    void EnterTextMode();
    void ShowDrawBars();
    void OnSubWindowActivated(QMdiSubWindow* window);
    void OnChildClosing(CChildFrame* child);
    void UpdateMenuStates(QMenu* menu);
    void FillRecentFileMenu(QMenu* fileMenu);
    QAction* AddCommand(QMenu* menu, int id, const std::string& text);
    void WriteInputField(int id, const std::string& text);
    void WriteTextField(int id, const std::string& text);
    bool OpenProgramFolderFile(const char* const* names, int count);

    SystemData& m_Settings;
    platform::CommandRouter m_Router;
    std::vector<QAction*> m_ToolbarActions;

    QMdiArea* m_MdiArea = nullptr;
    QToolBar* m_FileToolBar = nullptr;
    QToolBar* m_DrawToolBar = nullptr;
    QToolBar* m_ClassToolBar = nullptr;
    QToolBar* m_AttributeHolder = nullptr;
    QToolBar* m_TextHolder = nullptr;
    CLineAttriBar* m_AttributeBar = nullptr;
    CLineTextBar* m_TextBar = nullptr;
    QLabel* m_MessagePane = nullptr;
    QLabel* m_PositionPane = nullptr;
    std::string m_PaneText[2];
    QAction* m_RecentMarker = nullptr;   // the recent files go before it
    std::vector<QAction*> m_RecentActions;
    QPointer<CChildFrame> m_CurrentChild;
    std::map<int, QMenu*> m_PopupMenus;
    QPointer<QWidget> m_CommandHelp;
    int m_NextDocumentNumber = 1;
};

// The main frame of the running program, or null.
CMainFrame* theMainFrame();

// The program's icon, drawn by the program itself.
QIcon ApplicationIcon();
