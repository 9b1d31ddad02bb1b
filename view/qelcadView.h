#pragma once
// The view of a drawing window. All figure drawing goes into one shared
// off-screen drawing surface of 1600 x 1200 pixels; the view keeps its own
// copy of its last picture (the back buffer) and a window image that stands
// for the window's device context: previews are drawn into the window image
// (exclusive-or where they must vanish when drawn twice) and a paint only
// shows it. Mouse and key events become the steps of the current command
// (core/CommandState.h): the click dispatcher picks and snaps, then hands
// the point to the command's step, the view's own or a tool's from the
// step table (view/ToolSteps.h).
#include <QImage>
#include <QPoint>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "figure_record/figure_record.h"
#include "platform/commandrouter.h"
#include "platform/drawcontext.h"
#include "view/DimensionTool.h"
#include "view/DrawingWindow.h"
#include "view/SelectionSearch.h"
#include "view/ToolWorkValues.h"

class CqelcadDoc;
class QPainter;
class QPrinter;
class SystemData;


// Size of the drawing surface and of every view picture.
constexpr int DrawSurfaceWidth = 1600;
constexpr int DrawSurfaceHeight = 1200;

// Key and button flags of the mouse handlers.
namespace MouseFlag {
constexpr unsigned LButton = 0x0001;
constexpr unsigned RButton = 0x0002;
constexpr unsigned Shift = 0x0004;
constexpr unsigned Control = 0x0008;
constexpr unsigned MButton = 0x0010;
} // namespace MouseFlag

// The click counter of the two-click drawing option after `previous`:
// 1, 2, 1, ... with bit 5 of usr11 set, always 2 with it clear.
int NextTwoClickCount(int usr11, int previous);

// Preview shapes, in the context's pen and raster mode (pixel points).
// The rectangle with diagonal P-Q whose sides run at angle and angle + 90.
void DrawRotatedRectangle(platform::DrawContext* dc, QPoint p, QPoint q, double angle);
// The circle of radius r through P and Q (nothing when none exists or r < 0.01).
void DrawRadiusCirclePreview(platform::DrawContext* dc, QPoint p, QPoint q, double r);
// Markers at the saved pair of the three-point circle and at Q, and the
// circle through the three points when it exists.
void DrawThreePointCirclePreview(platform::DrawContext* dc, QPoint q);

// An image with the context that draws into it.
struct ViewPicture {
    QImage image;
    std::unique_ptr<platform::DrawContext> dc;
};

class CqelcadView : public QWidget, public DrawingWindow {
    Q_OBJECT
public:
    explicit CqelcadView(CqelcadDoc& doc, QWidget* parent = nullptr);
    ~CqelcadView() override;

    CqelcadDoc* GetDocument() const override { return m_pDocument; }
    SystemData& Settings() const override;
    // Status-bar text through the main frame (pane 1 coordinates, 2 messages).
    void Status(int pane, const std::string& text) const override;
    // The view's commands; the window's frame routes to them while active.
    platform::CommandTable& CommandTable() override { return m_Commands; }

    platform::DrawContext* BackBuffer() const override { return m_BackBuffer.dc.get(); }
    // The window image: what the window shows.
    platform::DrawContext* WindowDC() const override { return m_Window.dc.get(); }
    const QImage& WindowImage() const { return m_Window.dc ? m_Window.dc->image() : m_Window.image; }

    // ---- view core
    // Set-up after construction: the shared surface for the first window,
    // the back buffer, the construction helpers' scale.
    void OnInitialUpdate();
    // Makes picture a 1600 x 1200 surface filled with the background colour.
    void BuildDrawingSurface(ViewPicture& picture);
    // Makes picture share the picture of blank, a surface filled with the
    // background colour, until either is drawn into.
    void SharePicture(ViewPicture& picture, const platform::DrawContext& blank);
    void Redraw() override;
    void RedrawMode(int mode) override;
    void RedrawNoClear();
    void RedrawAtOrigin();
    // Draws the figures of the mode into the drawing surface: 1 displayed,
    // 2 selected over the current picture, 6 selected in their own colours.
    void DrawAllFigures(int mode);
    // What the draw-all pass of the mode records in the table, without
    // drawing: a spline or chain point that follows no spline point starts
    // a chain of its own (becomes a first spline point).
    void MarkChainStarts(int mode);
    // Sets the displayed flags of the figure kinds that can lie outside the
    // window from a test against the visible area. Returns 0.
    int UpdateVisibleSet() override;
    // Puts this window's picture, origin and scale back into the shared
    // state (the window gained the focus).
    void OnSetFocus();

    // ---- display commands
    void OnViewAll();
    void OnRedraw();
    void OnPreviousScreen();
    // The right-drag gesture: 102 zoom window, 103 pan.
    void ViewGesture(int code);
    // Zooms so the dragged rectangle fills the view; 1 zoomed in, 0 out.
    int ZoomWindow(int x1, int y1, int x2, int y2);

    // ---- mouse input
    void OnLButtonDown(unsigned flags, QPoint point);
    void OnLButtonUp(unsigned flags, QPoint point);
    void OnMouseMove(unsigned flags, QPoint point);
    void OnMButtonUp(unsigned flags, QPoint point);
    void OnMouseWheel(unsigned flags, int delta, QPoint point);
    void OnLButtonDblClk(unsigned flags, QPoint point);
    void OnRButtonDown(unsigned flags, QPoint point);
    void OnRButtonUp(unsigned flags, QPoint point);
    void OnRButtonDblClk(unsigned flags, QPoint point);
    void UpdateKeyFlags(unsigned flags);
    void SetPressPoint(int x, int y);
    void OnHoverMove(unsigned flags, int x, int y);
    void TrackRubberBand(unsigned flags, int x, int y);
    void OnDragPreview(unsigned flags, int x, int y);
    void WheelZoom(unsigned flags, int delta, QPoint point);
    void WheelPan(unsigned flags, int delta, QPoint point);
    void FinishStepByRightButton(unsigned flags, int x, int y);

    // ---- rubber bands
    void UpdateRubberBand(int x, int y);
    void EndRubberBand(int x, int y);
    int RestoreWindowSelectBand();
    // The print-position frame (band kind 31) at the pointer; 1 when drawn.
    int DrawPrintFrame(int x, int y);

    // ---- picking and snapping
    int FindNearestFigures(int x, int y, int* nearest, int* second);
    bool PassesLayerFilter(const ZUKEI& figure) const;
    int SnapPickPoint(int x, int y, int step, int* nearest, int* second, double* wx, double* wy);
    int FindNearestText(const ZUKEI* figs, const int* displayed, const int* selected,
                        const int* masked, int count, int x, int y) const;

    // ---- click dispatcher
    int OnCommandClick(int x, int y, int step) override;

    // ---- keyboard and undo
    // Handles the keys of the view; true when the key was taken.
    bool PreTranslateMessage(int key);
    int UndoCommandStep() override;

    // ---- construction by clicks
    int ConstructFigureByClicks(int step, int pickedIndex, double x, double y) override;
    int ConstructNormalArc(int pickedIndex, double x, double y);
    int AddCrossLines(int circleIndex, double cx, double cy);
    int PreviewCandidateSelection(int x, int y);
    void CommitConstruction();

    // ---- view state (pixels)
    QPoint m_ptOriginOffset;
    QPoint m_ptViewCentre;
    QPoint SavedOffset;
    QPoint SavedCentre;
    double SavedScale = 0.0;
    double gscale_back = 10.0;
    QPoint m_ptPreviousOffset;
    QPoint m_ptPreviousCentre;
    QPoint m_ptPress;
    QPoint m_ptLast;
    std::uint8_t m_bMoved = 0;
    std::int32_t m_bPanHorizontal = 0;
    // The entry of the candidate chosen by the last move; 0 none.
    std::int32_t m_nCandidate = 0;
    // Class and NC origins set by the origin clicks (world millimetres);
    // the grid is laid from the class origin.
    double m_ClassOriginX = 0.0;
    double m_ClassOriginY = 0.0;
    double m_NcOriginX = 0.0;
    double m_NcOriginY = 0.0;
    // Path last opened into or saved from the window; empty in a new one.
    std::string m_strFilePath;
    // The move dialog's last step in this window (Esc takes it back).
    FigureMoveStep m_LastFigureMove;
    // The input bar's value text at the last construction call: not empty,
    // and not reading 0.
    bool m_bHasText = false;
    bool m_bHasValue = false;

    // ---- dimension and symbol painters (view/Painters*.cpp)
    // Draw record index of the document into the drawing surface: kind 270
    // (and the arrow symbol 51), and the symbols 52, 53 and 54.
    void DrawDimensionFigure(int index);
    void DrawSymbolFigure(int index);

    // ---- dimension tool (view/DimensionTool*.cpp), mode 270
    // A left press in mode 270 with the picked figure and the snapped point.
    int DimensionClick(std::int16_t flag, int index, double x, double y, int snapped);
    // Ctrl-click: a dimension of the picked figure at once; 1 when started.
    int QuickDimensionClick(std::int16_t flag, int index, double x, double y, int snapped);
    int DimensionPick(std::int16_t flag, int index, double x, double y, int snapped);
    void TakeReferenceFigure(ZUKEI figure, double* x, double* y, int snapped);
    void TakeReferenceLine(ZUKEI figure, double* x, double* y, int snapped);
    void TakeReferenceCircle(ZUKEI figure, double* x, double* y, int snapped);
    void TakeProgressiveOrigin(ZUKEI figure, double* x, double* y, int snapped);
    void TakeAngleLine(ZUKEI figure, double* x, double* y, int snapped);
    // The snap flag, -1 for an unsnapped click, 0 when the point was refused.
    int TakeDimensionPoint(ZUKEI figure, double* x, double* y, int snapped);
    // The value text of a diameter (41, 411) or radius (42) in the text bar.
    void SetCircleDimensionText(int kind);
    int CycleDimensionKind(unsigned flags, int x, int y);
    // The right-button release: 1 confirmed, -1 picks incomplete.
    int FinishDimension(int x, int y);
    // The preview for the pointer (pixels): 1 drawn, the caller draws the
    // text; 0 drawn with its text; -1 nothing drawn.
    int PreviewDimension(platform::DrawContext* dc, int x, int y, int mode);
    // Slides the texts of the selected progressive dimensions to the
    // pointer; with commit 1 stores them. The number aligned.
    int AlignProgressiveDimensions(platform::DrawContext* dc, ZUKEI* figures, int* displayed,
                                   int* selected, int* masked, int count, int x, int y,
                                   int commit);
    // The dimension under construction and its text at the pointer.
    void PreviewDimensionText(int x, int y);

    // ---- symbol tool (view/SymbolTool.cpp), mode 252
    // A left press; 0, or -1 when refused.
    int SymbolClick(std::int16_t flag, int index, double x, double y, int px, int py);
    int PreviewSymbol(int x, int y);
    int FinishSymbol(int x, int y);
    // The text at point 3 and a leader from point 1 to it.
    void DrawLeaderWithText(platform::DrawContext* dc, int x, int y, const std::string& text,
                            int height);

    // ---- text tool (view/TextTool.cpp), mode 386
    int PreviewText(unsigned flags, int x, int y);
    int FinishText(int x, int y);
    // Copies attributes of a text figure into the text style (all 1: angle,
    // height and colour regardless of the option bits).
    void TakeTextAttributes(ZUKEI* text, int all);

    // ---- figure count and delete (view/FigureCountCommands.cpp)
    void OnFigureCount();
    void OnDeleteSelectedOrLast();
    // Adds both to the view's command table.
    void RegisterFigureCountCommands();

    // ---- display commands (view/DisplayCommands*.cpp)
    void OnScreenCentre();
    void OnClassOrigin();
    void OnMask();
    void OnUnmask();
    void OnMaskSwap();
    // Shows figure index relative to the class origin. Returns 0.
    int ShowProperties(int index);
    // Adds the display, selection, printing and dump commands to the
    // view's command table.
    void RegisterDisplayCommands();

    // ---- selection and deletion (view/SelectionCommands*.cpp)
    void OnDeleteSelected();
    void OnDelete();
    void OnUndoDelete();
    void OnDeleteAll();
    void OnDeselect();
    // Deselects every figure and ends the direction display; no redraw.
    void ClearSelection();
    void OnDeleteClassNumber();
    void OnAreaDelete();
    // Steps at the release of a window drag (press to last point).
    int SelectInWindow();
    int ChangeTextAttributesInWindow();
    void DeleteClassElementsInWindow() override;

    // ---- printing (view/Printing.cpp)
    void OnFilePrint();
    // The print preview: the same job as printing, shown in the preview
    // dialog, so what it shows is what prints.
    void OnFilePrintPreview();
    // One page of the job on printer; false when the printer refused.
    bool PrintPage(QPrinter& printer);
    // The print dialog; false when cancelled.
    bool OnPreparePrinting(QPrinter& printer);
    void OnBeginPrinting(QPrinter& printer);
    void OnPrepareDC(QPainter& painter);
    void OnPrint(QPainter& painter);
    // The part of the view's buffer a page shows: the client area.
    QRect PrintedPicture() const;
    void OnEndPrinting();
    void OnPrintPosition();
    // Answers the print dialog in its place (tests): it gets the printer
    // and tells whether to print. An empty hook restores the dialog.
    using PrintDialogHook = std::function<bool(QPrinter&)>;
    static void SetPrintDialogHook(PrintDialogHook hook);

    // ---- system-value dump (view/SystemValueDump.cpp)
    void OnSystemValueDump();
    void WriteSystemValueLog(const std::string& path) const;

    // ---- file commands (view/FileCommands*.cpp, view/RecentFiles.cpp)
    // Adds Open, Combine, Save, Save As and the recent-file entries to the
    // view's command table.
    void RegisterFileCommands();
    // True when the open may go on: asks before figures would be replaced.
    bool AskClearBeforeOpen();
    void OnFileOpen();
    void OnFileCombine();
    // Opens path into this window's drawing, or elsewhere, by its kind;
    // mode is not read. File errors show the standard file-error box.
    void OpenFileByType(const char* path, int mode);
    // Opens every line of the list in a new window of its own.
    void OpenProjectList(const char* path);
    void OnFileSave();
    void OnFileSaveAs();
    // The main window's caption: the version text and its tail.
    void UpdateWindowTitle();
    // The window takes dropped files. Returns true.
    bool PreCreateWindow();
    void OnDropFiles(const std::vector<std::string>& paths);
    // The first paint's step: opens the application's pending path.
    void OpenPendingPath();
    // Recent-file entry n (1 to 9) in a new window.
    void OpenRecentFile(int n);
    // What the installed tools draw over the window after a redraw.
    void DrawToolOverlay();

    // Copies src onto the window image and asks for a paint.
    void PutToWindow(platform::DrawContext* src) override;
    // Puts the drawing surface's picture into the window and the back
    // buffer (shared until either is drawn into) and asks for a paint.
    void ShowWindow() override;

    // ---- the rest of the drawing window the tools see
    void Refresh() override { update(); }
    void PaintNow() override { repaint(); }
    QPoint ToScreen(QPoint pixel) const override { return mapToGlobal(pixel); }
    QWidget* Widget() override { return this; }
    QPoint PressPoint() const override { return m_ptPress; }
    QPoint LastPoint() const override { return m_ptLast; }
    int Candidate() const override { return m_nCandidate; }
    double ClassOriginX() const override { return m_ClassOriginX; }
    double ClassOriginY() const override { return m_ClassOriginY; }
    double NcOriginX() const override { return m_NcOriginX; }
    double NcOriginY() const override { return m_NcOriginY; }
    const std::string& FilePath() const override { return m_strFilePath; }
    FigureMoveStep& LastFigureMove() override { return m_LastFigureMove; }

    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    // The queued step after a new window's first paint.
    void FinishFirstPaint();
    // The queued step after the size of the window in front changed: it
    // redraws at the new size, or keeps its picture when it went behind.
    void SettleResize();
    // Whether the shared surface and mapping are this window's.
    bool HoldsSharedPicture() const;
    // The mapping of a window behind the one in front after a new size:
    // the world origin keeps its pixel.
    void KeepOriginAt(QPoint viewCentreBefore);
    void RegisterCommands();
    // Shows the window as it is, then waits for the visual feedback.
    void PauseForFeedback();
    void SendViewCommand(int id) const;

    // Whether the spline or chain point at index continues the chain before
    // it; one that does not is made the first point of a chain.
    bool ContinuesChain(int index);
    void DrawBand(platform::DrawContext* dc, QPoint from, QPoint to);
    void DrawGrid();
    void DrawSnapTag(const char* tag, int px, int py);
    int OriginClick(int nearest, int second, int snapped, double wx, double wy);
    void UndoFigureMove();

    // Construction steps of the line, circle and rectangle modes.
    int ConstructLine(double value, double length, std::string& message);
    int ConstructCircle(double value, std::string& message);
    void ConstructRectangle(double angle);
    // Fills the candidate table and marks the step pending, or reports the
    // failure; message receives the text to show.
    int RunConstruction(int kind, int pickA, int pickB, double x1, double y1, double x2,
                        double y2, double radius, double angle, double length,
                        const std::string& text, std::string& message);
    // Appends the figure with the current attributes and draws it into the
    // drawing surface.
    void AppendAndDraw(ZUKEI& figure);

    CqelcadDoc* m_pDocument;
    ViewPicture m_BackBuffer;
    ViewPicture m_Window;
    // Counts the full copies onto the window image.
    unsigned long long m_WindowPicture = 0;
    // The last snap took an end point of a picked figure.
    bool m_SnapTookEnd = false;
    // The first paint has fitted the window.
    bool m_bPictureShown = false;
    // A new size waits for SettleResize, from the centre the window had.
    bool m_bResizePending = false;
    QPoint m_ptCentreBeforeResize;
    // The mapping and drawing the new window's fit left, while nothing has
    // changed either: a new window may still get its size from the window
    // manager or the frame's bars after its first paint, and is then
    // fitted again at the size shown.
    struct FirstFit {
        bool untouched = false;
        double scale = 0.0;
        QPoint offset;
        int figures = 0;
        bool modified = false;
    } m_FirstFit;
    // Records the fit just taken as the new window's.
    void KeepFirstFit();
    // Whether the window still shows the new window's fit unchanged.
    bool ShowsFirstFit() const;
    // The command the last left press acted in; its release belongs to it.
    std::int32_t m_nPressCommand = 0;
    platform::CommandTable m_Commands;
    platform::Pen m_penRubber{0, 1, 0x999999};
    platform::Pen m_penGrey{0, 1, 0x999999};
};

// The symbol of a class element figure, drawn by the installed tools'
// painter (class colour when colour is not 0, grey when 0); nothing
// without one.
void DrawClassSymbol(platform::DrawContext* dc, const ZUKEI& figure, int colour);

// The view behind a drawing window: the view's own steps take the view.
inline CqelcadView& ViewOf(DrawingWindow& window)
{
    return static_cast<CqelcadView&>(window);
}

// A step of the view's own over the view, as the step table takes it.
template <class Step>
auto ViewStep(Step step)
{
    return [step](DrawingWindow& window, auto&&... args) {
        return step(ViewOf(window), std::forward<decltype(args)>(args)...);
    };
}
